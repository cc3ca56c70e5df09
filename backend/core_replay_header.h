#pragma once

#include <string>
#include <string_view>

namespace backend
{

// The service reads only the start of a replay: "MFRP", the format version byte, a length byte and
// the game version in ASCII. Everything after it is the verifier's to read.
class ReplayHeader
{
public:
    static constexpr std::string_view magic = "MFRP";
    static constexpr unsigned char formatVersion = 1;

    // The game version the replay was recorded by. Throws Failure 400 `bad_replay` naming what is wrong.
    static std::string GameVersion(std::string_view bytes_);
};

} // namespace backend
