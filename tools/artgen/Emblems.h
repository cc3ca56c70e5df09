#pragma once
// Small symbols shared by the atlas, the portraits and the item pictures, so a job, a currency or a
// stat looks the same everywhere. Each draws centred on (cx_, cy_) within a radius r_.

#include "Canvas.h"

#include <cstdint>

namespace artgen
{

enum class Job : uint8_t
{
    DEALER,
    HEALER,
    BUFFER,
};

// The palette every picture shares: warm Keepers, cool Murk, one dark ink for outlines.
namespace palette
{
inline const Rgba INK = Hex(0x2b2140);
inline const Rgba CREAM = Hex(0xfff4d6);
inline const Rgba CORAL = Hex(0xf07a5a);
inline const Rgba TEAL = Hex(0x3cb8a8);
inline const Rgba GOLD = Hex(0xf2b441);
inline const Rgba SEA = Hex(0x3a7bd5);
inline const Rgba LEAF = Hex(0x6cc46a);
inline const Rgba VIOLET = Hex(0x6a4c9c);
inline const Rgba INKBLUE = Hex(0x27305e);
} // namespace palette

// Job emblems differ by shape as well as colour: a blade for dealers, a cross in a drop for healers,
// rising chevrons for buffers.
void DrawJobEmblem(const Canvas& c_, double cx_, double cy_, double r_, Job job_);

void DrawCoin(const Canvas& c_, double cx_, double cy_, double r_);
void DrawGem(const Canvas& c_, double cx_, double cy_, double r_);
void DrawHeart(const Canvas& c_, double cx_, double cy_, double r_, const Rgba& fill_);
void DrawSword(const Canvas& c_, double cx_, double cy_, double r_, const Rgba& blade_);
void DrawStar(const Canvas& c_, double cx_, double cy_, double r_, const Rgba& fill_, int points_ = 5);
void DrawWing(const Canvas& c_, double cx_, double cy_, double r_, const Rgba& fill_);
void DrawBoot(const Canvas& c_, double cx_, double cy_, double r_, const Rgba& fill_);
void DrawCardBack(const Canvas& c_, double cx_, double cy_, double r_, const Rgba& fill_);
void DrawPiece(const Canvas& c_, double cx_, double cy_, double r_, const Rgba& fill_);
void DrawGiftBox(const Canvas& c_, double cx_, double cy_, double r_, const Rgba& box_, const Rgba& ribbon_);
void DrawCash(const Canvas& c_, double cx_, double cy_, double r_);
void DrawArrowHead(const Canvas& c_, double cx_, double cy_, double r_, const Rgba& fill_);
void DrawStarPath(cairo_t* cr_, double cx_, double cy_, double outer_, double inner_, int points_);

} // namespace artgen
