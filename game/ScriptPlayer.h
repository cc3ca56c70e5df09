#pragma once
// Plays an input script in the running game: each frame it runs the steps it can, hands taps,
// drags, the back key and typed text to the engine's scripted input for the next frames, and
// waits where a step waits. A failed check or a wait past its time-out ends the run, saying which
// line failed and why. It lives on an object that survives scene loads.

#include "engine/core/Component.h"
#include "game/PlayScript.h"
#include "game/ScriptTargets.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace mf
{

class ScriptPlayer final : public engine::Component
{
public:
    // Where `host` steps go: a line is written to out, the answer line read from in (-1: none).
    struct Host
    {
        int in = -1;
        int out = -1;
    };

    // Starts playing on a new object kept across scenes.
    static ScriptPlayer* Start(PlayScript script_, Host host_);

    void Update() override;

    // Called once the frame loop stopped: a quit before the script's end (other than at a
    // wait-quit) is a failure. Returns the program's exit status: 0 when every step passed.
    int Finish();
    const std::string& failure() const { return _failure; }

private:
    using Clock = std::chrono::steady_clock;

    // Runs the current step as far as it goes this frame; true when it is done.
    bool _Run(const ScriptStep& step_);
    bool _Pointer(const ScriptStep& step_);
    bool _Wait(const ScriptStep& step_, bool done_, const std::string& what_);
    bool _Check(const ScriptStep& step_);
    bool _Host(const ScriptStep& step_);
    void _Fail(const ScriptStep& step_, const std::string& why_);
    // Leaves the outermost repeat whose layer is shown; true when it left one.
    bool _LeaveFinishedRepeat();
    bool _RepeatDone(const ScriptStep& repeat_);

    struct Repeat
    {
        size_t index; // of the repeat step
        int passesLeft;
    };

    PlayScript _script;
    Host _host;
    std::vector<Repeat> _repeats; // the repeats being played, outermost first
    size_t _index = 0;
    bool _started = false;   // the current step has begun
    uint64_t _doneFrame = 0; // pointer and frame waits: the frame the step ends in
    double _doneTime = 0;    // game-time waits
    Clock::time_point _deadline;
    ScreenPoint _lastPoint; // where the pointer step's target was in the frame before
    int _settledFrames = 0; // frames it has stood there
    bool _ended = false;
    std::string _failure;
};

} // namespace mf
