/*
 * Draws through real backends and judges the result by its pixels: a test draws, presents, saves a
 * screenshot as PNG and reads it back into an ImageRgba. Capture() does the last three steps for
 * the fixture, which owns a silent 640x360 offscreen backend and a temporary folder for the
 * pictures. The order matters, as a screenshot holds the last presented frame and not what was
 * drawn since. The WindowBackendTest cases create their own backends, because they change
 * SDL_VIDEODRIVER while doing so.
 */
#include "TempFolder.h"
#include "engine/platform/Backend.h"
#include "engine/platform/ImageFile.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{

using engine::Color;
using engine::RectF;

constexpr Color BLACK{0, 0, 0, 255};
constexpr Color WHITE{255, 255, 255, 255};
constexpr Color RED{255, 0, 0, 255};
constexpr Color GREEN{0, 255, 0, 255};
constexpr Color BLUE{0, 0, 255, 255};

// Packs a colour the way ImageRgba::Pixel() returns it, red in the top byte and alpha in the
// lowest: RED is 0xff0000ff and BLUE 0x0000ffff. Each channel is widened to uint32_t before its
// shift, as a byte promoted to int would overflow when 255 is shifted by 24.
uint32_t Rgba(Color c_)
{
    return (uint32_t{c_.r} << 24) | (uint32_t{c_.g} << 16) | (uint32_t{c_.b} << 8) | c_.a;
}

class OffscreenBackendTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(_folder.Path().empty());
        engine::BackendSettings settings;
        settings.kind = engine::BackendKind::OFFSCREEN;
        settings.width = 640;
        settings.height = 360;
        settings.resourceDir = MF_TEST_RESOURCE_DIR;
        settings.sound = false;
        _backend = engine::CreateBackend(settings);
        ASSERT_NE(_backend, nullptr);
        // A plain pointer into the backend, which keeps ownership: it must not be used once
        // _backend is gone.
        _renderer = _backend->GetRenderer();
        ASSERT_NE(_renderer, nullptr);
    }

    // Presents the frame and reads the screenshot back.
    engine::ImageRgba Capture()
    {
        _backend->Present();
        // The counter gives each capture its own file. The first is frame0.png, and the texture
        // test loads it again by that name, so the numbering has to start at 0.
        const std::string path = _folder.File("frame" + std::to_string(_captures++) + ".png");
        engine::ImageRgba image;
        std::string error;
        // An ASSERT returns without a value, which a function returning an image cannot do. These
        // checks are therefore EXPECTs, and after a failed read the caller gets whatever the image
        // holds.
        EXPECT_TRUE(_backend->SaveScreenshot(path));
        EXPECT_TRUE(engine::ImageFile::ReadRgba(path, image, error)) << error;
        return image;
    }

    // The text drawn white on black at (8, 8); the texture's size comes back in width_ and height_.
    engine::ImageRgba DrawText(const std::string& text_, int& width_, int& height_)
    {
        _renderer->Clear(BLACK);
        auto texture = _backend->RenderText(text_, 40, WHITE);
        EXPECT_NE(texture, nullptr) << text_;
        // The EXPECT above does not stop the function, so this return keeps a null texture from
        // being used. width_ and height_ then stay as the caller set them.
        if (texture == nullptr)
            return {};
        width_ = texture->Width();
        height_ = texture->Height();
        // The null source rectangle takes the whole texture, the destination has the texture's own
        // size so nothing is scaled, and the white tint leaves the colours as they are.
        _renderer->DrawTexture(*texture, nullptr,
                               RectF{8, 8, static_cast<float>(width_), static_cast<float>(height_)}, WHITE);
        return Capture();
    }

    testutil::TempFolder _folder;
    std::unique_ptr<engine::Backend> _backend;
    engine::Renderer* _renderer = nullptr;
    int _captures = 0;
};

struct LanguageText
{
    const char* language;
    const char* text;
    const char* other; // as many characters, all different: tofu would draw both alike
};

const LanguageText LANGUAGE_TEXTS[] = {
    {"Korean", "등대를 지켜라", "바다의 어둠이"},
    {"Japanese kana", "ひかりをまもれ", "カードをかさね"},
    {"Japanese kanji", "灯台守護者", "深海暗黒眼"},
    {"English", "Keep the light", "Merge a card!"},
    {"Spanish", "¡Guardián del faro!", "¿Cuántas cartas?"},
};

