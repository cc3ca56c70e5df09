#pragma once
// One picture that shows the generated art at a glance: every portrait, every icon and item, every
// tutorial page and the UI atlas, each labelled by its path.

#include <string>

namespace artgen
{

// False (with a message) when the sheet cannot be drawn or written.
bool WriteContactSheet(const std::string& outFile_);

} // namespace artgen
