#pragma once
// The props the places are dressed with: driftwood, shells, starfish, grass, boulders, seaweed, coral,
// clouds, tide pools and cliffs, in the game's flat look (two tones, a highlight, a dark outline).
// Positions are the prop's foot on the ground; sizes are in pixels of the picture.

#include "Canvas.h"

namespace artgen
{

void DrawCloud(const Canvas& c_, double x_, double y_, double w_, const Rgba& body_, const Rgba& shade_);
void DrawDriftwood(const Canvas& c_, double x_, double y_, double length_, double tilt_);
void DrawShell(const Canvas& c_, double x_, double y_, double r_, const Rgba& fill_);
void DrawStarfish(const Canvas& c_, double x_, double y_, double r_, double turn_, const Rgba& fill_);
void DrawGrassTuft(const Canvas& c_, double x_, double y_, double h_, const Rgba& fill_);
void DrawBoulder(const Canvas& c_, double x_, double y_, double w_, double h_, const Rgba& fill_);
void DrawSeaweed(const Canvas& c_, double x_, double y_, double h_, const Rgba& fill_);
void DrawCoral(const Canvas& c_, double x_, double y_, double h_, const Rgba& fill_);
void DrawTidePool(const Canvas& c_, double x_, double y_, double rx_, double ry_, const Rgba& water_,
                  const Rgba& rim_);
// A cliff standing from the ground at the left (side_ 0) or right (side_ 1) edge, layered rock with
// a grass cap.
void DrawCliff(const Canvas& c_, double width_, double top_, double base_, double reach_, int side_,
               const Rgba& rock_);
// A cave's roof along the top edge, hanging in rounded drips.
void DrawCaveRoof(const Canvas& c_, double width_, double depth_, const Rgba& rock_);

} // namespace artgen
