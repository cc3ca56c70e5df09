// The replay reader never crashes on any bytes, and what it accepts has exactly one encoding: writing
// a decoded replay back gives the very bytes it was read from. The header reader agrees with it.
#include "formats/BattleReplay.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_, std::size_t size_)
{
    const std::span<const std::uint8_t> bytes(data_, size_);
    const formats::Result<formats::BattleReplay> decoded = formats::DecodeReplay(bytes);
    if (!decoded)
    {
        if (decoded.error.empty())
            std::abort();
        return 0;
    }
    const formats::Result<std::vector<std::uint8_t>> encoded = formats::EncodeReplay(*decoded.value);
    if (!encoded || *encoded.value != std::vector<std::uint8_t>(data_, data_ + size_))
        std::abort();
    const formats::Result<formats::ReplayHeader> header = formats::ReadReplayHeader(bytes);
    if (!header || header.value->gameVersion != decoded.value->gameVersion)
        std::abort();
    return 0;
}
