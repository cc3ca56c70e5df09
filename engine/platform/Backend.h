#pragma once
// The seam between the frame loop and the outside world: a window (SDL2), an offscreen
// surface (software rendering to PNG) or nothing at all (headless). Only engine/ sees SDL.

#include <memory>
#include <string>

#include "engine/platform/AudioDevice.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Renderer.h"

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
};

class Backend
{
public:
    virtual ~Backend() = default;

    virtual BackendKind Kind() const = 0;
    // Reads the platform's events of this frame into the input state; false once quit was asked.
    virtual bool PumpEvents(InputState& input_) = 0;
    // Null for the headless back end: nothing is drawn there.
    virtual Renderer* GetRenderer() = 0;
    virtual AudioDevice& Audio() = 0;
    virtual void Present() = 0;
    // Writes the last presented frame as PNG; false (with a logged reason) when it cannot.
    virtual bool SaveScreenshot(const std::string& path_) = 0;
    // Text input (IME) on or off, for the toolkit's input fields.
    virtual void SetTextInput(bool enabled_) = 0;
    // A PNG file as a texture; headless textures know only their size. Null when unreadable.
    virtual std::shared_ptr<Texture> LoadTexture(const std::string& filePath_) = 0;
    // UTF-8 text in the game's font, wrapped at wrapWidth_ pixels (0: one line). Null on failure.
    virtual std::shared_ptr<Texture> RenderText(const std::string& utf8_, int pixelSize_, Color color_,
                                                int wrapWidth_ = 0) = 0;
};

// Makes the back end of that kind; null with a message on stderr when it cannot start.
std::unique_ptr<Backend> CreateBackend(const BackendSettings& settings_);

} // namespace engine
