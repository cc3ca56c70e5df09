#pragma once
// The seam between the frame loop and the outside world: a window (SDL2), an offscreen
// surface (software rendering to PNG) or nothing at all (headless). Only engine/ sees SDL.

#include "engine/platform/AudioDevice.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Renderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

enum class BackendKind : uint8_t
{
    WINDOW,
    OFFSCREEN,
    HEADLESS,
};

struct BackendSettings
{
    BackendKind kind = BackendKind::WINDOW;
    int width = 1280;
    int height = 720;
    std::string title = "Mergefront";
    // The folder the build writes resources into; the font is read from FONT_FILE below it.
    std::string resourceDir = "resources";
    // False: the null audio device, whatever the kind.
    bool sound = true;

    static constexpr const char* FONT_FILE = "fonts/mergefront.otf";
    std::string FontPath() const { return resourceDir + "/" + FONT_FILE; }
};

// A frame read back from the renderer: width x height pixels, rows top to bottom, 0xAARRGGBB.
struct FrameImage
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

class Backend
{
public:
    virtual ~Backend() = default;

    virtual BackendKind Kind() const = 0;
    // Reads the platform's events of this frame into the input state; false once quit was asked.
    // It only adds to input_: the frame loop clears the last frame's edges first (BeginFrame).
    virtual bool PumpEvents(InputState& input_) = 0;
    // Null for the headless back end: nothing is drawn there.
    virtual Renderer* GetRenderer() = 0;
    virtual AudioDevice& Audio() = 0;
    virtual void Present() = 0;
    // Writes the last presented frame as PNG; false (with a logged reason) when it cannot. The window
    // back end writes what its frame holds now: call it between Present and the next frame's drawing.
    virtual bool SaveScreenshot(const std::string& path_) = 0;
    // The same frame in memory, for checks that look at what was drawn; false when there is none.
    virtual bool ReadFrame(FrameImage& frame_) = 0;
    // Text input (IME) on or off, for the toolkit's input fields.
    virtual void SetTextInput(bool enabled_) = 0;
    // Puts UTF-8 text on the system clipboard; false where there is none (no window).
    virtual bool SetClipboardText(const std::string& text_)
    {
        (void)text_;
        return false;
    }
    // A PNG file as a texture; headless textures know only their size. Null when unreadable.
    virtual std::shared_ptr<Texture> LoadTexture(const std::string& filePath_) = 0;
    // UTF-8 text in the game's font, wrapped at wrapWidth_ pixels (0: one line). Null on failure.
    // Lines also break at '\n'. Empty text gives null too: there is nothing to draw. Results are
    // cached, so asking again for the same text is cheap.
    virtual std::shared_ptr<Texture> RenderText(const std::string& utf8_, int pixelSize_, Color color_,
                                                int wrapWidth_ = 0) = 0;
};

// Makes the back end of that kind; null with a message on stderr when it cannot start.
std::unique_ptr<Backend> CreateBackend(const BackendSettings& settings_);

} // namespace engine
