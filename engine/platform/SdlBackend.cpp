/*
 * Runs the picture, input and sound through SDL, either in a window or on a memory surface. Create
 * checks the size, starts video for the chosen kind and then sound, and hands out the object once
 * video has started. In each frame PumpEvents feeds SDL events through SdlInput into the caller's
 * InputState, drawing goes through the SdlRenderer, and Present shows or copies the result.
 * Screenshots and frame reads share _FrameSurface, which lends or makes a surface depending on the
 * kind. The destructor also serves a back end that stopped halfway through its start, so its
 * handles stay null until they are made.
 */
#include "engine/platform/SdlBackend.h"

#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <cstring>

namespace engine
{
namespace
{

// Without an explicit driver SDL tries Wayland, X11 and ALSA, which a machine without a display or
// a sound card does not have; the environment still wins when it names one.
class DefaultDriverHint
{
public:
    // The hint's name is also the name of its environment variable, so one string serves both
    // calls. A variable that is set but empty still counts as set.
    DefaultDriverHint(const char* hint_, const char* driver_) : _hint(hint_)
    {
        if (std::getenv(hint_) == nullptr)
            SDL_SetHint(hint_, driver_);
    }
    // Ends the override with the scope, so a later SDL start in the same process chooses its
    // driver afresh.
    ~DefaultDriverHint() { SDL_ResetHint(_hint); }
    DefaultDriverHint(const DefaultDriverHint&) = delete;
    DefaultDriverHint& operator=(const DefaultDriverHint&) = delete;

private:
    // Held as a bare pointer and used again in the destructor, so the string must outlive this
    // object; SDL's hint macros are literals and do.
    const char* _hint;
};

const char* KindName(BackendKind kind_)
{
    return kind_ == BackendKind::WINDOW ? "window" : "offscreen";
}

} // namespace

SdlBackend::SdlBackend(const BackendSettings& settings_) : _settings(settings_), _fonts(settings_.FontPath())
{
}

// The size is tested before SDL is touched. Both sides must lie in 1 to 16384, so 16384 passes
// while 0 and 16385 are refused. At the upper limit a frame of 4 bytes per pixel takes 16384 x
// 16384 x 4 = 1073741824 bytes, which still fits a signed 32-bit int.
std::unique_ptr<SdlBackend> SdlBackend::Create(const BackendSettings& settings_)
{
    if (settings_.width <= 0 || settings_.height <= 0 || settings_.width > 16384 || settings_.height > 16384)
    {
        std::fprintf(stderr, "Backend: cannot start the %s back end: %dx%d pixels is not a possible size\n",
                     KindName(settings_.kind), settings_.width, settings_.height);
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<SdlBackend> backend(new SdlBackend(settings_));
    std::string error;
    const bool started = settings_.kind == BackendKind::WINDOW ? backend->_StartWindow(error)
                                                               : backend->_StartOffscreen(error);
    // Returning here destroys the half-started back end, and its destructor releases whatever the
    // failed start had already made.
    if (!started)
    {
        std::fprintf(stderr, "Backend: cannot start the %s back end: %s\n", KindName(settings_.kind),
                     error.c_str());
        return nullptr;
    }
    // Has no result to check: a sound failure ends in the silent device, so Audio() has something
    // to dereference.
    backend->_StartAudio();
    SDL_StopTextInput(); // SDL starts with text input on; the toolkit turns it on for its fields
    return backend;
}

bool SdlBackend::_StartWindow(std::string& error_)
{
    // Asks SDL to send long IME compositions as SDL_TEXTEDITING_EXT, the event whose buffer
    // SdlInput::Apply frees.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error_ = fmt::format("no display is available ({}); run with --offscreen or --headless instead",
                             SDL_GetError());
        return false;
    }
    // Set right after the successful init, so that the destructor balances it even when a later
    // step fails.
    _videoStarted = true;
    _window = SDL_CreateWindow(_settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               _settings.width, _settings.height, SDL_WINDOW_SHOWN);
    if (_window == nullptr)
    {
        error_ = fmt::format("cannot open a window: {}", SDL_GetError());
        return false;
    }
    // The target-texture flag is needed for _frame below, and vsync makes Present wait for the
    // display.
    SDL_Renderer* renderer = SDL_CreateRenderer(
        _window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr)
    {
        // Logged before the second attempt, which could replace SDL's error text.
        Log::Warning("Backend: no accelerated renderer ({}); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer == nullptr)
    {
        error_ = fmt::format("no renderer for the window: {}", SDL_GetError());
        return false;
    }
    // The requested size stands in if the query fails; otherwise the renderer's real output size
    // counts, and the frame texture is made to match it.
    int width = _settings.width;
    int height = _settings.height;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    _renderer = std::make_unique<SdlRenderer>(renderer, width, height);
    // Frames are drawn into a texture so that a screenshot can read the finished frame.
    _frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    // Losing the frame texture does not fail the start. With _frame null, drawing goes straight to
    // the window and _FrameSurface refuses to read it back.
    if (_frame != nullptr && SDL_SetRenderTarget(renderer, _frame) != 0)
    {
        SDL_DestroyTexture(_frame);
        _frame = nullptr;
    }
    return true;
}

bool SdlBackend::_StartOffscreen(std::string& error_)
{
    {
        const DefaultDriverHint videoDriver(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            error_ = fmt::format("SDL video did not start: {}", SDL_GetError());
            return false;
        }
    }
    _videoStarted = true;
    // Two surfaces keep a frame in progress apart from the finished one. Each takes 4 bytes per
    // pixel, so 1280x720 needs 3686400 bytes apiece.
    _surface =
        SDL_CreateRGBSurfaceWithFormat(0, _settings.width, _settings.height, 32, SDL_PIXELFORMAT_ARGB8888);
    _presented =
        SDL_CreateRGBSurfaceWithFormat(0, _settings.width, _settings.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface == nullptr || _presented == nullptr)
    {
        error_ =
            fmt::format("no memory for a {}x{} frame: {}", _settings.width, _settings.height, SDL_GetError());
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(_surface);
    if (renderer == nullptr)
    {
        error_ = fmt::format("no software renderer: {}", SDL_GetError());
        return false;
    }
    _renderer = std::make_unique<SdlRenderer>(renderer, _settings.width, _settings.height);
    // Gives both surfaces a black picture, so a screenshot before the first Present has a defined
    // frame to read.
    _renderer->Clear(Color{0, 0, 0, 255});
    SDL_BlitSurface(_surface, nullptr, _presented, nullptr);
    return true;
}

void SdlBackend::_StartAudio()
{
    if (_settings.sound)
    {
        std::string error;
        if (_settings.kind == BackendKind::WINDOW)
        {
            _audio = MixerAudioDevice::Open(1024, error); // a window plays on the real device
        }
        else
        {
            // Nobody listens to the silent device: a short buffer, as its closing thread sleeps out
            // the whole buffer in flight (46 ms at 1024 samples, a quarter of that here).
            const DefaultDriverHint audioDriver(SDL_HINT_AUDIODRIVER, "dummy");
            // The hint object stays in scope until Open returns, so the dummy driver is in force
            // while the device starts.
            _audio = MixerAudioDevice::Open(256, error);
        }
        if (_audio == nullptr)
            Log::Warning("Backend: no sound ({}); going on silent", error);
    }
    // Reached with null both when sound is switched off and when opening failed.
    if (_audio == nullptr)
        _audio = std::make_unique<NullAudioDevice>();
}

// The order matters. Cached texts and the frame texture go while their renderer lives, the
// renderer goes before the surface or window it draws to, and the video subsystem goes last. A
// non-null _frame implies a non-null _renderer, as _StartWindow makes the renderer first.
SdlBackend::~SdlBackend()
{
    _texts.Clear();
    _audio.reset();
    if (_frame != nullptr)
    {
        // Let go of the frame first: SDL leaks a queued command when the renderer dies with a
        // texture still set as its target.
        SDL_SetRenderTarget(_renderer->Handle(), nullptr);
        SDL_DestroyTexture(_frame);
    }
    _renderer.reset(); // destroys the textures made with it
    if (_presented != nullptr)
        SDL_FreeSurface(_presented);
    if (_surface != nullptr)
        SDL_FreeSurface(_surface);
    if (_window != nullptr)
        SDL_DestroyWindow(_window);
    if (_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Drains the whole queue, even past a quit event. _quit is never reset, so once it is set each
// later call returns false too. Marks such as pointerPressed are set here but not cleared, so the
// caller has to reset them between frames.
bool SdlBackend::PumpEvents(InputState& input_)
{
    // Mouse events come in window units. A renderer 1600 pixels wide in a window 800 units wide
    // gives 2, used for both axes; offscreen it stays 1. A window width of 0 would divide by zero,
    // hence the test.
    float windowToPixels = 1.0f;
    if (_window != nullptr)
    {
        int windowWidth = 0;
        int windowHeight = 0;
        SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
        if (windowWidth > 0)
            windowToPixels = static_cast<float>(_renderer->Width()) / static_cast<float>(windowWidth);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        if (!_input.Apply(event, input_, static_cast<float>(_renderer->Width()),
                          static_cast<float>(_renderer->Height()), windowToPixels))
            _quit = true;
    }
    return !_quit;
}

// Offscreen, SDL_RenderPresent finishes the drawing into _surface before the copy to _presented.
// In a window the frame texture is copied to the screen and then made the target again, so that
// the next frame and any read-back use it.
void SdlBackend::Present()
{
    if (_surface != nullptr)
    {
        SDL_RenderPresent(_renderer->Handle());
        SDL_BlitSurface(_surface, nullptr, _presented, nullptr);
        return;
    }
    SDL_Renderer* renderer = _renderer->Handle();
    if (_frame != nullptr)
    {
        // Read while _frame is still the target, because the clip has to be put back after the
        // switch to the window and back.
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        SDL_SetRenderTarget(renderer, nullptr);
        // A clip left on the window would cut off part of the frame.
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderCopy(renderer, _frame, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        SDL_SetRenderTarget(renderer, _frame);
        // SDL reports a width of 0 when no clip is set, and null restores exactly that state.
        SDL_RenderSetClipRect(renderer, clip.w > 0 ? &clip : nullptr);
        return;
    }
    SDL_RenderPresent(renderer);
}

// Offscreen it lends _presented, which the caller must not free. In a window it reads the current
// render target, which is _frame between calls of Present, into a new surface that the caller
// frees.
SDL_Surface* SdlBackend::_FrameSurface(const std::string& what_, bool& owned_)
{
    owned_ = false;
    if (_presented != nullptr)
        return _presented;
    if (_frame == nullptr)
    {
        Log::Error("Backend: this renderer cannot read its frame back; no {}", what_);
        return nullptr;
    }
    SDL_Surface* readBack = SDL_CreateRGBSurfaceWithFormat(0, _renderer->Width(), _renderer->Height(), 32,
                                                           SDL_PIXELFORMAT_ARGB8888);
    // The null test comes first, so readBack is not dereferenced when its creation failed.
    if (readBack == nullptr || SDL_RenderReadPixels(_renderer->Handle(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                    readBack->pixels, readBack->pitch) != 0)
    {
        Log::Error("Backend: cannot read the frame for {}: {}", what_, SDL_GetError());
        if (readBack != nullptr)
            SDL_FreeSurface(readBack);
        return nullptr;
    }
    // Set after the read succeeded, so a caller that gets null has nothing to free.
    owned_ = true;
    return readBack;
}

bool SdlBackend::SaveScreenshot(const std::string& path_)
{
    bool owned = false;
    SDL_Surface* frame = _FrameSurface("screenshot " + path_, owned);
    if (frame == nullptr)
        return false;
    const bool saved = IMG_SavePNG(frame, path_.c_str()) == 0;
    if (!saved)
        Log::Error("Backend: cannot write screenshot {}: {}", path_, IMG_GetError());
    // Offscreen the surface is _presented, still needed by later calls, so it is freed just when
    // it was made for this one.
    if (owned)
        SDL_FreeSurface(frame);
    return saved;
}

// On failure frame_ is left as it was.
bool SdlBackend::ReadFrame(FrameImage& frame_)
{
    bool owned = false;
    SDL_Surface* frame = _FrameSurface("frame read", owned);
    if (frame == nullptr)
        return false;
    // Both surfaces are made ARGB8888, so the rows copy as they are.
    frame_.width = frame->w;
    frame_.height = frame->h;
    frame_.pixels.resize(static_cast<size_t>(frame->w) * static_cast<size_t>(frame->h));
    // Copied row by row because source rows lie pitch bytes apart, which may include padding,
    // while the target is packed. At width 640, row 2 starts at element 1280 of the target and at
    // byte 2 * pitch of the source.
    for (int y = 0; y < frame->h; ++y)
        std::memcpy(frame_.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(frame->w),
                    static_cast<const uint8_t*>(frame->pixels) + static_cast<ptrdiff_t>(y) * frame->pitch,
                    static_cast<size_t>(frame->w) * sizeof(uint32_t));
    if (owned)
        SDL_FreeSurface(frame);
    return true;
}

// While on, SDL sends the text and composition events that SdlInput::Apply stores.
void SdlBackend::SetTextInput(bool enabled_)
{
    if (enabled_)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool SdlBackend::SetClipboardText(const std::string& text_)
{
    return SDL_SetClipboardText(text_.c_str()) == 0;
}

std::shared_ptr<Texture> SdlBackend::LoadTexture(const std::string& filePath_)
{
    return _renderer->LoadTexture(filePath_);
}

// Text, size, colour and wrap width together form the cache key, so a change in one of them
// renders anew. Failures are not stored, so the next call tries again.
std::shared_ptr<Texture> SdlBackend::RenderText(const std::string& utf8_, int pixelSize_, Color color_,
                                                int wrapWidth_)
{
    TextKey key = TextKey::Make(utf8_, pixelSize_, color_, wrapWidth_);
    if (auto cached = _texts.Find(key))
        return cached;
    SDL_Surface* surface = _fonts.Render(utf8_, pixelSize_, color_, wrapWidth_);
    if (surface == nullptr)
        return nullptr;
    auto texture = _renderer->CreateTexture(surface);
    // Freed before the null check, so a failed texture does not leak the surface.
    SDL_FreeSurface(surface);
    if (texture != nullptr)
        _texts.Insert(std::move(key), texture);
    return texture;
}

} // namespace engine