TEST_F(OffscreenBackendTest, TextOfEveryLanguageIsDrawnWithRealGlyphs)
{
    for (const LanguageText& entry : LANGUAGE_TEXTS)
    {
        SCOPED_TRACE(entry.language);
        int width = 0;
        int height = 0;
        const engine::ImageRgba image = DrawText(entry.text, width, height);
        ASSERT_EQ(image.width, 640);
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < image.height; ++y)
        {
            for (int x = 0; x < image.width; ++x)
            {
                // Whatever differs from the background counts as lit, so the smoothed edges of the
                // glyphs are included.
                if (image.Pixel(x, y) == Rgba(BLACK))
                    continue;
                // The text's rectangle is half open: a texture 200 wide covers x from 8 to 207,
                // and a lit pixel at 208 counts as outside.
                const bool inText = x >= 8 && y >= 8 && x < 8 + width && y < 8 + height;
                (inText ? inside : outside)++;
            }
        }
        // More than one pixel in twenty of the text's area has to be lit: for a 200x50 texture
        // that is more than 500 of its 10000. A blank texture of the right size would fail here.
        EXPECT_GT(inside, width * height / 20) << "too few lit pixels for " << entry.text;
        EXPECT_EQ(outside, 0);

        int otherWidth = 0;
        int otherHeight = 0;
        const engine::ImageRgba other = DrawText(entry.other, otherWidth, otherHeight);
        EXPECT_NE(image.rgba, other.rgba) << "two different texts drew the same pixels";
    }
}

TEST_F(OffscreenBackendTest, GlyphsTheFontLacksLookDifferentFromRealOnes)
{
    // U+E000 is a private-use code point no font face carries: it draws the missing-glyph box.
    int width = 0;
    int height = 0;
    // The escapes are the UTF-8 bytes of U+E000, twice, so that the boxes are compared with texts
    // that mostly have two characters as well.
    const engine::ImageRgba missing = DrawText("\xee\x80\x80\xee\x80\x80", width, height);
    for (const char* text : {"가나", "漢字", "かな", "ñá"})
    {
        SCOPED_TRACE(text);
        const engine::ImageRgba real = DrawText(text, width, height);
        EXPECT_NE(real.rgba, missing.rgba);
    }
}

TEST_F(OffscreenBackendTest, WrappedTextBreaksIntoLines)
{
    const std::string text = "카드를 합치면 더 높은 등급이 됩니다 Merge neighbouring cards";
    auto line = _backend->RenderText(text, 24, WHITE);
    auto wrapped = _backend->RenderText(text, 24, WHITE, 200);
    auto twoLines = _backend->RenderText("첫 줄\n둘째 줄", 24, WHITE);
    ASSERT_TRUE(line && wrapped && twoLines);
    EXPECT_LE(wrapped->Width(), 200);
    // One pixel row short of two lines would fail, so the wrapped text must really have been
    // broken and not just cut off at 200.
    EXPECT_GE(wrapped->Height(), 2 * line->Height());
    // No wrap width is passed, so the newline alone has to break the text. The 2 pixels of slack
    // allow for two lines set slightly closer than twice the height of a single one.
    EXPECT_GE(twoLines->Height(), 2 * _backend->RenderText("첫 줄", 24, WHITE)->Height() - 2);
    // Empty text and a size of 0 both give null, so callers have to check the result before they
    // draw.
    EXPECT_EQ(_backend->RenderText("", 24, WHITE), nullptr);
    EXPECT_EQ(_backend->RenderText("x", 0, WHITE), nullptr);
    // The byte c3 opens a two-byte UTF-8 character, but 28 is a plain parenthesis and cannot
    // complete it. Such malformed text must still give a texture and not be refused.
    EXPECT_NE(_backend->RenderText(std::string("bad \xc3\x28 utf-8"), 24, WHITE), nullptr);
}

