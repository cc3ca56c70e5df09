/*
 * Serves texts from a directory. The path is checked before the disk is touched, and the file is
 * read in binary, so parser and content hash see its exact bytes.
 */
#include "tables/TextSource.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace mf
{

bool IsSafeResourcePath(const std::string& path_)
{
    if (path_.empty() || path_.front() == '/' || path_.find('\\') != std::string::npos ||
        path_.find('\0') != std::string::npos || path_.find(':') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= path_.size())
    {
        // Without a further slash the segment runs to the end of the path. For "a/" start then
        // equals the size, and the empty last segment is refused, as is the middle one of "a//b".
        const std::size_t end = std::min(path_.find('/', start), path_.size());
        const std::string_view segment(path_.data() + start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        start = end + 1;
    }
    return true;
}

TextSource DirectoryTextSource(std::filesystem::path root_)
{
    return [root = std::move(root_)](const std::string& path_) -> std::optional<std::string>
    {
        if (!IsSafeResourcePath(path_))
            return std::nullopt;
        std::ifstream file(root / (path_ + ".json"), std::ios::binary);
        if (!file)
            return std::nullopt;
        std::ostringstream text;
        text << file.rdbuf();
        if (file.bad())
            return std::nullopt;
        return std::move(text).str();
    };
}

} // namespace mf
