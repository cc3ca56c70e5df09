/*
 * Keeps replays as numbered files in one folder, where the number in the name is the only record
 * of age. List reads the folder afresh on each call and sorts by that number, and Keep builds on
 * it: the last entry gives the next number and the first entries are the ones to remove. Both
 * depend on _folder, and while it is empty List returns nothing and Keep refuses.
 */
#include "app/ReplayStore.h"

#include "app/LogManager.h"
#include "services/backend_client/PrivateFile.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>

namespace mf
{

namespace
{

// The running number of a kept file's name ("000042.mfrp"), or nothing for any other file.
std::optional<std::uint64_t> NumberOf(const std::filesystem::path& path_)
{
    if (path_.extension() != ReplayStore::EXTENSION)
        return std::nullopt;
    const std::string stem = path_.stem().string();
    std::uint64_t number = 0;
    const auto [end, code] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
    // The whole stem has to be digits: "000042" gives 42, while "42a" stops at the letter and is
    // refused. A number too large for 64 bits sets the error code and is refused as well.
    if (code != std::errc() || end != stem.data() + stem.size() || stem.empty())
        return std::nullopt;
    return number;
}

} // namespace

ReplayStore& ReplayStore::instance()
{
    static ReplayStore store;
    return store;
}

std::vector<std::filesystem::path> ReplayStore::List() const
{
    std::vector<std::pair<std::uint64_t, std::filesystem::path>> numbered;
    std::error_code code;
    // A folder that does not exist yet counts as holding no replays, since the error code overload
    // returns false instead of throwing.
    if (_folder.empty() || !std::filesystem::is_directory(_folder, code))
        return {};
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(_folder, code))
        if (const std::optional<std::uint64_t> number = NumberOf(entry.path());
            number && entry.is_regular_file(code))
            numbered.emplace_back(*number, entry.path());
    // Pairs compare by number first, so 999999 comes before 1000000, although as text the longer
    // name would sort first.
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::filesystem::path> files;
    for (auto& [number, path] : numbered)
        files.push_back(std::move(path));
    return files;
}

bool ReplayStore::Keep(const std::vector<std::uint8_t>& replay_)
{
    if (_folder.empty() || replay_.empty())
        return false;
    const std::vector<std::filesystem::path> kept = List();
    // The last path came through NumberOf in List, so it has a number here. With 000042 as the
    // highest the next is 43; gaps lower down are not filled, which keeps the number order equal
    // to the age order.
    const std::uint64_t next = kept.empty() ? 1 : *NumberOf(kept.back()) + 1;
    const std::filesystem::path path = _folder / fmt::format("{0:06}{1}", next, EXTENSION);
    std::string error;
    if (!services::PrivateFile::Write(path.string(),
                                      {reinterpret_cast<const char*>(replay_.data()), replay_.size()}, error))
    {
        LogManager::LogError("ReplayStore::Keep {0}", error);
        return false;
    }
    // Only once the new file is in place do the oldest go.
    const std::size_t total = kept.size() + 1;
    // The first test guards the unsigned subtraction, which would wrap for a total below the
    // limit. With 20 files kept the total is 21, so only kept[0] goes; with 22 kept it is 23 and
    // the first three go.
    for (std::size_t i = 0; total > KEPT_REPLAYS && i < total - KEPT_REPLAYS; ++i)
        services::PrivateFile::Remove(kept[i].string());
    return true;
}

} // namespace mf
