#pragma once
// What the player did in one frame: the primary pointer, the back key and typed text.

#include <string>
#include <vector>

namespace engine
{

struct InputState
{
    // Pointer in screen pixels, origin top-left.
    float pointerX = 0, pointerY = 0;
    bool pointerDown = false;           // held now
    bool pointerPressed = false;        // went down this frame
    bool pointerReleased = false;       // went up this frame
    bool backPressed = false;           // Escape, the platform's back button
    std::string digitsPressed;          // digit keys that went down this frame, as '0' to '9'
    std::vector<std::string> textInput; // committed UTF-8 text this frame
    std::string composition;            // IME text being composed, empty when none

    // Clears the per-frame edges; the held state stays.
    void BeginFrame()
    {
        pointerPressed = pointerReleased = backPressed = false;
        digitsPressed.clear();
        textInput.clear();
    }
};

} // namespace engine
