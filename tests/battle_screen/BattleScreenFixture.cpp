/*
 * Runs a complete battle scene without a window and plays it through a scripted pointer. SetUp
 * starts the world with the extended tables, then StartScene picks the stage, builds the scene and
 * runs to the first player turn. After that, time moves only when a helper steps frames: taps and
 * drags are written into the input script for coming frames, and the stepping plays them. TearDown
 * goes the other way and removes the scene before the world it lives in.
 */
#include "BattleScreenFixture.h"

#include "app/SoundManager.h"
#include "tables/CharacterCardTable.h"

namespace mf::test
{

namespace
{
// Extends the tables of the rules' tests by editing their text, so both suites share the same
// stages, cards and monsters.
std::map<std::string, std::string> ScreenTableFiles()
{
    std::map<std::string, std::string> files = BattleTableFiles();
    const std::string info = files["TableInfo"];
    // Cuts the text at its last closing bracket, which must be the end of the entry list, and adds
    // the new entry together with the closing characters lost in the cut. The leading comma needs
    // at least one entry before it.
    files["TableInfo"] = info.substr(0, info.rfind(']')) + R"(,{"TableType":"RESOURCE","Path":"Resource"}]})";
    files["Resource"] = R"({"Infos":[
        {"ID":20001,"Path":"Prefabs/UI/BlockLayer"},{"ID":20002,"Path":"Prefabs/UI/MessagePopupLayer"},
        {"ID":20003,"Path":"Prefabs/UI/WaitingLayer"},{"ID":20004,"Path":"Prefabs/UI/ScreenFader"}]})";
    // A reference, so the assignment below changes the table inside the map.
    std::string& strings = files["String"];
    // Captions need a different text in English and Korean, since the language test fails for a
    // caption that reads the same in both.
    strings = strings.substr(0, strings.rfind(']')) + R"(,
        {"ID":908001,"Kor":"M","Eng":"Not enough MP","Jpn":"M","Esp":"M"},
        {"ID":908032,"Kor":"L","Eng":"Go to the lobby?","Jpn":"L","Esp":"L"},
        {"ID":901001,"Kor":"W","Eng":"Waves left","Jpn":"W","Esp":"W"},
        {"ID":901002,"Kor":"T","Eng":"Turn","Jpn":"T","Esp":"T"},
        {"ID":900102,"Kor":"k-deck","Eng":"Deck","Jpn":"j-deck","Esp":"s-deck"},
        {"ID":900104,"Kor":"k-ranking","Eng":"Ranking","Jpn":"j-ranking","Esp":"s-ranking"},
        {"ID":901003,"Kor":"k-end","Eng":"End Turn","Jpn":"j-end","Esp":"s-end"},
        {"ID":901015,"Kor":"k-turns","Eng":"Turns","Jpn":"j-turns","Esp":"s-turns"},
        {"ID":901016,"Kor":"k-reached","Eng":"Wave reached","Jpn":"j-reached","Esp":"s-reached"},
        {"ID":901004,"Kor":"k-x1","Eng":"x1","Jpn":"j-x1","Esp":"s-x1"},
        {"ID":901005,"Kor":"k-x2","Eng":"x2","Jpn":"j-x2","Esp":"s-x2"},
        {"ID":901006,"Kor":"k-flip","Eng":"Flip","Jpn":"j-flip","Esp":"s-flip"},
        {"ID":901007,"Kor":"k-faces","Eng":"Faces","Jpn":"j-faces","Esp":"s-faces"},
        {"ID":901008,"Kor":"k-lobby","Eng":"Lobby","Jpn":"j-lobby","Esp":"s-lobby"},
        {"ID":901009,"Kor":"k-all","Eng":"Merge All","Jpn":"j-all","Esp":"s-all"},
        {"ID":901010,"Kor":"k-keepers","Eng":"Keepers","Jpn":"j-keepers","Esp":"s-keepers"},
        {"ID":901011,"Kor":"k-murk","Eng":"Murk","Jpn":"j-murk","Esp":"s-murk"},
        {"ID":901012,"Kor":"k-mp","Eng":"MP","Jpn":"j-mp","Esp":"s-mp"},
        {"ID":901013,"Kor":"k-deck","Eng":"Your Deck","Jpn":"j-deck","Esp":"s-deck"},
        {"ID":901014,"Kor":"k-close","Eng":"Tap to close","Jpn":"j-close","Esp":"s-close"},
        {"ID":902001,"Kor":"k-win","Eng":"Victory","Jpn":"j-win","Esp":"s-win"},
        {"ID":902002,"Kor":"k-lose","Eng":"Defeat","Jpn":"j-lose","Esp":"s-lose"},
        {"ID":902003,"Kor":"k-dealt {0}","Eng":"Dealt {0}","Jpn":"j-dealt {0}","Esp":"s-dealt {0}"},
        {"ID":908043,"Kor":"k-tap","Eng":"Tap to continue","Jpn":"j-tap","Esp":"s-tap"}]})";
    return files;
}
} // namespace

