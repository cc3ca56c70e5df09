#pragma once
// How long a test waits for an event that another process or thread brings (an answer of the real
// backend, a child's file) before it calls the wait hung. Never a measure of speed: long enough that
// no busy machine reaches it, so a test fails here only when the event never comes.

namespace mf::test
{

inline constexpr int ANSWER_DEADLINE_MS = 60'000;

// How many frames (or polls) a test runs while it waits for something the game does in its own time,
// with nothing on the wire: over five minutes of game time at 60 frames a second.
inline constexpr int FRAME_LIMIT = 20'000;

} // namespace mf::test
