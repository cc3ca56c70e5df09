#pragma once
// The game's scenes, as the scene flow and the UI's per-scene set-up name them. (No name
// description: the member TEST would clash with the test framework's macro.)

#include <cstdint>

namespace mf
{

enum class SceneType : int32_t
{
    LOGO = 0,
    TITLE = 1,
    LOBBY = 2,
    GAME = 3,
    LOADING = 4,
    TEST = 5,
    NONE = 6,
};

} // namespace mf
