#pragma once
// Scripted input for headless runs and tests: pointer presses, releases and moves, the back key and
// typed text, each due in a given frame (frames count from 1, see Time::frameCount).

#include "engine/platform/InputState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

class InputScript
{
public:
    // Positions are screen pixels, origin top-left, as the back ends report them.
    void Press(uint64_t frame_, float x_, float y_);
    void Release(uint64_t frame_, float x_, float y_);
    void Move(uint64_t frame_, float x_, float y_);
    // A press in frame_ and its release in the frame after.
    void Tap(uint64_t frame_, float x_, float y_);
    void Back(uint64_t frame_);
    void Text(uint64_t frame_, std::string utf8_);

    // Applies the events due by frame_ (late ones too) after the back end's own events.
    void Apply(uint64_t frame_, InputState& input_);
    bool empty() const { return _events.empty(); }
    void Clear() { _events.clear(); }

private:
    enum class Kind : uint8_t
    {
        PRESS,
        RELEASE,
        MOVE,
        BACK,
        TEXT,
    };
    struct Event
    {
        uint64_t frame;
        Kind kind;
        float x, y;
        std::string text;
    };

    void _Add(Event event_);

    std::vector<Event> _events; // by frame, then in the order they were added
};

} // namespace engine
