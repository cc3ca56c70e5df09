#pragma once
// A headless lobby with the shop, buy popup and mail layers: the shipped tables, the UI templates,
// preferences in a fresh folder, the save pipeline, the local user and the shop, and a UI root at
// 1280x720 holding the lobby's overlay layers.

#include "engine/Engine.h"
#include "lobby/UILayerLobbyMail.h"
#include "lobby/UILayerLobbyShop.h"
#include "lobby/UILayerLobbyShopPopup.h"
#include "toolkit/UIRoot.h"
#include "user/UserLocal.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace mf::test
{

class LobbyShopTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void Frames(int count_);
    // A tap at a design position (centre origin, y up), run over a few frames.
    void TapDesign(float x_, float y_);
    // A tap on a world position below the UI root.
    void TapWorld(const engine::Vector3& world_);
    UserLocal& user();
    // The text of the one-button message popup while it is open; empty otherwise.
    std::string OpenMessage() const;
    void CloseMessage();

    UILayerLobbyShop* shopLayer = nullptr;
    UILayerLobbyShopPopup* popupLayer = nullptr;
    UILayerLobbyMail* mailLayer = nullptr;

private:
    std::filesystem::path _folder;
    std::unique_ptr<engine::Engine> _engine;
    toolkit::UIRoot* _root = nullptr;
};

} // namespace mf::test
