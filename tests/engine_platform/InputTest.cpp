/*
 * Feeds hand-built SDL events to the input mapper and checks the InputState it fills.
 * MouseButton(), Finger() and Key() zero an event and set just the fields a test needs, and the
 * fixture's Apply() passes it on with a fixed output size and scale. The state gathers over
 * several Apply() calls until BeginFrame() starts the next frame, so the tests call that between
 * steps. The last test goes through an offscreen backend and SDL's own event queue instead.
 */
#include "engine/platform/Backend.h"
#include "engine/platform/SdlInput.h"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>

namespace
{

SDL_Event MouseButton(Uint32 type_, int x_, int y_, Uint32 which_ = 0, Uint8 button_ = SDL_BUTTON_LEFT)
{
    SDL_Event event{};
    event.type = type_;
    event.button.x = x_;
    event.button.y = y_;
    event.button.which = which_;
    event.button.button = button_;
    return event;
}

SDL_Event Finger(Uint32 type_, SDL_FingerID id_, float x_, float y_)
{
    SDL_Event event{};
    event.type = type_;
    event.tfinger.fingerId = id_;
    event.tfinger.x = x_;
    event.tfinger.y = y_;
    return event;
}

SDL_Event Key(SDL_Keycode sym_, Uint8 repeat_ = 0)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym_;
    event.key.repeat = repeat_;
    return event;
}

class InputTest : public testing::Test
{
protected:
    // Mouse positions are multiplied by the last argument, so x 100 becomes 200. Finger positions
    // come as fractions of the window and are multiplied by the size instead: 0.5 of 1280 is 640.
    // The result is false once an event asks the program to end.
    bool Apply(const SDL_Event& event_) { return _mapper.Apply(event_, _input, 1280.0f, 720.0f, 2.0f); }

    engine::SdlInput _mapper;
    engine::InputState _input;
};

TEST_F(InputTest, MouseIsThePointerInRendererPixels)
{
    Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    EXPECT_TRUE(_input.pointerPressed && _input.pointerDown);
    EXPECT_FLOAT_EQ(_input.pointerX, 200.0f); // window points times 2
    EXPECT_FLOAT_EQ(_input.pointerY, 100.0f);
    Apply(MouseButton(SDL_MOUSEBUTTONUP, 110, 60));
    // Down and up in one frame: both edges are seen and the button is up again.
    EXPECT_TRUE(_input.pointerPressed && _input.pointerReleased);
    EXPECT_FALSE(_input.pointerDown);

    // Clears the press and release edges, so the check below sees a new press if the right button
    // causes one.
    _input.BeginFrame();
    Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(_input.pointerPressed);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 30;
    motion.motion.y = 40;
    Apply(motion);
    EXPECT_FLOAT_EQ(_input.pointerX, 60.0f);
}

TEST_F(InputTest, TheFirstFingerIsThePointerAndTouchMiceAreIgnored)
{
    Apply(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)); // SDL's copy of the touch
    EXPECT_TRUE(_input.pointerPressed && _input.pointerDown);
    EXPECT_FLOAT_EQ(_input.pointerX, 640.0f);
    EXPECT_FLOAT_EQ(_input.pointerY, 180.0f);

    // The edges are cleared here, but pointerDown has to stay true because finger 7 still rests on
    // the screen.
    _input.BeginFrame();
    Apply(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)); // a second finger
    Apply(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    Apply(Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
    EXPECT_FALSE(_input.pointerPressed || _input.pointerReleased);
    EXPECT_TRUE(_input.pointerDown);
    EXPECT_FLOAT_EQ(_input.pointerX, 320.0f);

    // Finger 7 owns the pointer, so its lift counts as the release, unlike that of finger 8 above.
    Apply(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    EXPECT_TRUE(_input.pointerReleased);
    EXPECT_FALSE(_input.pointerDown);
}

TEST_F(InputTest, BackKeysAndQuit)
{
    struct Case
    {
        SDL_Event event;
        bool back;
        bool keepsRunning;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // A held Escape arrives again with a nonzero repeat and must not go back a second time. Going
    // back keeps the program running, while SDL_QUIT and a closed window both end it without
    // counting as back.
    const Case cases[] = {
        {Key(SDLK_ESCAPE), true, true},
        {Key(SDLK_AC_BACK), true, true},
        {Key(SDLK_ESCAPE, 1), false, true},
        {Key(SDLK_a), false, true},
        {quit, false, false},
        {close, false, false},
    };
    for (const Case& c : cases)
    {
        _input.BeginFrame();
        EXPECT_EQ(Apply(c.event), c.keepsRunning);
        EXPECT_EQ(_input.backPressed, c.back);
    }
}

TEST_F(InputTest, ImeTextIsComposedThenCommitted)
{
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    std::strcpy(editing.edit.text, "ㅎ");
    Apply(editing);
    EXPECT_EQ(_input.composition, "ㅎ");

    // Long compositions come in a buffer the receiver frees (the leak checker sees a miss).
    SDL_Event longEditing{};
    longEditing.type = SDL_TEXTEDITING_EXT;
    // Allocated with SDL's own allocator, so that the receiver can release it with SDL_free().
    longEditing.editExt.text = SDL_strdup("한글 입력이 아주 길어져서 보통 크기를 넘는 조합 중인 글자들");
    Apply(longEditing);
    EXPECT_EQ(_input.composition, "한글 입력이 아주 길어져서 보통 크기를 넘는 조합 중인 글자들");

    // Each commit adds its own entry to textInput, so two in one frame are both kept, in order. A
    // commit also ends the composition, which has to be empty afterwards.
    SDL_Event committed{};
    committed.type = SDL_TEXTINPUT;
    std::strcpy(committed.text.text, "한");
    Apply(committed);
    std::strcpy(committed.text.text, "글");
    Apply(committed);
    ASSERT_EQ(_input.textInput.size(), 2u);
    EXPECT_EQ(_input.textInput[0] + _input.textInput[1], "한글");
    EXPECT_TRUE(_input.composition.empty());
}

} // namespace

namespace
{

TEST(OffscreenEventsTest, PumpEventsReadsTheQueueAndStopsOnceQuitWasAsked)
{
    engine::BackendSettings settings;
    settings.kind = engine::BackendKind::OFFSCREEN;
    settings.width = 320;
    settings.height = 180;
    settings.resourceDir = MF_TEST_RESOURCE_DIR;
    settings.sound = false;
    auto backend = engine::CreateBackend(settings);
    ASSERT_NE(backend, nullptr);
    engine::InputState input;
    EXPECT_TRUE(backend->PumpEvents(input));

    SDL_Event key = Key(SDLK_ESCAPE);
    // SDL_PushEvent() copies the event and returns 1 when it was queued, so a dropped event fails
    // here and not in the pump check below.
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    EXPECT_TRUE(backend->PumpEvents(input));
    EXPECT_TRUE(input.backPressed);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(backend->PumpEvents(input));
    // No second quit event was pushed: the answer stays false because the backend remembers the
    // first one.
    EXPECT_FALSE(backend->PumpEvents(input));
}

} // namespace
