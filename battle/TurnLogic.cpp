/*
 * Runs a battle as a cycle of turn states: player turn, its end, player actions, enemy turn, enemy
 * actions, enemy respawn. ChangeTurnLogic enters each state; action and end-of-turn routines ask
 * for the next state when they are done, while UpdateCustom times the enemy turn and the respawn.
 * PLAYER_TURN is ended by neither and lasts until ChangeTurnLogic is called for another state.
 * EnterPrepare has to come before EnterInGame, as it builds the deck, the enemy cards and the
 * bases. After the respawn, _FinishTurn opens the next turn or starts the fair end, from which
 * ResumeAfterFairEnd returns to the cycle.
 */
#include "battle/TurnLogic.h"

#include "app/CommonUtil.h"
#include "app/LogManager.h"
#include "app/StaticWaits.h"
#include "app/SystemMessageManager.h"
#include "battle/AvatarManager.h"
#include "battle/AvatarUnit.h"
#include "battle/BattleClock.h"
#include "battle/BattlePlayer.h"
#include "battle/BuffData.h"
#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/RankingTide.h"
#include "battle/TileSearcher.h"
#include "engine/core/Random.h"
#include "engine/routine/Waits.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/SkillTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"

#include <algorithm>

namespace mf
{

namespace
{
constexpr int PLAYER_BASE_NAME_ID = 1001;
constexpr int MONSTER_BASE_NAME_ID = 3001;
} // namespace

// Returns -1 for states without an announcement, which ChangeTurnLogic takes as "show nothing".
int TurnLogicStateUtil::GetTurnLogicStateGameMessageID(TurnLogicStateType type_)
{
    switch (type_)
    {
    case TurnLogicStateType::PLAYER_TURN:
        return 905001;
    case TurnLogicStateType::PLAYER_ACTION:
        return 905002;
    case TurnLogicStateType::ENEMY_TURN:
        return 905003;
    default:
        return -1;
    }
}

GameMessageBgColorType TurnLogicStateUtil::GetTurnLogicStateGameMessageBgColorType(TurnLogicStateType type_)
{
    switch (type_)
    {
    case TurnLogicStateType::PLAYER_TURN:
    case TurnLogicStateType::END_TURN:
    case TurnLogicStateType::PLAYER_ACTION:
        return GameMessageBgColorType::BLUE;
    case TurnLogicStateType::ENEMY_TURN:
    case TurnLogicStateType::ENEMY_ACTION:
    case TurnLogicStateType::ENEMY_RESPAWN:
        return GameMessageBgColorType::RED;
    default:
        return GameMessageBgColorType::NONE;
    }
}

TurnLogic::TurnLogic() = default;

TurnLogic::~TurnLogic()
{
    // The routines work on this object's members, so they must stop before those are destroyed.
    _routineHost.StopAllRoutines();
}

void TurnLogic::Initialize(GameLogicAbstract* gameLogic_)
{
    if (gameLogic_ == nullptr)
        LogManager::LogError("TurnLogic::Intialize masterGameLogic is null.");
    _masterGameLogic = gameLogic_;
    _actionUnitList.clear();
    _enemyCardDataDic.clear();
    _tempRegisterCardDataList.clear();
    _playerCardDeckList.clear();
    _worldMapBuffDescSBB.reserve(32);
}

void TurnLogic::UnInitialize()
{
    // Stopped first, because a running routine still uses the lists, the cards and the game logic
    // released below.
    _routineHost.StopAllRoutines();
    _actionUnitList.clear();
    for (auto& [id, card] : _enemyCardDataDic)
        card->UnInitialize();
    _enemyCardDataDic.clear();
    _tempRegisterCardDataList.clear();
    _playerCardDeckList.clear();
    _worldMapBuffDescSBB.clear();
    _playerBaseCard.reset();
    _monsterBaseCard.reset();
    _masterGameLogic = nullptr;
}

// Collects the grade 1 character cards of the inventory. Once the player has an equipped group,
// only cards from equipped groups count; with none equipped the whole inventory does. The deck
// holds plain pointers and owns no card.
void TurnLogic::_BuildDeck()
{
    _playerCardDeckList.clear();
    const IBattlePlayer* player = GameManager::instance().player();
    if (player == nullptr)
        return;
    const int equipCount = player->GetEquipCardGroupCount();
    for (CardData* card : player->GetInventoryCards())
    {
        if (card == nullptr || card->cardInfo() == nullptr)
            continue;
        if (card->cardInfo()->type() != CharacterCardType::CHARACTER || card->cardInfo()->grade() != 1)
            continue;
        if (equipCount > 0 && (card->cardGroupData() == nullptr || !card->cardGroupData()->isEquip()))
            continue;
        _playerCardDeckList.push_back(card);
    }
    // The recorder gets all eligible cards in inventory order, before the shuffle and the limit
    // change the list.
    GameManager::instance().replayRecorder().SetDeck(_playerCardDeckList);
    CommonUtil::Shufle(_playerCardDeckList);
    const ConstTable* constTable = TableManager::instance().constTable();
    // With 30 cards and a limit of 20, the first 10 of the shuffled deck are erased, so the choice
    // is random. Without a constant table the limit is 0 and the deck ends up empty.
    const int limit = constTable != nullptr ? std::max(0, constTable->equipMaxCardCount()) : 0;
    // Cards beyond the limit drop from the front of the shuffled deck.
    if (static_cast<int>(_playerCardDeckList.size()) > limit)
        _playerCardDeckList.erase(_playerCardDeckList.begin(),
                                  _playerCardDeckList.end() - static_cast<std::ptrdiff_t>(limit));
}

// Gives a base unit a card made from the stage's HP instead of a table row. It reads the stage
// unchecked, so EnterPrepare tests it beforehand. card_ owns the card while the unit is handed a
// plain pointer, so the card must stay alive as long as the unit uses it.
void TurnLogic::_PrepareBase(AvatarUnit* unit_, std::unique_ptr<CardData>& card_, int id_, bool isPlayer_)
{
    const WorldMapTableInfo* stage = _masterGameLogic->worldMapInfo();
    TileSearcher* board = _masterGameLogic->tileSearcher();
    if (unit_ == nullptr)
        return;
    auto info = std::make_unique<CharacterCardTableInfo>();
    info->SetBaseData(id_, id_, isPlayer_ ? CharacterCardType::BASE : CharacterCardType::M_BASE,
                      isPlayer_ ? stage->myBaseHP() : stage->enemyBaseHP(),
                      isPlayer_ ? PLAYER_BASE_NAME_ID : MONSTER_BASE_NAME_ID);
    card_ = std::make_unique<CardData>();
    card_->Initialize(std::move(info));
    unit_->Initialize();
    unit_->SetUniqueID(id_);
    unit_->ResetData(card_.get());
    unit_->SetActive(true);
    TileView* tile = board == nullptr ? nullptr
                     : isPlayer_      ? board->playerBaseTile()
                                      : board->monsterBaseTile();
    if (tile != nullptr)
    {
        // Attack searches return the base tile as the target, and the base unit is reached through
        // it.
        tile->ChangeAvatarOnTile(unit_);
        unit_->SetPosition(tile->position());
    }
}

void TurnLogic::EnterPrepare()
{
    // ChangeTurnLogic refuses a change to the current state, so without this reset a battle that
    // follows one left in PLAYER_TURN could not open its first turn.
    _turnLogicState = TurnLogicStateType::NONE;
    _fairEnd.Reset();
    _fairEndStep = BattleFairEnd::Step::NONE;
    _BuildDeck();

    _enemyCardDataDic.clear();
    if (const CharacterCardTable* cards = TableManager::instance().characterCardTable())
    {
        for (const auto& [id, row] : cards->GetInfoEnumerator())
        {
            if (row->type() != CharacterCardType::MONSTER)
                continue;
            // One card per monster row, owned by the map and shared by all units spawned from that
            // id.
            auto card = std::make_unique<CardData>();
            card->Initialize(row);
            _enemyCardDataDic[id] = std::move(card);
        }
    }

    if (_masterGameLogic == nullptr || _masterGameLogic->worldMapInfo() == nullptr)
        return;
    AvatarManager& units = AvatarManager::instance();
    _PrepareBase(units.playerBaseUnit(), _playerBaseCard, CharacterCardTable::BASE_ID, true);
    _PrepareBase(units.monsterBaseUnit(), _monsterBaseCard, CharacterCardTable::M_BASE_ID, false);
}

CardData* TurnLogic::GetEnemyCardData(int cardID_) const
{
    const auto found = _enemyCardDataDic.find(cardID_);
    return found != _enemyCardDataDic.end() ? found->second.get() : nullptr;
}

void TurnLogic::EnterInGame()
{
    _routineHost.StartRoutine(_OpeningRoutine());
}

engine::Routine TurnLogic::_OpeningRoutine()
{
    IBattleScreen& screen = GameManager::instance().screen();
    screen.ActivateTopLayer();
    const BuffData* stageBuff = _masterGameLogic != nullptr ? _masterGameLogic->ownedBuffData() : nullptr;
    if (stageBuff != nullptr && stageBuff->info != nullptr)
    {
        _worldMapBuffDescSBB.clear();
        _worldMapBuffDescSBB += StringTable::Get(stageBuff->info->nameID());
        _worldMapBuffDescSBB += ' ';
        _worldMapBuffDescSBB += std::to_string(stageBuff->info->value());
        _worldMapBuffDescSBB += '%';
        // A value of 1 or more is shown as a bonus in blue, zero or less in red. The wait below
        // lasts as long as the message, so the first turn's message follows it.
        screen.ShowGameMessage(_worldMapBuffDescSBB, static_cast<float>(WORLD_MAP_BUFF_MESSAGE_TIME),
                               stageBuff->info->value() >= 1 ? GameMessageBgColorType::BLUE
                                                             : GameMessageBgColorType::RED);
        co_await engine::Seconds(WORLD_MAP_BUFF_MESSAGE_TIME);
    }
    // Refused unless the game logic has reached IN_GAME by now, and the routine does not try
    // again.
    ChangeTurnLogic(TurnLogicStateType::PLAYER_TURN);
}

// Returns false, changing nothing, when there is no game logic, the game is not IN_GAME or the
// state is already current.
bool TurnLogic::ChangeTurnLogic(TurnLogicStateType next_)
{
    if (_masterGameLogic == nullptr)
    {
        LogManager::LogError("TurnLogic::ChangeTurnLogic masterGameLogic is null.");
        return false;
    }
    if (_masterGameLogic->currentStateType() != GameLogicStateType::IN_GAME || next_ == _turnLogicState)
        return false;
    // Time and state are set before the entry code runs, because that code may call
    // ChangeTurnLogic again, as _EnterEnemyRespawn does. UpdateCustom measures its waits from this
    // time.
    _turnStateStartTime = BattleClock::Now();
    _turnLogicState = next_;
    switch (next_)
    {
    case TurnLogicStateType::PLAYER_TURN:
        _EnterPlayerTurn();
        break;
    case TurnLogicStateType::END_TURN:
        _routineHost.StartRoutine(_EndTurnRoutine());
        break;
    case TurnLogicStateType::PLAYER_ACTION:
        _routineHost.StartRoutine(_UnitActionRoutine(true, TurnLogicStateType::ENEMY_TURN));
        break;
    case TurnLogicStateType::ENEMY_ACTION:
        _routineHost.StartRoutine(_UnitActionRoutine(false, TurnLogicStateType::ENEMY_RESPAWN));
        break;
    case TurnLogicStateType::ENEMY_RESPAWN:
        _EnterEnemyRespawn();
        break;
    default:
        break;
    }
    // Passes the member, not next_: after a nested change the units are told the state that now
    // holds.
    AvatarManager::instance().EnterTurnLogic(_turnLogicState);
    IBattleScreen& screen = GameManager::instance().screen();
    const int messageID = TurnLogicStateUtil::GetTurnLogicStateGameMessageID(next_);
    if (messageID != -1)
    {
        const std::string text = StringTable::Get(messageID);
        if (!text.empty())
            screen.ShowGameMessage(text, PHASE_MESSAGE_TIME,
                                   TurnLogicStateUtil::GetTurnLogicStateGameMessageBgColorType(next_));
    }
    screen.RefreshGameUI();
    return true;
}

void TurnLogic::_EnterPlayerTurn()
{
    // Raised only here, so the respawn and the fair-end check later in the round work with the
    // same number as the player's turn.
    ++_turnNumber;
    _masterGameLogic->AddMp(1.0f);
    SystemMessageManager::instance().AddTurnNumberMessage(_turnNumber);
    GameManager::instance().screen().PlaySound(PLAYER_TURN_SOUND_ID);
    _routineHost.StartRoutine(_PlayerTurnRoutine());
}

engine::Routine TurnLogic::_PlayerTurnRoutine()
{
    IBattleScreen& screen = GameManager::instance().screen();
    IBattleCardBoard* board = screen.cardBoard();
    if (board == nullptr)
    {
        screen.SetBlock(false);
        co_return;
    }
    // An empty deck must be ruled out, as the draw below would index into nothing. A full board or
    // an empty deck skips the draw but not the wait after it.
    if (!board->IsFullCard() && !_playerCardDeckList.empty())
    {
        _tempRegisterCardDataList.clear();
        const ConstTable* constTable = TableManager::instance().constTable();
        const int count = constTable != nullptr ? constTable->waitingCardCreateCountPerTurn() : 0;
        // Draws with replacement: the deck is not used up, and the same card can come twice in one
        // turn.
        for (int i = 0; i < count; ++i)
            _tempRegisterCardDataList.push_back(_playerCardDeckList[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(_playerCardDeckList.size())))]);
        board->RegisterCard(_tempRegisterCardDataList);
    }
    // Waits at least one frame, then until the board has registered and merged its cards; only
    // then is the block lifted.
    do
    {
        co_await StaticWaits::waitForEndOfFrame;
    } while (!board->IsCompleteRegisterAndMerge());
    screen.SetBlock(false);
}

