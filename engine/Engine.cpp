/*
 * Runs the game one frame at a time and owns what a frame needs: back end, clocks, input, scene,
 * routines and assets. Step drives them in a fixed order and shares the frame's time and input
 * with them, while Run repeats Step and paces it. A file-level pointer lets other code reach the
 * one running engine, from the end of its construction to the end of its destruction.
 */
#include "engine/Engine.h"

#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace engine
{

// Frame time and frame rate keep their defaults, which the constructor turns into a fixed time per
// frame and no rate limit, as this back end is not a window.
EngineOptions OffscreenEngineOptions(const std::string& resourceDir_, int width_, int height_)
{
    BackendSettings settings;
    settings.kind = BackendKind::OFFSCREEN;
    settings.width = width_;
    settings.height = height_;
    settings.resourceDir = resourceDir_;
    settings.sound = false;
    EngineOptions options;
    options.backend = CreateBackend(settings);
    options.resourceRoot = resourceDir_;
    return options;
}

namespace
{
Engine* g_engine = nullptr;
} // namespace

// Members are initialised in the order the class declares them, so _backend is already filled when
// _assets takes its pointer. The options' own back end has been moved from by then, which is why
// the body asks _backend.
Engine::Engine(EngineOptions options_)
    : _backend(std::move(options_.backend)), _frameTime(std::move(options_.frameTime)),
      _utcClock(std::move(options_.utcClock)), _assets(std::move(options_.resourceRoot), _backend.get()),
      _targetFrameRate(options_.targetFrameRate)
{
    const bool windowed = _backend && _backend->Kind() == BackendKind::WINDOW;
    if (g_engine)
    {
        std::fprintf(stderr, "Engine: a second engine was made while one runs\n");
        std::abort();
    }
    if (!_frameTime)
    {
        if (windowed)
            _frameTime = std::make_unique<RealFrameTime>();
        else
            _frameTime = std::make_unique<FixedFrameTime>();
    }
    if (_targetFrameRate < 0)
        _targetFrameRate = windowed ? 60 : 0;
    if (!_utcClock)
        _utcClock = UtcClock::MakeDefault();
    _routines = std::make_unique<RoutineScheduler>(_time);
    _scene = std::make_unique<Scene>();
    g_engine = this;
}

Engine::~Engine()
{
    _scene.reset();
    _routines.reset();
    // Cached textures and clips may come from the back end, so the cache lets go of them before
    // the back end is destroyed.
    _assets.Clear();
    _backend.reset();
    g_engine = nullptr;
}

Engine& Engine::Current()
{
    if (!g_engine)
    {
        std::fprintf(stderr, "Engine::Current: no engine is running\n");
        std::abort();
    }
    return *g_engine;
}

bool Engine::Exists()
{
    return g_engine != nullptr;
}

void Engine::SetUtcClock(std::unique_ptr<UtcClock> clock_)
{
    _utcClock = clock_ ? std::move(clock_) : UtcClock::MakeDefault();
}

// Null selects the fixed source even with a window, where the constructor would pick the real
// clock.
void Engine::SetFrameTimeSource(std::unique_ptr<FrameTimeSource> source_)
{
    _frameTime = source_ ? std::move(source_) : std::make_unique<FixedFrameTime>();
}

void Engine::Step()
{
    if (_stepping)
    {
        Log::Error("Engine::Step: called from inside a frame; ignored");
        return;
    }
    _stepping = true;
    const int fixedSteps = _time.BeginFrame(_frameTime->NextFrameSeconds());

    _input.BeginFrame();
    if (_backend && !_backend->PumpEvents(_input))
        _quitRequested = true;
    // The script is applied after the back end's events, so it has the last word on this frame's
    // input. It needs the frame count that BeginFrame has just updated.
    _script.Apply(_time.frameCount(), _input);

    // At 1/60 s per frame and 0.02 s per step, six frames cover five steps, so a frame may run
    // none.
    for (int i = 0; i < fixedSteps; ++i)
    {
        _time.BeginFixedStep();
        // A step nobody takes part in only moves the fixed clock; a fast runner's frame holds a dozen.
        if (_scene->HasFixedStepWork() || _routines->HasFixedStepWaits())
        {
            _scene->RunStarts();
            _scene->RunFixedUpdate();
            _routines->ResumeFixedStep();
        }
        _time.EndFixedStep();
    }

    // Starts run again here for objects that the fixed steps made, and for frames without such a
    // step.
    _scene->RunStarts();
    _scene->RunUpdate();
    _routines->ResumeAfterUpdate();
    _scene->RunLateUpdate();
    _routines->ResumeEndOfFrame();

    // Every frame starts from black: a scene that leaves parts of the screen undrawn must not show
    // the frames before it there.
    if (Renderer* renderer = GetRenderer(); renderer && _draw && _drawEnabled)
    {
        renderer->Clear(Color{0, 0, 0, 255});
        _draw(*renderer);
    }
    if (_backend && _drawEnabled)
        _backend->Present();

    _scene->EndFrame();
    _stepping = false;
}

uint64_t Engine::Run(uint64_t maxFrames_)
{
    using Clock = std::chrono::steady_clock;
    // At 60 frames per second the period is about 16.7 ms; zero means no waiting at all.
    const auto period = _targetFrameRate > 0 ? std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(1.0 / _targetFrameRate))
                                             : Clock::duration::zero();
    auto nextFrame = Clock::now();
    uint64_t frames = 0;
    while (!_quitRequested && (maxFrames_ == 0 || frames < maxFrames_))
    {
        Step();
        ++frames;
        if (period == Clock::duration::zero())
            continue;
        // The deadline moves by whole periods instead of from the current time, so a small delay
        // is made up by the following frames. At 60 frames per second, being 10 ms late only skips
        // the sleep, while 20 ms exceeds the period and restarts the schedule from now.
        nextFrame += period;
        const auto now = Clock::now();
        if (nextFrame > now)
            std::this_thread::sleep_until(nextFrame);
        else if (now - nextFrame > period)
            nextFrame = now; // far behind: do not rush to catch up
    }
    return frames;
}

} // namespace engine
