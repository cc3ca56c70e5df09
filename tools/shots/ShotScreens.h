#pragma once
// Every screen of the game as the shots tool opens it: the scene it lives in, the layers it shows
// and the set-up that brings it up from the scene's first state. The table is the list the
// every-screen test walks; a layer that a scene registers and no screen names is a missing screen.

#include "ui/UILayerType.h"

#include <functional>
#include <string>
#include <vector>

namespace mf::shots
{

class ShotWorld;

struct ShotScreen
{
    std::string name;  // the screenshot's file name, without ".png"
    std::string scene; // the scene loaded before the set-up
    std::vector<UILayerType> layers;
    std::function<void(ShotWorld&)> setup;
};

const std::vector<ShotScreen>& ShotScreens();
const ShotScreen* FindShotScreen(const std::string& name_);

} // namespace mf::shots
