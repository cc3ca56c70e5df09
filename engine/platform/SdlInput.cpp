/*
 * Applies one SDL event at a time to the caller's InputState. Mouse and touch share a single
 * pointer through _Press and _Release, and _finger and _fingerDown carry over between calls to
 * decide which of them drives it. While a finger is down, mouse events are dropped.
 */
#include "engine/platform/SdlInput.h"

#include <SDL.h>

namespace engine
{

// pointerDown lasts until _Release, while pointerPressed records that a press happened. A quick
// tap handled in one pump thus leaves pressed and released both true and pointerDown false.
void SdlInput::_Press(InputState& input_, float x_, float y_)
{
    input_.pointerX = x_;
    input_.pointerY = y_;
    input_.pointerDown = true;
    input_.pointerPressed = true;
}

void SdlInput::_Release(InputState& input_, float x_, float y_)
{
    input_.pointerX = x_;
    input_.pointerY = y_;
    input_.pointerDown = false;
    input_.pointerReleased = true;
}

bool SdlInput::Apply(const SDL_Event& event_, InputState& input_, float pixelWidth_, float pixelHeight_,
                     float windowToPixels_)
{
    switch (event_.type)
    {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        return event_.window.event != SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN:
        // Repeats are skipped, so holding a key counts once. The digit key codes are consecutive,
        // so SDLK_7 - SDLK_0 = 7 gives '7'.
        if (event_.key.repeat == 0 &&
            (event_.key.keysym.sym == SDLK_ESCAPE || event_.key.keysym.sym == SDLK_AC_BACK))
            input_.backPressed = true;
        else if (event_.key.repeat == 0 && event_.key.keysym.sym >= SDLK_0 && event_.key.keysym.sym <= SDLK_9)
            input_.digitsPressed.push_back(static_cast<char>('0' + (event_.key.keysym.sym - SDLK_0)));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL repeats touches as mouse events; the finger events below already handle those.
        if (event_.button.which == SDL_TOUCH_MOUSEID || event_.button.button != SDL_BUTTON_LEFT ||
            _fingerDown)
            return true;
        // With a factor of 2, a click at window x 400 lands at pixel 800.
        if (event_.type == SDL_MOUSEBUTTONDOWN)
            _Press(input_, event_.button.x * windowToPixels_, event_.button.y * windowToPixels_);
        else
            _Release(input_, event_.button.x * windowToPixels_, event_.button.y * windowToPixels_);
        return true;
    case SDL_MOUSEMOTION:
        if (event_.motion.which != SDL_TOUCH_MOUSEID && !_fingerDown)
        {
            input_.pointerX = event_.motion.x * windowToPixels_;
            input_.pointerY = event_.motion.y * windowToPixels_;
        }
        return true;
    case SDL_FINGERDOWN:
        // The first finger is the pointer until it lifts; other fingers are ignored.
        if (!_fingerDown)
        {
            _finger = event_.tfinger.fingerId;
            _fingerDown = true;
            // Finger positions run from 0 to 1 across the window, so x 0.5 at 1280 pixels gives
            // 640.
            _Press(input_, event_.tfinger.x * pixelWidth_, event_.tfinger.y * pixelHeight_);
        }
        return true;
    case SDL_FINGERMOTION:
        if (_fingerDown && event_.tfinger.fingerId == _finger)
        {
            input_.pointerX = event_.tfinger.x * pixelWidth_;
            input_.pointerY = event_.tfinger.y * pixelHeight_;
        }
        return true;
    case SDL_FINGERUP:
        // Another finger lifting does not release the pointer.
        if (_fingerDown && event_.tfinger.fingerId == _finger)
        {
            _fingerDown = false;
            _Release(input_, event_.tfinger.x * pixelWidth_, event_.tfinger.y * pixelHeight_);
        }
        return true;
    case SDL_TEXTINPUT:
        // Committed text replaces the composition, so that is cleared. Several commits in one
        // frame stay separate entries in order.
        input_.textInput.emplace_back(event_.text.text);
        input_.composition.clear();
        return true;
    case SDL_TEXTEDITING:
        input_.composition = event_.edit.text;
        return true;
    case SDL_TEXTEDITING_EXT:
        // Long compositions arrive in an allocated buffer that the receiver frees.
        input_.composition = event_.editExt.text != nullptr ? event_.editExt.text : "";
        // Must follow the copy above; SDL_free accepts null.
        SDL_free(event_.editExt.text);
        return true;
    default:
        return true;
    }
}

} // namespace engine
