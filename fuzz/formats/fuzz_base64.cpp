// Decoding is strict, so any text it accepts is the one encoding of its bytes; and every byte string
// encodes to text that decodes back to it.
#include "formats/Base64.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_, std::size_t size_)
{
    const std::string_view text(reinterpret_cast<const char*>(data_), size_);
    const formats::Result<std::vector<std::uint8_t>> decoded = formats::Base64::Decode(text);
    if (decoded && formats::Base64::Encode(*decoded.value) != text)
    {
        std::abort();
    }

    const std::string encoded = formats::Base64::Encode({data_, size_});
    const formats::Result<std::vector<std::uint8_t>> back = formats::Base64::Decode(encoded);
    if (!back || *back.value != std::vector<std::uint8_t>(data_, data_ + size_))
    {
        std::abort();
    }
    return 0;
}