engine::Routine TurnLogic::_EndTurnRoutine()
{
    IBattleScreen& screen = GameManager::instance().screen();
    // The pause is for the card flip, so it is skipped when there is no UI layer or
    // ShowAllCardFaces returns false.
    if (screen.HasGameUILayer() && screen.ShowAllCardFaces())
        co_await engine::Seconds(FLIP_WAIT_TIME);
    ChangeTurnLogic(TurnLogicStateType::PLAYER_ACTION);
}

// Lets the units of one side act one after another from a list taken at the start, so units that
// appear later wait for the next round. If the result is reached in between, the routine ends
// without a state change and no further unit acts. An empty list leads straight to next_.
engine::Routine TurnLogic::_UnitActionRoutine(bool isPlayer_, TurnLogicStateType next_)
{
    AvatarManager::instance().GetActiveUnitList(isPlayer_, false, _actionUnitList);
    for (std::size_t i = 0; i < _actionUnitList.size(); ++i)
    {
        if (_masterGameLogic->IsResultGame())
            co_return;
        AvatarUnit* unit = _actionUnitList[i];
        // A unit that left the field since the snapshot has nothing to do.
        if (unit->isDeath() || !unit->isActive())
            continue;
        unit->PlayAction();
        do
        {
            co_await StaticWaits::waitForEndOfFrame;
        } while (unit->isPlayingAction());
        co_await engine::Seconds(UNIT_ACTION_INTERVAL);
    }
    ChangeTurnLogic(next_);
}

