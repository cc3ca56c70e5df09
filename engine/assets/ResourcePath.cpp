/*
 * Judges a resource path by its text alone and returns the reason for the first rule it breaks, or
 * an empty string. Tests on the whole path run first, then a loop tests each part between slashes.
 */
#include "engine/assets/ResourcePath.h"

namespace engine
{

std::string ResourcePath::Check(std::string_view path_)
{
    if (path_.empty())
        return "the path is empty";
    if (path_.find('\0') != std::string_view::npos)
        return "the path contains a NUL character";
    if (path_.find('\\') != std::string_view::npos)
        return "use '/' to separate path parts, not '\\'";
    if (path_.front() == '/')
        return "the path is absolute";
    if (path_.size() >= 2 && path_[1] == ':')
        return "the path names a drive";
    size_t start = 0;
    // The bound includes size() so that a trailing slash is caught: for "a/" start becomes 2, and
    // the part there is empty.
    while (start <= path_.size())
    {
        const size_t slash = path_.find('/', start);
        const std::string_view part =
            path_.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty())
            return "the path has an empty part";
        if (part == "..")
            return "the path climbs out of the resource root with '..'";
        if (part == ".")
            return "the path has a '.' part";
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return {};
}

} // namespace engine
