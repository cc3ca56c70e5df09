#pragma once
// The back ends that draw through SDL: a window (accelerated renderer, software when there is no
// GPU) and an offscreen surface (the software renderer; screenshots as PNG, no window needed).

#include "engine/platform/Backend.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/text/FontCache.h"
#include "engine/text/TextCache.h"

#include <memory>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace engine
{

class SdlBackend final : public Backend
{
public:
    // settings_.kind is WINDOW or OFFSCREEN. Null with a message on stderr when it cannot start.
    static std::unique_ptr<SdlBackend> Create(const BackendSettings& settings_);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    BackendKind Kind() const override { return _settings.kind; }
    bool PumpEvents(InputState& input_) override;
    Renderer* GetRenderer() override { return _renderer.get(); }
    AudioDevice& Audio() override { return *_audio; }
    void Present() override;
    bool SaveScreenshot(const std::string& path_) override;
    bool ReadFrame(FrameImage& frame_) override;
    void SetTextInput(bool enabled_) override;
    bool SetClipboardText(const std::string& text_) override;
    std::shared_ptr<Texture> LoadTexture(const std::string& filePath_) override;
    std::shared_ptr<Texture> RenderText(const std::string& utf8_, int pixelSize_, Color color_,
                                        int wrapWidth_ = 0) override;

private:
    explicit SdlBackend(const BackendSettings& settings_);
    bool _StartWindow(std::string& error_);
    bool _StartOffscreen(std::string& error_);
    void _StartAudio();
    // The last presented frame as a surface, and whether the caller must free it; null (with a
    // logged reason naming what_) when it cannot be read.
    SDL_Surface* _FrameSurface(const std::string& what_, bool& owned_);

    BackendSettings _settings;
    bool _videoStarted = false;
    SDL_Window* _window = nullptr;
    SDL_Texture* _frame = nullptr;     // the window's frame: drawn into, then shown; the renderer owns it
    SDL_Surface* _surface = nullptr;   // offscreen: what the renderer draws into
    SDL_Surface* _presented = nullptr; // offscreen: the frame as of the last Present
    std::unique_ptr<SdlRenderer> _renderer;
    std::unique_ptr<AudioDevice> _audio;
    FontCache _fonts;
    TextCache _texts;
    SdlInput _input;
    bool _quit = false;
};

} // namespace engine