TEST_F(OffscreenBackendTest, FillsBlendAndClip)
{
    _renderer->Clear(BLUE);
    _renderer->FillRect(RectF{10, 10, 20, 20}, RED);
    // Alpha 128 mixes the red with the blue below it: red becomes 255 * 128 / 255 = 128 and blue
    // keeps 255 * 127 / 255 = 127. The checks allow 2 either way for rounding.
    _renderer->FillRect(RectF{100, 10, 20, 20}, Color{255, 0, 0, 128});
    const RectF clip{200, 10, 10, 10};
    _renderer->SetClip(&clip);
    // The fill spans x 190 to 230 and y 0 to 40, the clip x 200 to 210 and y 10 to 20. The probes
    // at x 195 and at y 25 lie inside the fill but outside the clip, so they show the clip at
    // work.
    _renderer->FillRect(RectF{190, 0, 40, 40}, GREEN);
    const RectF nothing{300, 10, 0, 0};
    // A rectangle of zero size has to clip everything away. That differs from the null pointer
    // below, which switches clipping off.
    _renderer->SetClip(&nothing);
    _renderer->FillRect(RectF{300, 0, 40, 40}, GREEN);
    _renderer->SetClip(nullptr);
    _renderer->FillRect(RectF{400, 10, 5, 5}, GREEN);
    const engine::ImageRgba image = Capture();

    EXPECT_EQ(image.Pixel(15, 15), Rgba(RED));
    // The red square ends before x 30, so this pixel still has the colour of the clear.
    EXPECT_EQ(image.Pixel(35, 15), Rgba(BLUE));
    const uint32_t half = image.Pixel(110, 20);
    EXPECT_NEAR(static_cast<int>(half >> 24), 128, 2);         // red, half over
    EXPECT_NEAR(static_cast<int>((half >> 8) & 0xff), 127, 2); // blue, half under
    EXPECT_EQ(image.Pixel(205, 15), Rgba(GREEN));
    EXPECT_EQ(image.Pixel(195, 15), Rgba(BLUE)); // left of the clip
    EXPECT_EQ(image.Pixel(205, 25), Rgba(BLUE)); // below it
    EXPECT_EQ(image.Pixel(310, 15), Rgba(BLUE)); // an empty clip lets nothing through
    EXPECT_EQ(image.Pixel(402, 12), Rgba(GREEN));
}

TEST_F(OffscreenBackendTest, TexturesDrawWithSourceRectTintAlphaAndRotation)
{
    // A 64x32 picture, red on the left and green on the right, made through a screenshot.
    _renderer->Clear(BLACK);
    _renderer->FillRect(RectF{0, 0, 32, 32}, RED);
    _renderer->FillRect(RectF{32, 0, 32, 32}, GREEN);
    Capture();
    auto texture = _backend->LoadTexture(_folder.File("frame0.png"));
    ASSERT_NE(texture, nullptr);
    // The screenshot is the whole 640x360 frame and not just the small picture, which is why the
    // draws below pass a source rectangle.
    ASSERT_EQ(texture->Width(), 640);
    const RectF picture{0, 0, 64, 32};
    const RectF rightHalf{32, 0, 32, 32};

    _renderer->Clear(WHITE);
    _renderer->DrawTexture(*texture, &picture, RectF{100, 100, 64, 32}, WHITE);
    _renderer->DrawTexture(*texture, &rightHalf, RectF{200, 100, 32, 32}, WHITE);
    _renderer->DrawTexture(*texture, &picture, RectF{300, 100, 64, 32}, Color{255, 0, 0, 255}); // tint
    _renderer->DrawTexture(*texture, &picture, RectF{400, 100, 64, 32}, Color{255, 255, 255, 128});
    // The destination is given as if unturned, x 500 to 564 and y 200 to 232. After the turn it
    // covers x 516 to 548 and y 184 to 248, so the probe at x 506 would be red if the rotation
    // were ignored.
    _renderer->DrawTexture(*texture, &picture, RectF{500, 200, 64, 32}, WHITE, 90.0f);
    const engine::ImageRgba image = Capture();

    EXPECT_EQ(image.Pixel(110, 110), Rgba(RED));
    EXPECT_EQ(image.Pixel(150, 110), Rgba(GREEN));
    EXPECT_EQ(image.Pixel(210, 110), Rgba(GREEN)); // only the source rect's part
    EXPECT_EQ(image.Pixel(310, 110), Rgba(RED));
    EXPECT_EQ(image.Pixel(350, 110), Rgba(BLACK)); // green times a red tint
    // Red stays at 255 because both the picture and the white below are full in it. Green falls to
    // the share of the white: 255 * 127 / 255 = 127.
    const uint32_t faded = image.Pixel(410, 110);  // red at half alpha over white
    EXPECT_EQ(faded >> 24, 255u);
    EXPECT_NEAR(static_cast<int>((faded >> 16) & 0xff), 127, 2);
    // Turned a quarter clockwise about its centre (532, 216): red on top, green below, 32 wide.
    EXPECT_EQ(image.Pixel(532, 216 - 20), Rgba(RED));
    EXPECT_EQ(image.Pixel(532, 216 + 20), Rgba(GREEN));
    EXPECT_EQ(image.Pixel(532 - 26, 216), Rgba(WHITE));
}

