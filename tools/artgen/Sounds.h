#pragma once
// The game's sounds, synthesised and written as 22.05 kHz 16-bit mono WAV files, one per sound of the
// game, under the paths the resource table names.

#include <string>
#include <vector>

namespace artgen
{

std::vector<std::string> SoundPaths();
// False (with a message) when a file cannot be written.
bool WriteSounds(const std::string& outDir_);

} // namespace artgen
