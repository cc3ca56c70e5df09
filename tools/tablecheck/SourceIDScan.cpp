/*
 * Finds the numeric table ids written directly in the game's C++ sources and notes the file, line
 * and table of each. Scan collects the source files below the game folders and passes each text to
 * ScanText, which matches it line by line and lets TableOfKind turn the matched word into a table.
 */
#include "tools/tablecheck/SourceIDScan.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace mf
{

namespace
{

// Receives the first capture of either pattern in ScanText. A word added there needs a case here,
// or its ids count as STRING.
TableType TableOfKind(const std::string& kind_)
{
    if (kind_ == "FX" || kind_ == "PlayEffect")
        return TableType::FX;
    if (kind_ == "SOUND" || kind_ == "PlaySound")
        return TableType::SOUND;
    if (kind_ == "RESOURCE")
        return TableType::RESOURCE;
    return TableType::STRING; // STRING, CAPTION, StringTable::Get
}

} // namespace

const std::vector<std::string>& SourceIDScan::GameFolders()
{
    static const std::vector<std::string> folders = {"app",    "battle", "lobby", "quest",
                                                     "server", "shop",   "ui",    "user"};
    return folders;
}

std::vector<SourceID> SourceIDScan::ScanText(const std::string& file_, const std::string& text_)
{
    // A named id constant, and a literal id handed to the three calls that take one.
    static const std::regex constant(
        R"(\b[A-Z][A-Z0-9_]*_(FX|SOUND|STRING|CAPTION|RESOURCE)_ID\s*=\s*(\d+))");
    // The number must be the whole argument: "PlaySound(12)" matches, "PlaySound(12 + n)" does
    // not.
    static const std::regex call(R"(\b(StringTable::Get|PlaySound|PlayEffect)\(\s*(\d+)\s*[,)])");
    std::vector<SourceID> found;
    std::istringstream lines(text_);
    std::string line;
    // Line numbers start at 1, as editors show them. Each line is matched alone, so a name and its
    // number must share a line.
    for (int number = 1; std::getline(lines, line); ++number)
    {
        // Most lines name no id; the patterns are costly, so only likely lines meet them.
        if (line.find("_ID") == std::string::npos && line.find("Get(") == std::string::npos &&
            line.find("Play") == std::string::npos)
            continue;
        for (const std::regex* pattern : {&constant, &call})
            for (auto it = std::sregex_iterator(line.begin(), line.end(), *pattern);
                 it != std::sregex_iterator(); ++it)
                found.push_back({file_, number, TableOfKind((*it)[1].str()), std::stoi((*it)[2].str())});
    }
    return found;
}

std::vector<SourceID> SourceIDScan::Scan(const std::filesystem::path& root_)
{
    std::vector<std::filesystem::path> files;
    for (const std::string& folder : GameFolders())
    {
        const std::filesystem::path dir = root_ / folder;
        std::error_code error;
        // A folder missing below root_ is skipped, and the error code keeps the test from
        // throwing.
        if (!std::filesystem::is_directory(dir, error))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, error))
        {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
                files.push_back(entry.path());
        }
    }
    // Directories are listed in no fixed order; sorting makes the results repeatable.
    std::sort(files.begin(), files.end());
    std::vector<SourceID> found;
    for (const std::filesystem::path& path : files)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Paths are relative to root_ with forward slashes, so they read the same on every
        // platform.
        std::vector<SourceID> ids =
            ScanText(std::filesystem::relative(path, root_).generic_string(), text.str());
        found.insert(found.end(), ids.begin(), ids.end());
    }
    return found;
}

} // namespace mf
