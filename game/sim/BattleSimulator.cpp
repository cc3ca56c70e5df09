/*
 * Runs complete battles by stepping an engine frame by frame while a step function acts as the
 * player. Initialize loads the tables, builds the engine and starts the managers; SetDeck fills
 * the player's inventory, which stays in place for the battles that follow; PlayBattle builds a
 * scene, drives it to a result or a stop, and reads the outcome before destroying it. The managers
 * are shared through their instances, so two initialized simulators would overwrite each other's
 * state, and UnInitialize of one would tear down the other's tables.
 */
#include "game/sim/BattleSimulator.h"

#include "app/FxManager.h"
#include "app/LogFile.h"
#include "app/ObjectPoolManager.h"
#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "battle/AvatarManager.h"
#include "battle/AvatarUnit.h"
#include "battle/BuffData.h"
#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "battle/FomulaData.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/MoveSearchData.h"
#include "battle/TileSearcher.h"
#include "battle/TurnLogic.h"
#include "battle/replay/BattleStateHash.h"
#include "battle/view/GameScene.h"
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/sim/SimPolicy.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/TableManager.h"
#include "tables/TextSource.h"
#include "tables/WorldMapTables.h"
#include "toolkit/UIInput.h"
#include "ui/UIManager.h"
#include "ui/UITemplates.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>

