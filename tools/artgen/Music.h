#pragma once
// The two music loops, written note by note into a looping synthesiser buffer.

#include "Synth.h"

namespace artgen
{

// Lengths are whole bars at their tempo, a whole number of samples per beat.
constexpr double LOBBY_SECONDS = 96 * 60.0 / 90.0;    // 24 bars at 90 beats a minute: 64 s
constexpr double BATTLE_SECONDS = 128 * 60.0 / 126.0; // 32 bars at 126 beats a minute: about 61 s

void ComposeLobby(Synth& synth_);
void ComposeBattle(Synth& synth_);

} // namespace artgen
