/*
 * Plays a script's steps in the running game and turns the result into an exit status. Each frame
 * Update runs steps through _Run until one returns false, which means it needs another frame or
 * has failed. A step that takes several frames keeps its state in members such as _doneFrame and
 * _doneTime, where zero means nothing is scheduled, so they must be zero again before the next
 * step. Failures go through _Fail, which ends the script and asks the engine to quit. Finish is
 * for the time after the frame loop.
 */
#include "game/ScriptPlayer.h"

#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "game/ScriptTargets.h"

#include <cmath>
#include <cstdio>
#include <fmt/format.h>
#include <unistd.h>

namespace mf
{

namespace
{

// Turns the seconds of a hold into frames: 0.5 seconds are 30 frames.
constexpr double FRAMES_PER_SECOND = 60;
// How many frames in a row a pointer step's target must stand still before it is touched.
constexpr int SETTLED_FRAMES = 3;

uint64_t Frame()
{
    return engine::Engine::Current().GetTime().frameCount();
}

std::string Joined(const std::vector<std::string>& words_)
{
    std::string line;
    for (const std::string& word : words_)
        line += (line.empty() ? "" : " ") + word;
    return line;
}

} // namespace

ScriptPlayer* ScriptPlayer::Start(PlayScript script_, Host host_)
{
    engine::Object* object = engine::Object::Create("ScriptPlayer");
    engine::Object::DontDestroyOnLoad(object);
    auto* player = object->AddComponent<ScriptPlayer>();
    player->_script = std::move(script_);
    player->_host = host_;
    return player;
}

void ScriptPlayer::Update()
{
    // Steps that need no waiting run one after another in the same frame. The repeats are looked
    // at before each step, so a loop ends as soon as its layer is shown, even in the middle of a
    // pass.
    while (!_ended && _index < _script.steps.size())
    {
        _LeaveFinishedRepeat();
        if (_index >= _script.steps.size())
            break;
        const ScriptStep& step = _script.steps[_index];
        const bool firstFrame = !_started;
        _started = true;
        // Set only on the step's first frame; later frames of the same step count against the same
        // deadline.
        if (firstFrame)
            _deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(step.timeout));
        if (!_Run(step))
            return;
        // if-shown and end move _index inside _Run and rely on this increment. An if-shown at 4
        // whose object is not shown sets 5, and this makes it 6, so step 5 is skipped.
        ++_index;
        _started = false;
    }
    if (!_ended)
    {
        _ended = true;
        std::fprintf(stderr, "%s: all %zu steps passed\n", _script.fileName.c_str(), _script.steps.size());
        engine::Engine::Current().RequestQuit();
    }
}

int ScriptPlayer::Finish()
{
    if (!_ended)
    {
        // The game ending is a pass when the script stands at wait-quit, or one step before it: a
        // tap that quits the game is still the current step until the frame after its release.
        const bool atQuit =
            _index < _script.steps.size() &&
            (_script.steps[_index].op == ScriptOp::WAIT_QUIT ||
             (_index + 1 < _script.steps.size() && _script.steps[_index + 1].op == ScriptOp::WAIT_QUIT));
        if (atQuit)
            std::fprintf(stderr, "%s: all %zu steps passed (the game quit)\n", _script.fileName.c_str(),
                         _script.steps.size());
        else if (_index < _script.steps.size())
            _Fail(_script.steps[_index], "the game ended before the script did");
        _ended = true;
    }
    return _failure.empty() ? 0 : 1;
}

// The words are "N until LAYER", so words[2] is the layer. A name that LayerShown cannot answer
// for fails the script and counts as not done.
bool ScriptPlayer::_RepeatDone(const ScriptStep& repeat_)
{
    std::string error;
    const std::optional<bool> shown = script::LayerShown(repeat_.words[2], error);
    if (!shown)
        _Fail(repeat_, error);
    return shown.value_or(false);
}

