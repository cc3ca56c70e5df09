#pragma once
// The frame loop. One Step is one frame:
//   input -> fixed steps (0.02 s of game time each, as many as are due) -> Update -> routines
//   waiting for the next frame -> LateUpdate -> routines waiting for the end of the frame ->
//   draw -> deferred destruction (and a pending scene load).
// The engine owns the back end (none in unit tests), input, time, the scene, the routines and the
// asset cache. One engine exists at a time; it can be torn down and made again in one process.

#include "engine/assets/Assets.h"
#include "engine/core/InputScript.h"
#include "engine/core/Scene.h"
#include "engine/platform/Backend.h"
#include "engine/platform/InputState.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/FrameTimeSource.h"
#include "engine/time/Time.h"
#include "engine/time/UtcClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine
{

struct EngineOptions
{
    // Null: no back end at all (nothing drawn, no sound, input from the script only).
    std::unique_ptr<Backend> backend;
    // Null: the real clock with a window back end; otherwise a fixed nominal 1/60 s per frame, so
    // headless and offscreen runs go as fast as the CPU allows and are deterministic.
    std::unique_ptr<FrameTimeSource> frameTime;
    // Frames per second Run keeps to at most; 0: no limit. Negative: 60 with a window, else no limit.
    int targetFrameRate = -1;
    // Null: the default clock (the system clock, unless the program installed another).
    std::unique_ptr<UtcClock> utcClock;
    std::string resourceRoot = "resources";
};

// An engine that draws in memory at width_ × height_ without sound, its resources in resourceDir_:
// what the tools that write screenshots run on. The back end is null when it cannot start (it says
// why on stderr).
EngineOptions OffscreenEngineOptions(const std::string& resourceDir_, int width_, int height_);

class Engine
{
public:
    using DrawCallback = std::function<void(Renderer&)>;

    explicit Engine(EngineOptions options_ = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Destroys the scene (OnDisable/OnDestroy run), then every routine, then the back end.
    ~Engine();

    // The running engine; aborts with a message when there is none.
    static Engine& Current();
    static bool Exists();

    void Step();
    // Steps until quit is requested or maxFrames_ frames ran (0: no limit); returns the frames run.
    uint64_t Run(uint64_t maxFrames_ = 0);
    void RequestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }

    Backend* GetBackend() const { return _backend.get(); }
    // Null without a back end or when it draws nothing.
    Renderer* GetRenderer() const { return _backend ? _backend->GetRenderer() : nullptr; }
    // Null without a back end.
    AudioDevice* GetAudio() const { return _backend ? &_backend->Audio() : nullptr; }
    void SetDrawCallback(DrawCallback draw_) { _draw = std::move(draw_); }
    // Off: frames run without drawing (the last presented frame stays); a tool that lets a screen
    // settle over many frames draws only the one it looks at.
    void SetDrawEnabled(bool enabled_) { _drawEnabled = enabled_; }

    // This frame's input, after the back end's events and the script.
    const InputState& Input() const { return _input; }
    InputScript& Script() { return _script; }

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    const UtcClock& Utc() const { return *_utcClock; }
    // Replaces the clock (tests move through dates); null restores the default clock.
    void SetUtcClock(std::unique_ptr<UtcClock> clock_);
    void SetFrameTimeSource(std::unique_ptr<FrameTimeSource> source_);

    Scene& GetScene() { return *_scene; }
    // Named scenes (see SceneLoader): a load takes effect at the end of the frame.
    void RegisterScene(std::string name_, SceneLoader::Builder builder_)
    {
        _scene->loader().Register(std::move(name_), std::move(builder_));
    }
    std::shared_ptr<SceneLoadOperation> LoadScene(std::string_view name_)
    {
        return _scene->loader().Load(name_);
    }
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name_)
    {
        return _scene->loader().LoadAsync(name_);
    }
    RoutineScheduler& Routines() { return *_routines; }
    Assets& GetAssets() { return _assets; }

    RoutineHandle StartRoutine(RoutineHost& host_, Routine routine_)
    {
        return _routines->Start(host_, std::move(routine_));
    }
    void StopRoutine(RoutineHandle handle_) { _routines->Stop(handle_); }
    void StopAllRoutines(RoutineHost& host_) { _routines->StopAll(host_); }
    bool IsRunning(RoutineHandle handle_) const { return _routines->IsRunning(handle_); }

private:
    std::unique_ptr<Backend> _backend;
    std::unique_ptr<FrameTimeSource> _frameTime;
    std::unique_ptr<UtcClock> _utcClock;
    InputState _input;
    InputScript _script;
    Time _time;
    Assets _assets;
    // Routines outlive the scene's objects: the scene goes first, stopping what its objects host.
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<Scene> _scene;
    bool _drawEnabled = true;
    DrawCallback _draw;
    int _targetFrameRate;
    bool _quitRequested = false;
    bool _stepping = false;
};

} // namespace engine
