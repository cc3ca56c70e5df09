#pragma once
// The replays of the player's last battles, one file each in replays/ below the data folder. A new
// replay is written whole to a temporary file, flushed and renamed into place, so a crash leaves
// either the old set or the new one; the oldest beyond the limit are removed after.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mf
{

class ReplayStore
{
public:
    static constexpr std::size_t KEPT_REPLAYS = 20;
    static constexpr const char* FOLDER = "replays";
    static constexpr const char* EXTENSION = ".mfrp";

    static ReplayStore& instance();

    // The data folder; until it is set (or after Reset) Keep stores nothing.
    void SetDataFolder(const std::string& dataFolder_)
    {
        _folder = std::filesystem::path(dataFolder_) / FOLDER;
    }
    void Reset() { _folder.clear(); }
    bool isOpen() const { return !_folder.empty(); }

    // Writes the replay as the newest; false with the reason (logged) when it could not be made durable.
    bool Keep(const std::vector<std::uint8_t>& replay_);
    // The kept files, oldest first.
    std::vector<std::filesystem::path> List() const;

private:
    ReplayStore() = default;

    std::filesystem::path _folder;
};

} // namespace mf
