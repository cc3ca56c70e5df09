#pragma once
// A headless lobby for the battle menus: the test world with the shipped tables (a test may replace
// single files), the UI templates with the overlay layers, a UI root at 1280x720, preferences in its
// own folder, the save pipeline, the local user, the sound and the quests, on a UTC clock the test
// moves. The battle start
// check sees the local user's deck and shows its message in the lobby's popup, as the lobby does.

#include "battle/BattleLocalUser.h"
#include "engine/Engine.h"
#include "engine/audio/NullAudioDevice.h"
#include "tests/support/GameWorld.h"
#include "toolkit/UIRoot.h"
#include "user/UserLocal.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace mf::test
{

class LobbyBattleWorld : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Table files to use instead of the shipped ones, by path ("TableDatas/WorldMap").
    virtual std::map<std::string, std::string> ReplacedTables() const { return {}; }

    engine::Engine& engine();
    engine::FakeUtcClock& clock();
    GameWorld& world() { return *_world; }
    toolkit::UIRoot& root() { return *_root; }
    UserLocal& user();

    // The battle start check on the local user's deck, its message in the lobby's popup.
    void ConnectGame();
    // One frame with the root's ticks: the quests, then the save pipeline.
    void Frame();
    void Frames(int count_);
    // Frames until the save pipeline is idle with an empty queue.
    void Pump();
    // A tap on the centre of an object, run over a few frames.
    void TapAt(const engine::Object& object_);
    // Whether the sound of that id was played since the last ClearSounds.
    bool PlayedSound(int soundID_);
    void ClearSounds();
    // Equips exactly the first count_ card groups of the inventory.
    void EquipGroups(int count_);
    // The one-button popup's message while it is open, else empty.
    std::string OpenPopupMessage() const;

private:
    engine::NullAudioDevice& _Audio();

    std::unique_ptr<GameWorld> _world;
    toolkit::UIRoot* _root = nullptr;
    BattleLocalUser _player;
};

} // namespace mf::test
