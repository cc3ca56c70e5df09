#pragma once
// Resource paths: names below the resource root, '/'-separated, without extension. A path that
// could reach outside the root (absolute, a drive, "..") is refused before any file is touched.

#include <string>
#include <string_view>

namespace engine
{

class ResourcePath
{
public:
    // Empty when the path is fine; otherwise why it is refused.
    static std::string Check(std::string_view path_);
};

} // namespace engine
