/*
 * Reads the game version from the front of a replay: the magic, one byte of format version, one
 * byte of length, then that many characters. The first check that fails throws a Failure 400, and
 * bytes after the version are not looked at.
 */
#include "backend/core_replay_header.h"

#include "backend/core_failure.h"

namespace backend
{

std::string ReplayHeader::GameVersion(std::string_view bytes_)
{
    auto refuse = [](const std::string& why_)
    {
        return Failure(400, "bad_replay", "the replay " + why_);
    };
    // The 2 covers the version and length bytes, so both reads below stay in range.
    if (bytes_.size() < magic.size() + 2 || bytes_.substr(0, magic.size()) != magic)
    {
        throw refuse("does not start with the replay header");
    }
    const auto version = static_cast<unsigned char>(bytes_[magic.size()]);
    if (version != formatVersion)
    {
        throw refuse("has format version " + std::to_string(version) + ", this service reads " +
                     std::to_string(formatVersion));
    }
    const auto length = static_cast<unsigned char>(bytes_[magic.size() + 1]);
    const std::string_view gameVersion = bytes_.substr(magic.size() + 2);
    if (length == 0 || gameVersion.size() < length)
    {
        throw refuse("has no complete game version");
    }
    for (char c : gameVersion.substr(0, length))
    {
        // Refuses spaces too, and bytes from 0x80 up whether char is signed or not.
        if (c < 0x21 || c > 0x7e)
        {
            throw refuse("has a game version that is not printable ASCII");
        }
    }
    return std::string(gameVersion.substr(0, length));
}

} // namespace backend
