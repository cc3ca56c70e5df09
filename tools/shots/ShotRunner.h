#pragma once
// One screen brought up in one language in a shot world, then looked at: the errors logged on the
// way, the layers it should show, the labels and the frame (ShotChecks). Optionally written as PNG.

#include "ShotScreens.h"

#include <string>
#include <string_view>
#include <vector>

namespace mf::shots
{

class ShotWorld;

// The four languages the game ships, in the order the options list them.
const std::vector<std::string>& ShotLanguages();

// Every finding, each naming the screen, the language and the size; empty when the screen is fine.
// A non-empty pngPath_ also writes the frame there.
std::vector<std::string> RunScreen(ShotWorld& world_, const ShotScreen& screen_, std::string_view language_,
                                   const std::string& pngPath_ = {});

// The layers the scene registers that no screen of the table names; run with the scene current.
std::vector<std::string> UnlistedLayers(const std::string& sceneName_);

} // namespace mf::shots