// Looks from the outermost repeat inwards, so when an outer one is done the repeats inside it are
// dropped with it. With a repeat at 3 and its end at 7, play goes on at 8. The scheduled frame and
// time are cleared, or the next step would take them for its own.
bool ScriptPlayer::_LeaveFinishedRepeat()
{
    for (size_t i = 0; i < _repeats.size(); ++i)
        if (_RepeatDone(_script.steps[_repeats[i].index]))
        {
            // Whatever step of the pass was under way is dropped: what it waited for will not come.
            _index = _script.steps[_repeats[i].index].partner + 1;
            _repeats.resize(i);
            _started = false;
            _doneFrame = 0;
            _doneTime = 0;
            return true;
        }
    return false;
}

// Only records the failure and requests the quit; the caller must still return false so that
// Update does not go on.
void ScriptPlayer::_Fail(const ScriptStep& step_, const std::string& why_)
{
    _failure = _script.fileName + ":" + std::to_string(step_.line) + ": " + why_;
    std::fprintf(stderr, "%s\n", _failure.c_str());
    _ended = true;
    engine::Engine::Current().RequestQuit();
}

bool ScriptPlayer::_Run(const ScriptStep& step_)
{
    engine::Engine& engine = engine::Engine::Current();
    const auto& w = step_.words;
    std::string error;
    switch (step_.op)
    {
    case ScriptOp::IF_SHOWN:
        if (script::FindShown(w[0]) == nullptr)
            ++_index; // the caller steps past the next one
        return true;
    case ScriptOp::TAP:
    case ScriptOp::HOLD:
    case ScriptOp::DRAG:
        return _Pointer(step_);
    case ScriptOp::BACK:
    case ScriptOp::TYPE:
        // _Run comes here again each frame, so the zero test makes sure the input is sent only
        // once. Sent in frame 100, it is due in 101 and the step passes in 102.
        if (_doneFrame == 0)
        {
            if (step_.op == ScriptOp::BACK)
                engine.Script().Back(Frame() + 1);
            else
                engine.Script().Text(Frame() + 1, w[0]);
            _doneFrame = Frame() + 2;
        }
        break;
    case ScriptOp::WAIT:
        if (_doneFrame == 0)
            _doneFrame = Frame() + static_cast<uint64_t>(step_.number);
        break;
    case ScriptOp::WAIT_TIME:
        // Measured in game time, unlike the time-outs, which use Clock. It returns by itself
        // because the check after the switch knows only _doneFrame.
        if (_doneTime == 0)
            _doneTime = engine.GetTime().time() + step_.number;
        if (engine.GetTime().time() < _doneTime)
            return false;
        _doneTime = 0;
        return true;
    case ScriptOp::WAIT_SHOWN:
        return _Wait(step_, script::FindShown(w[0]) != nullptr, "\"" + w[0] + "\" to be shown");
    case ScriptOp::WAIT_HIDDEN:
        return _Wait(step_, script::FindShown(w[0]) == nullptr, "\"" + w[0] + "\" to go");
    case ScriptOp::WAIT_LAYER:
    {
        const std::optional<bool> shown = script::LayerShown(w[0], error);
        // A layer that cannot be looked up fails at once. A label or record that is not there is
        // waited for until the time-out, since it may still appear.
        if (!shown)
        {
            _Fail(step_, error);
            return false;
        }
        return _Wait(step_, *shown, "the layer " + w[0]);
    }
    case ScriptOp::WAIT_TEXT:
    {
        const std::optional<std::string> text = script::LabelText(w[0], error);
        return _Wait(step_, text && *text == w[1],
                     "\"" + w[0] + "\" to read \"" + w[1] + "\" (it reads " +
                         (text ? "\"" + *text + "\")" : "nothing: " + error + ")"));
    }
    case ScriptOp::WAIT_RECORD:
    {
        const std::optional<std::string> value = script::RecordValue(w[0], error);
        const bool matches = value && (w[1] == "*" ? !value->empty() : *value == w[1]);
        return _Wait(step_, matches,
                     "the record " + w[0] + " to be \"" + w[1] + "\" (it is " +
                         (value ? "\"" + *value + "\")" : "not there: " + error + ")"));
    }
    case ScriptOp::WAIT_QUIT:
        // Never done from here: the step passes in Finish when the game ends, or fails at its
        // time-out.
        return _Wait(step_, false, "the game to quit");
    case ScriptOp::SCREENSHOT:
        if (engine.GetBackend() == nullptr || !engine.GetBackend()->SaveScreenshot(w[0]))
        {
            _Fail(step_, "cannot write the screenshot " + w[0] + " (headless runs draw nothing)");
            return false;
        }
        return true;
    case ScriptOp::DUMP:
        std::fprintf(stdout, "%s", script::Dump(w.empty() ? "" : w[0]).c_str());
        std::fflush(stdout);
        return true;
    case ScriptOp::HOST:
        return _Host(step_);
    case ScriptOp::REPEAT:
        // If the layer is shown already, Update leaves the repeat before its first step, so no
        // pass is made.
        _repeats.push_back({_index, static_cast<int>(step_.number)});
        return true;
    case ScriptOp::END:
    {
        // Reached only while the layer is not shown (else the repeat was left already).
        Repeat& repeat = _repeats.back();
        // With N at 3 the count goes 2, 1, 0, and the third end fails the script. The failure
        // names the line of the repeat, not of the end.
        if (--repeat.passesLeft <= 0)
        {
            const ScriptStep& head = _script.steps[repeat.index];
            _Fail(head, "the layer " + head.words[2] + " was not shown after " + head.words[0] + " passes");
            return false;
        }
        _index = repeat.index; // the caller steps past it, to the pass's first step
        return true;
    }
    default:
        return _Check(step_);
    }
    if (Frame() < _doneFrame)
        return false;
    _doneFrame = 0;
    return true;
}