namespace mf
{

namespace
{

// Game time a scene may take to start, and its tutorial to be paged through, before the battle
// counts as broken.
constexpr double START_SECONDS = 25.0;

// The SplitMix64 step, in unsigned arithmetic that wraps at 64 bits. Each operation can be undone,
// so two different inputs never give the same output, while inputs that differ by one bit end far
// apart.
std::uint64_t Mix(std::uint64_t value_)
{
    value_ += 0x9e3779b97f4a7c15ULL;
    value_ = (value_ ^ (value_ >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value_ = (value_ ^ (value_ >> 27)) * 0x94d049bb133111ebULL;
    return value_ ^ (value_ >> 31);
}

// Accepts the text only when the number uses all of it: "12" and "-3" pass, while "", "+3", " 3",
// "12x" and a number too large for an int fail.
bool ParseInt(std::string_view text_, int& value_)
{
    const char* end = text_.data() + text_.size();
    const auto [ptr, ec] = std::from_chars(text_.data(), end, value_);
    return ec == std::errc() && ptr == end;
}

} // namespace

std::vector<DeckEntry> ParseDeck(std::string_view text_, std::string& error_)
{
    std::vector<DeckEntry> deck;
    std::set<int> seen;
    std::size_t start = 0;
    // The test is <= so that an empty last item is still seen: in "1," the second round starts at
    // 2, the text's size, and the empty item is refused. Empty text fails the same way. After the
    // last real item, start becomes size + 1 and the loop ends.
    while (start <= text_.size())
    {
        const std::size_t comma = std::min(text_.find(',', start), text_.size());
        const std::string_view item = text_.substr(start, comma - start);
        // Without a colon this is npos, so the group is read from the whole item and the level
        // keeps its default of 1. "7:5" splits into group 7 and level 5, and "7:" fails on its
        // empty level.
        const std::size_t colon = item.find(':');
        DeckEntry entry;
        if (!ParseInt(item.substr(0, colon), entry.groupID) ||
            (colon != std::string_view::npos && !ParseInt(item.substr(colon + 1), entry.level)))
        {
            error_ = "bad deck entry '" + std::string(item) + "' (expected GROUP or GROUP:LEVEL)";
            return {};
        }
        if (entry.level < 1)
        {
            error_ = "bad level in deck entry '" + std::string(item) + "' (levels start at 1)";
            return {};
        }
        if (!seen.insert(entry.groupID).second)
        {
            error_ = "group " + std::to_string(entry.groupID) + " is in the deck twice";
            return {};
        }
        deck.push_back(entry);
        start = comma + 1;
    }
    return deck;
}

BattleSimulator::BattleSimulator(double frameSeconds_) : _frameSeconds(frameSeconds_) {}

BattleSimulator::~BattleSimulator()
{
    UnInitialize();
}

bool BattleSimulator::Initialize(const std::string& contentDir_, const std::string& resourceDir_,
                                 std::string& error_)
{
    // A second call starts over from nothing. Both folder checks come before any manager is
    // touched, so their failures have nothing to undo.
    UnInitialize();
    if (!std::filesystem::is_directory(std::filesystem::path(contentDir_) / "TableDatas"))
    {
        error_ = "no TableDatas folder in '" + contentDir_ + "'";
        return false;
    }
    if (!std::filesystem::is_directory(resourceDir_))
    {
        error_ = "no resources folder '" + resourceDir_ + "'";
        return false;
    }
    ObjectPoolManager::RegistObjectPool<FomulaData>(40);
    ObjectPoolManager::RegistObjectPool<BuffData>(100);
    ObjectPoolManager::RegistObjectPool<MoveSearchData>(40);
    TableManager::instance().Initialize(DirectoryTextSource(contentDir_));
    // Set before the tables are checked, because UnInitialize returns at once while this is false
    // and the failure path below would then leave the pools and tables behind.
    _isInitialize = true;
    TableManager& tables = TableManager::instance();
    if (tables.constTable() == nullptr || tables.characterCardTable() == nullptr ||
        tables.worldMapTable() == nullptr || tables.respawnTable() == nullptr)
    {
        error_ = "the tables in '" + contentDir_ + "' did not load";
        UnInitialize();
        return false;
    }
    engine::EngineOptions options;
    options.frameTime = std::make_unique<engine::FixedFrameTime>(_frameSeconds);
    options.resourceRoot = resourceDir_;
    _engine = std::make_unique<engine::Engine>(std::move(options));
    toolkit::UIInput::Instance().Reset();
    // The templates go into the engine's assets, so the engine must exist by now.
    RegisterUITemplates(_engine->GetAssets());
    ResourceManager::instance().Initialize();
    SoundManager::instance().Initialize();
    UIManager::instance().Initialize();
    // The manager gets a pointer to this object's own member, so the simulator must stay alive
    // while it is initialized.
    GameManager::instance().SetPlayer(&_player);
    GameScene::SetUnseen(true);
    // The empty deck becomes the default one, so a default group that does not fit the tables
    // makes the start fail with that reason.
    return SetDeck({}, error_);
}

// Takes down layers and managers while the engine still exists, then the engine, then the pools
// and tables. It does nothing when not initialized, so the destructor may call it after an
// explicit call.
void BattleSimulator::UnInitialize()
{
    if (!_isInitialize)
        return;
    GameScene::SetStartStage(std::nullopt);
    GameScene::SetUnseen(false);
    UIManager::instance().DestroyLayer();
    GameManager::instance().UnInitialize();
    FxManager::instance().Reset();
    SoundManager::instance().UnInitialize();
    ResourceManager::instance().UnInitialize();
    _engine.reset();
    toolkit::UIInput::Instance().Reset();
    ObjectPoolManager::UnRegistObjectPools();
    TableManager::instance().UnInitialize();
    _isInitialize = false;
}

// Replaces the inventory with one card group per entry. Group and lowest level are checked before
// the player is rebuilt; the highest level can only be checked afterwards, because it is read from
// the built card. The tables must be loaded, as they are read without a null check.
bool BattleSimulator::SetDeck(std::vector<DeckEntry> deck_, std::string& error_, bool inOrder_)
{
    const TableManager& tables = TableManager::instance();
    if (deck_.empty())
    {
        const ConstTable& constants = *tables.constTable();
        for (int groupID : {constants.defaultDeck1(), constants.defaultDeck2(), constants.defaultDeck3(),
                            constants.defaultDeck4(), constants.defaultDeck5()})
            deck_.push_back({groupID, 1});
    }
    for (const DeckEntry& entry : deck_)
    {
        if (entry.level < 1)
        {
            error_ = "group " + std::to_string(entry.groupID) + " has a level below 1";
            return false;
        }
        const CharacterCardTableInfo* row = tables.characterCardTable()->GetInfo(entry.groupID, 1);
        if (row == nullptr || row->type() != CharacterCardType::CHARACTER)
        {
            error_ = "group " + std::to_string(entry.groupID) + " is not a character group";
            return false;
        }
    }
    // Only the deck's groups are in the inventory, so the deck build takes them all without equip
    // flags (those live in the device's preferences, which the simulator never touches).
    std::map<int, int> levels;
    for (const DeckEntry& entry : deck_)
        levels[entry.groupID] = entry.level;
    // The map is sorted by group id, so the deck's own order is lost in it. That is why the order
    // for a replay is taken from deck_ again below.
    _player.Build(levels);
    if (inOrder_)
    {
        std::vector<int> order;
        for (const DeckEntry& entry : deck_)
            order.push_back(entry.groupID);
        _player.OrderGroups(order);
    }
    for (const DeckEntry& entry : deck_)
    {
        // A level past the table's last would read no level-up row and fall back to the bare card.
        const CardData* card = nullptr;
        // Relies on Build having made a card for every group that passed the check above, as card
        // is used without a null check.
        for (CardData* candidate : _player.GetInventoryCards())
            if (candidate->cardInfo()->groupID() == entry.groupID)
                card = candidate;
        const int maxLevel = card->cardGroupData()->GetMaxLevel();
        if (entry.level > maxLevel)
        {
            error_ = "group " + std::to_string(entry.groupID) + " has no level " +
                     std::to_string(entry.level) + " (the highest is " + std::to_string(maxLevel) + ")";
            return false;
        }
    }
    _deck = std::move(deck_);
    return true;
}

std::vector<int> BattleSimulator::GetStageIDs() const
{
    std::vector<const WorldMapTableInfo*> rows;
    for (const auto& [id, row] : TableManager::instance().worldMapTable()->GetInfoEnumerator())
        rows.push_back(row);
    // When just one of two rows is a scenario, that one goes first. Then chapter 1 stage 5 comes
    // before chapter 2 stage 1, and the id settles what is left, so the result does not depend on
    // the order of the table's rows.
    std::sort(rows.begin(), rows.end(),
              [](const WorldMapTableInfo* a_, const WorldMapTableInfo* b_)
              {
                  const bool aRanking = a_->modeType() != GameModeType::SCENARIO;
                  const bool bRanking = b_->modeType() != GameModeType::SCENARIO;
                  if (aRanking != bRanking)
                      return bRanking;
                  if (a_->chapter() != b_->chapter())
                      return a_->chapter() < b_->chapter();
                  if (a_->stage() != b_->stage())
                      return a_->stage() < b_->stage();
                  return a_->id() < b_->id();
              });
    std::vector<int> ids;
    for (const WorldMapTableInfo* row : rows)
        ids.push_back(row->id());
    return ids;
}

// Mixing between the steps keeps stage and index apart. A plain XOR would give stage 1 with index
// 2 the same seed as stage 2 with index 1, since both make 3.
std::uint64_t BattleSimulator::GameSeed(std::uint64_t runSeed_, int worldMapID_, int index_)
{
    return Mix(Mix(Mix(runSeed_) ^ static_cast<std::uint64_t>(worldMapID_)) ^
               static_cast<std::uint64_t>(index_));
}

void BattleSimulator::_CountTurnStart(int turn_, BattleOutcome& outcome_)
{
    if (turn_ >= 2 && AvatarManager::instance().monsterActiveUnitList().empty())
        ++outcome_.unopposedTurns;
}

std::optional<BattleOutcome> BattleSimulator::PlayBattle(int worldMapID_, std::uint64_t seed_, int maxTurns_,
                                                         sim::SimPolicy policy_)
{
    // The policy is copied into the step function, and the overload below does all the work.
    return PlayBattle(worldMapID_, seed_, maxTurns_,
                      [policy_](GameScene& scene_) { return sim::PlayTurnStep(scene_, policy_); });
}

std::optional<BattleOutcome> BattleSimulator::PlayBattle(int worldMapID_, std::uint64_t seed_, int maxTurns_,
                                                         const TurnStep& step_)
{
    const WorldMapTableInfo* info = TableManager::instance().worldMapTable()->GetInfo(worldMapID_);
    if (!_isInitialize || info == nullptr)
        return std::nullopt;
    LogFile::ClearLog();
    // The seed and stage are set before Build, so they are in place when the scene starts.
    GameManager::instance().SetBattleSeed(seed_);
    GameScene::SetStartStage(worldMapID_);
    // The allowance is game time, not a fixed number of frames: 25 seconds is 100 frames at 0.25 a
    // frame and 50 at 0.5.
    const int startFrames = static_cast<int>(START_SECONDS / _frameSeconds);
    const std::uint64_t firstFrame = _engine->GetTime().frameCount();
    GameScene* scene = GameScene::Build();
    for (int i = 0; i < startFrames && !scene->isStarted(); ++i)
        _engine->Step();
    GameLogicAbstract* logic = GameManager::instance().gameLogic();
    if (!scene->isStarted() || logic == nullptr || scene->gameUILayer() == nullptr)
    {
        // Both ways out destroy the scene and step one more frame, so the next battle is not built
        // in the frame of this one's teardown.
        engine::Object::Destroy(&scene->GetObject());
        _engine->Step();
        return std::nullopt;
    }
    TurnLogic& turns = *logic->turnLogic();
    BattleOutcome outcome;
    // The first stage waits in its start for the tutorial, which the player pages through.
    bool stopped = false;
    // A second allowance of the same length, for the start state. The step function already runs
    // here, but its actions are not counted in the outcome.
    for (int i = 0; i < startFrames && logic->currentStateType() == GameLogicStateType::START && !stopped;
         ++i)
    {
        stopped = step_(*scene) == sim::SimAction::STOP;
        _engine->Step();
    }
    // Starts at the current turn, so only later changes count as turn starts.
    int countedTurn = turns.turnNumber();
    // The turn limit is inclusive: with maxTurns_ at 30, turn 30 is played out and the loop ends
    // once the number is 31, which is then the turn reported for an undecided battle.
    while (!stopped && logic->currentStateType() == GameLogicStateType::IN_GAME &&
           turns.turnNumber() <= maxTurns_)
    {
        if (turns.turnNumber() != countedTurn)
        {
            countedTurn = turns.turnNumber();
            _CountTurnStart(countedTurn, outcome);
        }
        // The player acts before the frame is stepped, so an input takes part in the same frame.
        // STOP also gets that one last frame.
        const sim::SimAction action = step_(*scene);
        stopped = action == sim::SimAction::STOP;
        outcome.cardsPlayed += action == sim::SimAction::CARD ? 1 : 0;
        outcome.allMerges += action == sim::SimAction::ALL_MERGE ? 1 : 0;
        _engine->Step();
    }

    outcome.result = logic->resultType();
    outcome.turns = turns.turnNumber();
    // The engine's frame counter runs on across battles, hence the difference. It is taken before
    // the teardown frame, which is not part of the battle.
    outcome.frames = static_cast<int>(_engine->GetTime().frameCount() - firstFrame);
    const AvatarUnit* playerBase = AvatarManager::instance().playerBaseUnit();
    const AvatarUnit* monsterBase = AvatarManager::instance().monsterBaseUnit();
    // Health below zero counts as zero: a monster base with 500 maximum and -20 left has taken 500
    // damage, not 520. A missing base gives 0 for either figure.
    outcome.playerBaseHp = playerBase != nullptr ? std::max(0, playerBase->stat().hp) : 0;
    outcome.monsterBaseDamage =
        monsterBase != nullptr ? monsterBase->stat().maxHp - std::max(0, monsterBase->stat().hp) : 0;
    outcome.fairEnd = turns.fairEndStep();
    // The board must be hashed while the scene still stands.
    outcome.stateHash = HashBattleState(*logic);
    // The log was cleared at the start, so these are this battle's errors alone. They must be
    // counted before the log is cleared again below.
    outcome.ruleErrors = static_cast<int>(LogFile::GetErrorLogList().size());
    if (logic->currentStateType() != GameLogicStateType::IN_GAME)
        outcome.replay = GameManager::instance().lastReplay();
    engine::Object::Destroy(&scene->GetObject());
    _engine->Step();
    LogFile::ClearLog();
    return outcome;
}

} // namespace mf
