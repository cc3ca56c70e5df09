/*
 * Collects a battle into _replay and turns it into bytes at the end. Begin opens the recording,
 * SetDeck and Record add to it while _isRecording holds, and Finish closes it with the outcome and
 * encodes it. The structure and the encoded bytes are kept apart, so replay() can be read after
 * the end as well, even when the encoding failed.
 */
#include "battle/replay/ReplayRecorder.h"

#include "app/LogManager.h"
#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/TurnLogic.h"
#include "battle/replay/BattleStateHash.h"
#include "engine/platform/Platform.h"
#include "tables/CharacterCardTable.h"
#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"

#include <algorithm>

namespace mf
{

void ReplayRecorder::Begin(int worldMapID_, std::uint64_t seed_)
{
    _replay = {};
    _replay.gameVersion = engine::Platform::Version();
    _replay.contentHash = TableManager::instance().contentHash();
    _replay.worldMapID = static_cast<std::uint32_t>(std::max(0, worldMapID_));
    _replay.seed = seed_;
    // The previous battle's bytes go now, so a battle that is abandoned does not leave an older
    // replay standing as its own.
    _lastReplay.clear();
    _isRecording = true;
}

void ReplayRecorder::SetDeck(const std::vector<CardData*>& cards_)
{
    if (!_isRecording)
        return;
    // The deck is replaced and not added to, so a second call does not double it.
    _replay.deck.clear();
    for (const CardData* card : cards_)
    {
        const CardGroupData* group = card->cardGroupData();
        const auto groupID = static_cast<std::uint32_t>(card->cardInfo()->groupID());
        const bool seen =
            std::any_of(_replay.deck.begin(), _replay.deck.end(),
                        [&](const formats::ReplayDeckEntry& e_) { return e_.groupID == groupID; });
        // The first card of a group fixes its place in the deck. Missing group data or a level
        // below 1 counts as level 1, the lowest that ChallengeCode::Decode accepts.
        if (!seen)
            _replay.deck.push_back(
                {groupID, static_cast<std::uint32_t>(std::max(1, group != nullptr ? group->level() : 1))});
    }
}

void ReplayRecorder::Record(formats::ReplayInputType type_, int slot_, int x_, int y_)
{
    const GameLogicAbstract* logic = GameManager::instance().gameLogic();
    if (!_isRecording || logic == nullptr || logic->turnLogic() == nullptr)
        return;
    formats::ReplayInput input;
    input.turn = static_cast<std::uint32_t>(std::max(0, logic->turnLogic()->turnNumber()));
    input.phase = static_cast<std::uint8_t>(logic->turnLogic()->turnLogicState());
    input.type = type_;
    const bool hasTile =
        type_ == formats::ReplayInputType::CARD_DROP || type_ == formats::ReplayInputType::BUFF;
    // Values that an input's type does not use are stored as 0, whatever the caller passed; a
    // negative slot becomes 0 too.
    input.slot =
        type_ == formats::ReplayInputType::CARD_DROP ? static_cast<std::uint32_t>(std::max(0, slot_)) : 0;
    input.x = hasTile ? static_cast<std::uint8_t>(x_) : 0;
    input.y = hasTile ? static_cast<std::uint8_t>(y_) : 0;
    _replay.inputs.push_back(input);
}

formats::ReplayOutcome ReplayRecorder::OutcomeOf(const GameLogicAbstract& logic_)
{
    formats::ReplayOutcome outcome;
    outcome.result = static_cast<std::uint8_t>(logic_.resultType());
    const int turn = logic_.turnLogic() != nullptr ? std::max(0, logic_.turnLogic()->turnNumber()) : 0;
    outcome.turn = static_cast<std::uint32_t>(turn);
    const WorldMapTableInfo* stage = logic_.worldMapInfo();
    // With 10 waves in the stage, turn 12 counts as wave 10; in a ranking battle, or without stage
    // data, it stays 12.
    const bool ranking = logic_.modeType() == GameModeType::RANKING_BATTLE;
    outcome.wave =
        static_cast<std::uint32_t>(ranking || stage == nullptr ? turn : std::min(turn, stage->totalWave()));
    outcome.stateHash = HashBattleState(logic_);
    return outcome;
}

void ReplayRecorder::Finish(const GameLogicAbstract& logic_)
{
    if (!_isRecording)
        return;
    // The flag falls before the encoding, so a second call returns at once and cannot overwrite
    // the outcome.
    _isRecording = false;
    _replay.outcome = OutcomeOf(logic_);
    formats::Result<std::vector<std::uint8_t>> bytes = formats::EncodeReplay(_replay);
    if (!bytes)
    {
        LogManager::LogError("ReplayRecorder::Finish {0}", bytes.error);
        _lastReplay.clear();
        return;
    }
    _lastReplay = std::move(*bytes.value);
}

// Stops the recording and leaves the data: the inputs so far stay in _replay, and after a Finish
// the encoded bytes stay as well.
void ReplayRecorder::Abandon()
{
    _isRecording = false;
}

void ReplayRecorder::Clear()
{
    _replay = {};
    _lastReplay.clear();
    _isRecording = false;
}

} // namespace mf