bool ScriptPlayer::_Pointer(const ScriptStep& step_)
{
    engine::Engine& engine = engine::Engine::Current();
    // The input is already scheduled; what is left is to let its frames go by.
    if (_doneFrame != 0)
    {
        if (Frame() < _doneFrame)
            return false;
        _doneFrame = 0;
        return true;
    }
    // A target not shown yet is waited for, as a player waits for a button to appear.
    std::string error;
    const std::optional<ScreenPoint> from = script::ScreenPointOf(step_.from, error);
    std::optional<ScreenPoint> to;
    if (from && step_.op == ScriptOp::DRAG)
        to = script::ScreenPointOf(step_.to, error);
    if (!from || (step_.op == ScriptOp::DRAG && !to))
    {
        if (Clock::now() > _deadline)
            _Fail(step_, error);
        _settledFrames = 0;
        return false;
    }
    // A player touches what has come to rest and lies on top: a popup still opening, a card still
    // flying or a button under the waiting overlay is waited for.
    const bool still = _settledFrames > 0 && from->x == _lastPoint.x && from->y == _lastPoint.y &&
                       (step_.from.path.empty() || script::TouchReaches(step_.from.path, *from));
    _lastPoint = *from;
    // The first look counts as 1 and each equal look adds one, so the input is scheduled on the
    // third frame in a row. A move, or something lying over the target, starts again at 1. For a
    // drag only the starting point has to come to rest.
    _settledFrames = still ? _settledFrames + 1 : 1;
    if (_settledFrames < SETTLED_FRAMES)
    {
        if (Clock::now() > _deadline)
            _Fail(step_, "\"" + step_.from.path + "\" did not come to rest where a touch reaches it");
        return false;
    }
    _settledFrames = 0;
    // The whole gesture is scheduled at once. Seen from frame 100, the press is at 101. A tap
    // releases at 102 and passes at 103; a hold of 0.5 seconds releases at 131; a drag of 12
    // frames moves from 102 to 113, the last move reaching the end point, and releases at 114.
    const uint64_t start = Frame() + 1;
    engine.Script().Press(start, from->x, from->y);
    uint64_t release = start + 1;
    if (step_.op == ScriptOp::HOLD)
        release =
            start + std::max<uint64_t>(1, static_cast<uint64_t>(std::ceil(step_.number * FRAMES_PER_SECOND)));
    else if (step_.op == ScriptOp::DRAG)
    {
        const auto frames = static_cast<uint64_t>(step_.number);
        for (uint64_t i = 1; i <= frames; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            engine.Script().Move(start + i, from->x + (to->x - from->x) * t, from->y + (to->y - from->y) * t);
        }
        release = start + frames + 1;
    }
    const ScreenPoint end = step_.op == ScriptOp::DRAG ? *to : *from;
    engine.Script().Release(release, end.x, end.y);
    // One more frame, so what the release set off has run before the next step looks.
    _doneFrame = release + 1;
    return false;
}

