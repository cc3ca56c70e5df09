#pragma once
// The back end for tests and simulations: no window, no drawing, no sound. Textures know only their
// size (read from the file, or measured with the game's font for text), so layout still works.

#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/Backend.h"
#include "engine/text/FontCache.h"
#include "engine/text/TextCache.h"

namespace engine
{

class HeadlessTexture final : public Texture
{
public:
    HeadlessTexture(int width_, int height_) : _width(width_), _height(height_) {}
    int Width() const override { return _width; }
    int Height() const override { return _height; }

private:
    int _width;
    int _height;
};

class HeadlessBackend final : public Backend
{
public:
    explicit HeadlessBackend(const BackendSettings& settings_);

    BackendKind Kind() const override { return BackendKind::HEADLESS; }
    // Input is scripted: whatever the caller put into input_ stays as it is.
    bool PumpEvents(InputState& input_) override;
    Renderer* GetRenderer() override { return nullptr; }
    AudioDevice& Audio() override { return _audio; }
    NullAudioDevice& NullAudio() { return _audio; }
    void Present() override {}
    bool SaveScreenshot(const std::string& path_) override;
    bool ReadFrame(FrameImage& frame_) override
    {
        (void)frame_;
        return false;
    }
    void SetTextInput(bool enabled_) override { _textInput = enabled_; }
    bool TextInputEnabled() const { return _textInput; }
    std::shared_ptr<Texture> LoadTexture(const std::string& filePath_) override;
    std::shared_ptr<Texture> RenderText(const std::string& utf8_, int pixelSize_, Color color_,
                                        int wrapWidth_ = 0) override;

private:
    NullAudioDevice _audio;
    FontCache _fonts;
    TextCache _texts;
    bool _textInput = false;
};

} // namespace engine