void TurnLogic::_EnterEnemyRespawn()
{
    GameManager::instance().screen().PlaySound(ENEMY_RESPAWN_SOUND_ID);
    // With automatic spawning off, the next player turn starts at once, without the respawn wait
    // or _FinishTurn.
    if (!AvatarManager::instance().avatarTestData().autoEnemySpawn)
    {
        ChangeTurnLogic(TurnLogicStateType::PLAYER_TURN);
        return;
    }
    const WorldMapTableInfo* stage = _masterGameLogic->worldMapInfo();
    const RespawnTable* respawns = TableManager::instance().respawnTable();
    const RespawnTableInfo* respawn =
        stage != nullptr && respawns != nullptr ? respawns->GetInfo(stage->respawnID()) : nullptr;
    // The ranking battle's plan starts over, a tier stronger, after its last wave.
    const bool isEndless = _masterGameLogic->modeType() == GameModeType::RANKING_BATTLE && respawn != nullptr;
    const int waveCount = respawn != nullptr ? respawn->turnCount() : 0;
    const int wave = isEndless ? RankingTide::PlanWave(_turnNumber, waveCount) : _turnNumber;
    const int tier = isEndless ? RankingTide::Tier(_turnNumber, waveCount) : 0;
    const std::vector<int>* spawnList =
        respawn != nullptr ? respawn->GetSpawnCharacterCardIDList(wave) : nullptr;
    TileSearcher* board = _masterGameLogic->tileSearcher();
    // The state stays ENEMY_RESPAWN when nothing can be spawned; UpdateCustom still ends it after
    // the usual time.
    if (spawnList == nullptr || board == nullptr)
        return;
    const std::vector<TileView*>& spawners = board->enemySpawnTileList();
    // k picks both the list entry and the spawner tile, and those tiles are sorted by row. A list
    // of 12, 0, 15 therefore puts card 12 in row 0, nothing in row 1 and card 15 in row 2. An
    // entry whose tile is occupied is dropped, not moved to another row or kept for later.
    for (std::size_t k = 0; k < spawnList->size() && k < 4; ++k)
    {
        const int cardID = (*spawnList)[k];
        if (cardID == 0 || cardID == -1 || k >= spawners.size())
            continue;
        CardData* card = GetEnemyCardData(cardID);
        if (card == nullptr)
            continue;
        // MP is ignored, since the amount CanSpawn reads is the one _EnterPlayerTurn adds to, and
        // enemy waves must not depend on it.
        if (spawners[k]->CanSpawn(TileType::ENEMY_SPAWNER, true) != SpawnResultType::POSSIBLE)
            continue;
        if (AvatarUnit* unit = spawners[k]->OnSpawn(card); unit != nullptr)
            RankingTide::Strengthen(*unit, tier);
    }
}

