#pragma once
// Finds the table ids the game's code names: constants called *_FX_ID, *_SOUND_ID, *_STRING_ID,
// *_CAPTION_ID and *_RESOURCE_ID, and plain numbers given to StringTable::Get, PlaySound and
// PlayEffect. The table check then asks the tables for a row of each.

#include "tables/TableType.h"

#include <filesystem>
#include <string>
#include <vector>

namespace mf
{

struct SourceID
{
    std::string file; // relative to the scanned root
    int line = 0;
    TableType table = TableType::NONE;
    int id = -1;
};

class SourceIDScan
{
public:
    // The folders of the game's code below a source root.
    static const std::vector<std::string>& GameFolders();

    // Every id named in the .h and .cpp files below root_'s game folders, in file and line order.
    static std::vector<SourceID> Scan(const std::filesystem::path& root_);
    // The ids named in one file's text.
    static std::vector<SourceID> ScanText(const std::string& file_, const std::string& text_);
};

} // namespace mf
