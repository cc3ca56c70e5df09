/*
 * Queues input events by frame and writes them into an InputState when their frame comes. The
 * adding methods go through _Add, which keeps the queue sorted, so Apply can take due events from
 * the front and then erase them. Each event therefore takes effect once.
 */
#include "engine/core/InputScript.h"

#include <algorithm>

namespace engine
{

void InputScript::Press(uint64_t frame_, float x_, float y_)
{
    _Add({frame_, Kind::PRESS, x_, y_, {}});
}

void InputScript::Release(uint64_t frame_, float x_, float y_)
{
    _Add({frame_, Kind::RELEASE, x_, y_, {}});
}

void InputScript::Move(uint64_t frame_, float x_, float y_)
{
    _Add({frame_, Kind::MOVE, x_, y_, {}});
}

void InputScript::Tap(uint64_t frame_, float x_, float y_)
{
    Press(frame_, x_, y_);
    // The release waits a frame so that, with Apply run every frame, the pointer is seen held down
    // in between. A tap at frame 7 is released at 8.
    Release(frame_ + 1, x_, y_);
}

void InputScript::Back(uint64_t frame_)
{
    _Add({frame_, Kind::BACK, 0, 0, {}});
}

void InputScript::Text(uint64_t frame_, std::string utf8_)
{
    _Add({frame_, Kind::TEXT, 0, 0, std::move(utf8_)});
}

// upper_bound finds the place after events of the same frame, which keeps their order of adding.
// With frames 3, 5 and 5 queued, another 5 goes last and a 4 goes to index 1.
void InputScript::_Add(Event event_)
{
    const auto at = std::upper_bound(_events.begin(), _events.end(), event_.frame,
                                     [](uint64_t frame_, const Event& e_) { return frame_ < e_.frame; });
    _events.insert(at, std::move(event_));
}

// Handles the leading events up to frame_: with events at 4, 6 and 9, Apply(6) takes two and
// leaves the last. The pressed, released and back flags are only set here, never cleared.
void InputScript::Apply(uint64_t frame_, InputState& input_)
{
    size_t applied = 0;
    for (; applied < _events.size() && _events[applied].frame <= frame_; ++applied)
    {
        Event& event = _events[applied];
        switch (event.kind)
        {
        case Kind::PRESS:
            input_.pointerX = event.x;
            input_.pointerY = event.y;
            input_.pointerDown = true;
            input_.pointerPressed = true;
            break;
        case Kind::RELEASE:
            input_.pointerX = event.x;
            input_.pointerY = event.y;
            input_.pointerDown = false;
            input_.pointerReleased = true;
            break;
        case Kind::MOVE:
            input_.pointerX = event.x;
            input_.pointerY = event.y;
            break;
        case Kind::BACK:
            input_.backPressed = true;
            break;
        case Kind::TEXT:
            input_.textInput.push_back(std::move(event.text));
            break;
        }
    }
    _events.erase(_events.begin(), _events.begin() + static_cast<std::ptrdiff_t>(applied));
}

} // namespace engine