void BattleScreenTest::SetUp()
{
    WorldOptions options;
    options.tables = WorldTables::FilesBelowTableDatas(ScreenTableFiles());
    options.managers = {ManagerStep::RESOURCE, ManagerStep::UI_TEMPLATES, ManagerStep::TABLE, ManagerStep::UI,
                        ManagerStep::OBJECT_POOLS};
    // Thirty frames make one second of battle, whatever the speed of the machine.
    options.frameSeconds = 1.0 / 30.0;
    _world = std::make_unique<GameWorld>(std::move(options));
    _world->Start();
    // A fixed seed makes shuffles repeat from run to run. It is set before the player and the
    // battle draw any random numbers.
    engine::Random::Seed(7);
    player.Build();
    GameManager::instance().SetPlayer(&player);
}

void BattleScreenTest::TearDown()
{
    // Still null when a test never started a scene or the start failed early.
    if (_scene != nullptr)
        engine::Object::Destroy(&_scene->GetObject());
    // Gives the world one frame with the scene's object destroyed before the rest is taken down.
    _world->Frame();
    // The start stage is static and would otherwise reach into the next test.
    GameScene::SetStartStage(std::nullopt);
    // The scene's sounds play through the sound manager even though this world never starts it.
    SoundManager::instance().UnInitialize();
    _world.reset();
}

void BattleScreenTest::StartScene(int worldMapID_)
{
    // Has to be set before Build, which takes no stage of its own.
    GameScene::SetStartStage(worldMapID_);
    _scene = GameScene::Build();
    ASSERT_NE(_scene, nullptr);
    // Five frames are the limit for the scene to start. A failed ASSERT leaves only this helper,
    // not the test that called it.
    ASSERT_TRUE(StepUntil([&] { return _scene->isStarted(); }, 5));
    ASSERT_TRUE(WaitPlayerTurn());
}

void BattleScreenTest::Frames(int count_)
{
    _world->Frames(count_);
}

// The default limit of 3000 frames is 100 s of battle time at 30 frames a second. False means that
// the limit came first.
bool BattleScreenTest::StepUntil(const std::function<bool()>& predicate_, int maxFrames_)
{
    return _world->StepUntil(predicate_, maxFrames_);
}

// Steps whole frames, so it can run past the asked time by up to one frame.
void BattleScreenTest::StepSeconds(double seconds_)
{
    const double end = engine().GetTime().time() + seconds_;
    while (engine().GetTime().time() < end)
        _world->Frame();
}

// The phase alone is not enough: it begins before the cards are dealt and before the layer accepts
// input.
bool BattleScreenTest::WaitPlayerTurn()
{
    return StepUntil(
        [&]
        {
            return IsPhase(TurnLogicStateType::PLAYER_TURN) && cardBoard().IsCompleteRegisterAndMerge() &&
                   !scene().gameUILayer()->isBlocked();
        });
}

void BattleScreenTest::Drag(const engine::Vector3& from_, const engine::Vector3& to_)
{
    // The UI root shows the design at scale 1 headless: a world point is a design point.
    auto screen = [](const engine::Vector3& world_)
    {
        // World points count from the centre with y upwards, the pointer from the top left with y
        // downwards: (100, 50) becomes (740, 310).
        return toolkit::Vector2{640 + world_.x, 360 - world_.y};
    };
    const toolkit::Vector2 a = screen(from_);
    const toolkit::Vector2 b = screen(to_);
    uint64_t frame = engine().GetTime().frameCount() + 1;
    engine::InputScript& script = engine().Script();
    script.Press(frame, a.x, a.y);
    constexpr int STEPS = 6;
    for (int i = 1; i <= STEPS; ++i)
    {
        // Runs from 1/6 to 1, so the last move lies exactly on the target before the release.
        const float t = static_cast<float>(i) / STEPS;
        script.Move(frame + static_cast<uint64_t>(i), a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    }
    script.Release(frame + STEPS + 1, b.x, b.y);
    // The release comes seven frames after the press, which itself waits for the next frame. Nine
    // frames therefore cover all of it and leave one for the result.
    Frames(STEPS + 3);
}

void BattleScreenTest::Tap(const engine::Vector3& at_)
{
    engine().Script().Tap(engine().GetTime().frameCount() + 1, 640 + at_.x, 360 - at_.y);
    Frames(4);
}

// For tests that step the frames themselves and must see what happens from the very first one; Tap
// would run four frames unseen.
void BattleScreenTest::ScheduleTap(const engine::Vector3& at_)
{
    engine().Script().Tap(engine().GetTime().frameCount() + 1, 640 + at_.x, 360 - at_.y);
}

void BattleScreenTest::Deal(const std::vector<int>& cardIDs_)
{
    // Relies on RestoreCard taking the card out of this list; otherwise the loop would not end.
    while (!cardBoard().useCardViewList().empty())
        cardBoard().RestoreCard(*cardBoard().useCardViewList().back());
    std::vector<CardData*> cards;
    for (int id : cardIDs_)
        cards.push_back(player.Card(id));
    cardBoard().RegisterCard(cards);
    ASSERT_TRUE(StepUntil([&] { return cardBoard().IsCompleteRegisterAndMerge(); }));
}

std::vector<int> BattleScreenTest::HandIDs() const
{
    std::vector<int> ids;
    // The accessor is not const, hence the cast; the list is only read here.
    for (const CardView* card : const_cast<BattleScreenTest*>(this)->cardBoard().useCardViewList())
        ids.push_back(card->currentCardData()->cardInfo()->id());
    return ids;
}

} // namespace mf::test
