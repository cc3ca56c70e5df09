#include "formats/Base64.h"

#include <gtest/gtest.h>

namespace formats
{
namespace
{

std::vector<std::uint8_t> BytesOf(std::string_view text_)
{
    return {text_.begin(), text_.end()};
}

TEST(Base64, KnownVectorsEncodeAndDecode)
{
    using namespace std::string_view_literals;
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {""sv, ""sv},
        {"f"sv, "Zg=="sv},
        {"fo"sv, "Zm8="sv},
        {"foo"sv, "Zm9v"sv},
        {"foob"sv, "Zm9vYg=="sv},
        {"fooba"sv, "Zm9vYmE="sv},
        {"foobar"sv, "Zm9vYmFy"sv},
        {"\xFF\xFE\x00\x3F"sv, "//4APw=="sv},
    };
    for (const auto& [plain, encoded] : vectors)
    {
        EXPECT_EQ(Base64::Encode(BytesOf(plain)), encoded);
        Result<std::vector<std::uint8_t>> decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded) << encoded << ": " << decoded.error;
        EXPECT_EQ(*decoded.value, BytesOf(plain)) << encoded;
    }
}

TEST(Base64, StrictDecodingRefusesAnythingElse)
{
    const std::string_view bad[] = {
        "Zg",        // padding missing
        "Zg=",       // padding short
        "Zg===",     // padding too long
        "Zh==",      // bits set past the last byte
        "Zm9=",      // likewise, one pad
        "Zm9v====",  // a whole group of padding
        "Zg==Zg==",  // data after the padding
        "Zm9vYg==A", // a character after the end
        "Zm 9v",     // whitespace
        "Zm9v\n",    // line break
        "Zm-_",      // the URL-safe alphabet
        "=Zg=",      // padding first
        "Z!9v",      // not in the alphabet
        std::string_view("Zm\0v", 4),
        "\xA6\x98\xC2\xC3", // bytes above 0x7F, which the decoder underneath would take for digits
    };
    for (const std::string_view text : bad)
    {
        Result<std::vector<std::uint8_t>> decoded = Base64::Decode(text);
        EXPECT_FALSE(decoded) << text;
        EXPECT_FALSE(decoded.error.empty());
    }
}

} // namespace
} // namespace formats
