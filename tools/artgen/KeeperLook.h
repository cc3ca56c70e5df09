#pragma once
// What tells one Keeper group from another, shared by the figure and its gear.

#include "Canvas.h"
#include "Emblems.h"

#include <cstdint>
#include <functional>

namespace artgen
{

enum class Hat : uint8_t
{
    HELMET,
    SHELL,
    FEATHER_CAP,
    KELP_HOOD,
    LANTERN,
    CREST,
    POINTY_HOOD,
    WIZARD,
    BELL,
    TIARA,
    CAPTAIN,
    BANDANA,
    ANCHOR_HELM,
    ANTENNAE,
    CLOUD,
    BEACON,
};

enum class Held : uint8_t
{
    SWORD,
    SHELL_CUP,
    BOW,
    SHIELD,
    LANCE,
    RAPIER,
    DAGGER,
    STAFF,
    BELL,
    BRANCH,
    DRUM,
    HARPOON,
    ANCHOR,
    SPARK,
    ORB,
    LAMP,
};

struct KeeperLook
{
    uint32_t body;
    uint32_t accent;
    Hat hat;
    Held held;
    Job job;
    double squash; // body width over height: guards are wide, rogues slim
};

void KeeperOutlined(const Canvas& c_, double line_, const Rgba& fill_,
                    const std::function<void(cairo_t*)>& path_);
// What the Keeper holds, at its right hand.
void DrawKeeperHeld(const Canvas& c_, double s_, const KeeperLook& look_);
// The headgear, the main part of the silhouette, from the top of the head (headTop_) up.
void DrawKeeperHat(const Canvas& c_, double s_, const KeeperLook& look_, double headTop_);

} // namespace artgen