bool ScriptPlayer::_Wait(const ScriptStep& step_, bool done_, const std::string& what_)
{
    // Looked at before the deadline, so a condition that comes true in a late frame still passes.
    if (done_)
        return true;
    if (Clock::now() > _deadline)
        _Fail(step_, fmt::format("waited {:g} s for ", step_.timeout) + what_);
    return false;
}

// Decides on the first look and never waits, so a script has to put a wait step before a check of
// something that takes time.
bool ScriptPlayer::_Check(const ScriptStep& step_)
{
    const auto& w = step_.words;
    std::string error;
    switch (step_.op)
    {
    case ScriptOp::EXPECT_TEXT:
        if (const auto text = script::LabelText(w[0], error); !text)
            _Fail(step_, error);
        else if (*text != w[1])
            _Fail(step_, "\"" + w[0] + "\" reads \"" + *text + "\", expected \"" + w[1] + "\"");
        break;
    // Unlike in wait-record, "*" has no special meaning here and is compared as text.
    case ScriptOp::EXPECT_RECORD:
        if (const auto value = script::RecordValue(w[0], error); !value)
            _Fail(step_, error);
        else if (*value != w[1])
            _Fail(step_, "the record " + w[0] + " is \"" + *value + "\", expected \"" + w[1] + "\"");
        break;
    case ScriptOp::EXPECT_LAYER:
    {
        const bool wantShown = w.size() < 2 || w[1] == "shown";
        if (const auto shown = script::LayerShown(w[0], error); !shown)
            _Fail(step_, error);
        else if (*shown != wantShown)
            _Fail(step_, "the layer " + w[0] + " is " + (*shown ? "shown" : "hidden"));
        break;
    }
    case ScriptOp::EXPECT_QUEST:
    {
        std::string describe;
        const int id = static_cast<int>(step_.number);
        if (const auto state = script::QuestState(id, describe); !state)
            _Fail(step_, "there is no quest " + std::to_string(id));
        else if (*state != w[1])
            _Fail(step_, "the quest " + std::to_string(id) + " " + describe + " is " + *state +
                             ", expected " + w[1]);
        break;
    }
    case ScriptOp::EXPECT_WIRED:
        if (const auto unset = script::UnwiredHooks(); !unset.empty())
            _Fail(step_, "hooks left unset: " + Joined(unset));
        break;
    default:
        break;
    }
    return _failure.empty();
}

// Sends the words as one line and reads one line back; only the exact answer "ok" passes. The
// words are joined with single blanks and without their quotes, so the launcher cannot tell a
// quoted blank from a separator.
bool ScriptPlayer::_Host(const ScriptStep& step_)
{
    if (_host.out < 0 || _host.in < 0)
    {
        _Fail(step_, "host steps need a launcher (--script-host IN:OUT)");
        return false;
    }
    const std::string request = Joined(step_.words) + "\n";
    if (::write(_host.out, request.data(), request.size()) != static_cast<ssize_t>(request.size()))
    {
        _Fail(step_, "the launcher does not listen");
        return false;
    }
    // The game stands still while the launcher works: nothing else happens in the meantime.
    std::string answer;
    char c = 0;
    ssize_t got = 0;
    // Reading byte by byte takes nothing beyond the line's end, so later output stays for the next
    // host step. If got is not 1 afterwards, the input ended or failed before the line was
    // complete.
    while ((got = ::read(_host.in, &c, 1)) == 1 && c != '\n')
        answer += c;
    if (got != 1)
    {
        _Fail(step_, "the launcher went away");
        return false;
    }
    if (answer != "ok")
    {
        _Fail(step_, "the launcher answered: " + answer);
        return false;
    }
    return true;
}

} // namespace mf
