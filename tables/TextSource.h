#pragma once
// Where the table files come from: a text by resource path (no extension), or nothing.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace mf
{

using TextSource = std::function<std::optional<std::string>(const std::string& path_)>;

// Reads root/<path>.json. Paths that could leave the root (absolute, "..", backslashes) read as nothing.
TextSource DirectoryTextSource(std::filesystem::path root_);

// True for a relative resource path made of plain segments.
bool IsSafeResourcePath(const std::string& path_);

} // namespace mf