TEST_F(OffscreenBackendTest, AScreenshotShowsTheLastPresentedFrame)
{
    _renderer->Clear(RED);
    _backend->Present();
    _renderer->Clear(GREEN); // drawn but not presented
    const std::string path = _folder.File("shot.png");
    ASSERT_TRUE(_backend->SaveScreenshot(path));
    engine::ImageRgba image;
    std::string error;
    ASSERT_TRUE(engine::ImageFile::ReadRgba(path, image, error)) << error;
    EXPECT_EQ(image.Pixel(320, 180), Rgba(RED));
    // Missing parent folders are not created for the caller; the save reports failure.
    EXPECT_FALSE(_backend->SaveScreenshot(_folder.File("no/such/folder/shot.png")));
}

TEST(WindowBackendTest, WithoutADisplayItFailsWithAClearMessage)
{
    // The value is copied at once, because the pointer from getenv() need not stay valid after
    // setenv() changes the variable.
    const char* old = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = old != nullptr ? old : "";
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    // The reason for the failure goes to stderr while the caller just gets null, so the capture
    // has to surround the creation.
    testing::internal::CaptureStderr();
    engine::BackendSettings settings;
    settings.kind = engine::BackendKind::WINDOW;
    settings.sound = false;
    auto backend = engine::CreateBackend(settings);
    const std::string message = testing::internal::GetCapturedStderr();
    // The variable belongs to the whole process, so it is put back before the checks, or removed
    // if it was not set before.
    if (old != nullptr)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(backend, nullptr);
    EXPECT_NE(message.find("no display"), std::string::npos) << message;

    settings.kind = engine::BackendKind::OFFSCREEN;
    // A frame without width cannot be made, so the offscreen kind gives null as well.
    settings.width = 0;
    EXPECT_EQ(engine::CreateBackend(settings), nullptr);
}

TEST(WindowBackendTest, OnSdlsDummyDisplayItDrawsPresentsAndReadsItsFrameBack)
{
    // The dummy video driver has windows without a screen: the whole window path runs, in software.
    const char* old = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = old != nullptr ? old : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::BackendSettings settings;
    settings.kind = engine::BackendKind::WINDOW;
    settings.width = 320;
    settings.height = 180;
    settings.resourceDir = MF_TEST_RESOURCE_DIR;
    settings.sound = false;
    auto backend = engine::CreateBackend(settings);
    // Restored before the first ASSERT, which would leave the test at once and let the dummy
    // driver reach later tests.
    if (old != nullptr)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    ASSERT_NE(backend, nullptr);
    engine::Renderer* renderer = backend->GetRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->Width(), 320);
    const RectF clip{0, 0, 100, 100};
    renderer->SetClip(&clip);
    // Clear() is not held back by the clip: the probe at (120, 60) lies outside the clip and still
    // has to be blue.
    renderer->Clear(BLUE);
    // The fill runs from x 50 to 150 and is cut off at 100, so x 60 turns red and x 120 does not.
    renderer->FillRect(RectF{50, 50, 100, 20}, RED);
    auto text = backend->RenderText("창", 30, WHITE);
    ASSERT_NE(text, nullptr);
    backend->Present();
    // The clip survives the present.
    renderer->FillRect(RectF{0, 120, 320, 20}, GREEN);
    engine::InputState input;
    EXPECT_TRUE(backend->PumpEvents(input));

    testutil::TempFolder folder;
    ASSERT_TRUE(backend->SaveScreenshot(folder.File("window.png")));
    engine::ImageRgba image;
    std::string error;
    ASSERT_TRUE(engine::ImageFile::ReadRgba(folder.File("window.png"), image, error)) << error;
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.Pixel(60, 60), Rgba(RED));
    EXPECT_EQ(image.Pixel(120, 60), Rgba(BLUE)); // outside the clip
    EXPECT_EQ(image.Pixel(10, 130), Rgba(BLUE));
}

} // namespace
