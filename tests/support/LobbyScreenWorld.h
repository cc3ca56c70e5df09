#pragma once
// A headless lobby for one menu's screens: the test world with the shipped tables, the UI templates,
// preferences in its own folder, the save pipeline and the local user, and a UI root at 1280x720
// holding the lobby's overlay layers. A test adds its templates, its managers and its screens through the
// hooks.

#include "engine/Engine.h"
#include "tests/support/GameWorld.h"
#include "toolkit/UIRoot.h"
#include "user/UserLocal.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace mf::test
{

class LobbyScreenWorld : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    virtual void RegisterTemplates(engine::Assets& assets_) { (void)assets_; }
    // Managers of the screens beyond the user's, started after the user and stopped after the layers.
    virtual void InitializeManagers() {}
    virtual void UnInitializeManagers() {}
    // Builds the screens under the UI root and registers them.
    virtual void BuildLayers(engine::Object& root_) = 0;

    void Frames(int count_);
    // A tap at a design position (centre origin, y up), run over a few frames.
    void TapDesign(float x_, float y_);
    // A tap on a world position below the UI root.
    void TapWorld(const engine::Vector3& world_);
    UserLocal& user();
    engine::Engine& engine();
    GameWorld& world() { return *_world; }
    // The text of the one-button message popup while it is open; empty otherwise.
    std::string OpenMessage() const;
    void CloseMessage();

private:
    std::unique_ptr<GameWorld> _world;
    toolkit::UIRoot* _root = nullptr;
};

} // namespace mf::test
