#pragma once
// A headless lobby with the deck menu and its level-up popup: the shipped tables, the UI
// templates, preferences in a fresh folder, the save pipeline and the local user, and a UI root at
// 1280x720 holding the lobby's overlay layers.

#include "engine/Engine.h"
#include "lobby/UILayerLobbyDeck.h"
#include "lobby/UILayerLobbyDeckPopup.h"
#include "toolkit/UIRoot.h"
#include "user/UserLocal.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace mf::test
{

class LobbyDeckTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void Frames(int count_);
    // A tap on a world position below the UI root, run over a few frames.
    void TapWorld(const engine::Vector3& world_);
    UserLocal& user();
    UserCardInventory& inventory();
    // The text of the one-button message popup while it is open; empty otherwise.
    std::string OpenMessage() const;
    void CloseMessage();

    UILayerLobbyDeck* deckLayer = nullptr;
    UILayerLobbyDeckPopup* popupLayer = nullptr;

private:
    std::filesystem::path _folder;
    std::unique_ptr<engine::Engine> _engine;
    toolkit::UIRoot* _root = nullptr;
};

} // namespace mf::test
