/*
 * Exercises the headless backend, which hands out no renderer yet still reports the sizes of
 * pictures and text, and answers bad input with null or false. Settings() gives each test a silent
 * configuration that points at the test resources. The text test runs an offscreen backend beside
 * the headless one and takes its textures as the reference, so sizes measured without drawing must
 * match those that are drawn.
 */
#include "TempFolder.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/Backend.h"

#include <gtest/gtest.h>

namespace
{

engine::BackendSettings Settings(engine::BackendKind kind_)
{
    engine::BackendSettings settings;
    settings.kind = kind_;
    settings.resourceDir = MF_TEST_RESOURCE_DIR;
    settings.sound = false;
    return settings;
}

TEST(HeadlessBackendTest, DrawsNothingPlaysNothingAndKnowsSizes)
{
    auto backend = engine::CreateBackend(Settings(engine::BackendKind::HEADLESS));
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->Kind(), engine::BackendKind::HEADLESS);
    EXPECT_EQ(backend->GetRenderer(), nullptr);
    EXPECT_NE(dynamic_cast<engine::NullAudioDevice*>(&backend->Audio()), nullptr);
    engine::InputState input;
    input.pointerPressed = true; // scripted input stays as the script left it
    EXPECT_TRUE(backend->PumpEvents(input));
    EXPECT_TRUE(input.pointerPressed);
    backend->Present();
    testutil::TempFolder folder;
    // There is no frame to write, so the call has to report failure even though the target folder
    // exists.
    EXPECT_FALSE(backend->SaveScreenshot(folder.File("shot.png")));

    auto logo = backend->LoadTexture(std::string(MF_TEST_RESOURCE_DIR) + "/Textures/Logo.png");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Width(), 1200);
    EXPECT_EQ(logo->Height(), 600);
    EXPECT_EQ(backend->LoadTexture(folder.File("missing.png")), nullptr);
    // A file that exists but cannot be decoded gives null, just like the absent one above.
    testutil::WriteFile(folder.File("broken.png"), "not a picture");
    EXPECT_EQ(backend->LoadTexture(folder.File("broken.png")), nullptr);
}

TEST(HeadlessBackendTest, TextHasTheSizeTheDrawingBackEndGivesIt)
{
    auto headless = engine::CreateBackend(Settings(engine::BackendKind::HEADLESS));
    auto offscreen = engine::CreateBackend(Settings(engine::BackendKind::OFFSCREEN));
    ASSERT_TRUE(headless && offscreen);
    struct Case
    {
        const char* text;
        int size;
        int wrap;
    };
    // The last case passes a wrap width of 180, so its height matches only if both backends break
    // it into equally many lines.
    const Case cases[] = {
        {"Mergefront", 32, 0},
        {"등대를 지켜라! 灯台を守れ", 24, 0},
        {"카드를 합치면 더 높은 등급이 됩니다. Merge neighbouring cards.", 20, 180},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        auto measured = headless->RenderText(c.text, c.size, engine::Color{}, c.wrap);
        auto drawn = offscreen->RenderText(c.text, c.size, engine::Color{}, c.wrap);
        ASSERT_TRUE(measured && drawn);
        EXPECT_EQ(measured->Width(), drawn->Width());
        EXPECT_EQ(measured->Height(), drawn->Height());
    }
}

TEST(HeadlessBackendTest, WithoutTheFontTextFailsButNothingElse)
{
    engine::BackendSettings settings = Settings(engine::BackendKind::HEADLESS);
    // The backend still comes up without its resources; the lack of a font shows later, as a null
    // texture when text is asked for.
    settings.resourceDir = "/nonexistent";
    auto backend = engine::CreateBackend(settings);
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->RenderText("text", 20, engine::Color{}), nullptr);
}

} // namespace
