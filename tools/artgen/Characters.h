#pragma once
// Portraits of the Keepers (the player's cards, one group per idea, three grades each) and of the
// Murk (the monsters). Keepers are round and warm with a round emblem of their job; the Murk are
// spiky, cool and face left. Both draw on a transparent square.

#include <cairo.h>

namespace artgen
{

constexpr int KEEPER_GROUP_COUNT = 16;
constexpr int MURK_COUNT = 14;
constexpr int MURK_FIRST_ID = 5001;

// group_ 1..KEEPER_GROUP_COUNT, grade_ 1..3.
void DrawKeeper(cairo_t* cr_, int size_, int group_, int grade_);
// index_ 0..MURK_COUNT-1.
void DrawMurk(cairo_t* cr_, int size_, int index_);

} // namespace artgen