void TurnLogic::UpdateCustom()
{
    const double elapsed = BattleClock::Now() - _turnStateStartTime;
    if (_turnLogicState == TurnLogicStateType::ENEMY_RESPAWN && elapsed > ENEMY_RESPAWN_TIME)
        _FinishTurn();
    else if (_turnLogicState == TurnLogicStateType::ENEMY_TURN && elapsed > ENEMY_TURN_TIME)
        ChangeTurnLogic(TurnLogicStateType::ENEMY_ACTION);
}

void TurnLogic::_FinishTurn()
{
    // While the fair end plays, the state is still ENEMY_RESPAWN and its time is already over, so
    // each further UpdateCustom comes here again. This check keeps the fair end from being
    // evaluated and started a second time.
    if (_fairEndStep != BattleFairEnd::Step::NONE)
        return;
    _fairEndStep = _fairEnd.OnTurnEnd(*_masterGameLogic, _turnNumber);
    if (_fairEndStep == BattleFairEnd::Step::NONE)
        ChangeTurnLogic(TurnLogicStateType::PLAYER_TURN);
    else
        _routineHost.StartRoutine(BattleFairEnd::Play(_fairEndStep));
}

void TurnLogic::ResumeAfterFairEnd()
{
    // Cleared before the next turn starts, or _FinishTurn would return early at the end of every
    // later round.
    _fairEndStep = BattleFairEnd::Step::NONE;
    ChangeTurnLogic(TurnLogicStateType::PLAYER_TURN);
}

int TurnLogic::GetRemainWave() const
{
    const WorldMapTableInfo* stage = _masterGameLogic != nullptr ? _masterGameLogic->worldMapInfo() : nullptr;
    if (stage == nullptr)
        return 0;
    // The current turn's wave counts as remaining: with 10 waves, turn 1 gives 10, turn 10 gives 1
    // and turn 11 gives 0, where the result stays.
    return std::max(0, stage->totalWave() + 1 - _turnNumber);
}

} // namespace mf
