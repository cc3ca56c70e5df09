#pragma once
// Turns SDL events into the frame's InputState: mouse or first finger as the primary pointer (in
// renderer pixels), Escape or the platform's back button as back, committed and composed IME text.

#include "engine/platform/InputState.h"

#include <cstdint>

union SDL_Event;

namespace engine
{

class SdlInput
{
public:
    // windowToPixels_ scales window coordinates to renderer pixels; touch arrives normalised and is
    // scaled by the pixel size. Returns false when the event asks the program to quit.
    bool Apply(const SDL_Event& event_, InputState& input_, float pixelWidth_, float pixelHeight_,
               float windowToPixels_);

private:
    void _Press(InputState& input_, float x_, float y_);
    void _Release(InputState& input_, float x_, float y_);

    int64_t _finger = 0;
    bool _fingerDown = false;
};

} // namespace engine
