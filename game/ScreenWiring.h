#pragma once
// The game's screen hooks: what the data and server layers ask of the screen, answered by the UI
// layers, the lobby and the engine. Set once at start-up, before any scene runs.

#include "app/ScreenHooks.h"

namespace mf
{

ScreenHooks GameScreenHooks();
// Puts the game's hooks into ScreenHooks::instance().
void ConnectScreenHooks();

} // namespace mf
