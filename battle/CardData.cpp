/*
 * Joins a card row with the AI, buff and level-up data it needs in play. Initialize looks up the
 * linked rows by the ids in the card row and builds the move and attack grids from them;
 * SetCardGroupData then ties a player's card to the group whose level raises its stats. The stat
 * getters share _GetCurrentStat and the sprite getters share _SpriteByGrade. Table rows are
 * borrowed, while a row handed over as a unique_ptr lives until UnInitialize or destruction.
 */
#include "battle/CardData.h"

#include "app/LogManager.h"
#include "battle/CardGroupData.h"
#include "tables/AITables.h"
#include "tables/CardLevelUpInfoTable.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/SkillTables.h"
#include "tables/TableManager.h"

#include <array>

namespace mf
{

CardData::CardData() = default;

// Defined here because the header only forward-declares CharacterCardTableInfo, and the unique_ptr
// needs the full type to delete its row.
CardData::~CardData() = default;

void CardData::Initialize(const CharacterCardTableInfo* cardInfo_)
{
    _cardInfo = cardInfo_;
    // Base cards stop here with their row set but no AI or buff rows, so their grid getters return
    // null.
    if (_cardInfo == nullptr || CheckCharacterCardType::IsBaseType(_cardInfo->type()))
        return;
    const TableManager& tables = TableManager::instance();
    if (const AIMoveTable* table = tables.aiMoveTable())
        _aiMoveInfo = table->GetInfo(_cardInfo->aiMoveID());
    if (const AIAtkTable* table = tables.aiAtkTable())
        _aiAtkInfo = table->GetInfo(_cardInfo->aiAtkID());
    if (const BuffTable* table = tables.buffTable())
        _buffInfo = table->GetInfo(_cardInfo->buffID());

    const ConstTable* constTable = tables.constTable();
    const int sizeX = constTable != nullptr ? constTable->tileCollectionSizeX() : 0;
    const int sizeY = constTable != nullptr ? constTable->tileCollectionSizeY() : 0;
    // A missing row or a row without values cannot give a grid either.
    if (_aiMoveInfo == nullptr || !_aiMoveInfo->values() ||
        !_aiMoveTileCollection.Initialize(*_aiMoveInfo->values(), sizeX, sizeY))
        LogManager::LogError("CardData::Initialize Unsuccessful aiMoveTileCollection. ID : {0}",
                             _cardInfo->id());
    if (_aiAtkInfo == nullptr || !_aiAtkInfo->values() ||
        !_aiAtkTileCollection.Initialize(*_aiAtkInfo->values(), sizeX, sizeY))
        LogManager::LogError("CardData::Initialize Unsuccessful aiAtkTileCollection. ID : {0}",
                             _cardInfo->id());
    // A missing row is logged a second time here, which tells it apart from a row whose values
    // could not form a grid.
    if (_aiMoveInfo == nullptr)
        LogManager::LogError("AIMoveInfo is null. card id : {0}", _cardInfo->id());
    if (_aiAtkInfo == nullptr)
        LogManager::LogError("aiAtkInfo is null. card id : {0}", _cardInfo->id());
}

void CardData::Initialize(std::unique_ptr<CharacterCardTableInfo> ownedInfo_)
{
    // The row is stored in the member first, so the raw pointer kept by the other overload stays
    // valid after this call returns.
    _ownedInfo = std::move(ownedInfo_);
    Initialize(_ownedInfo.get());
}

void CardData::UnInitialize()
{
    _cardInfo = nullptr;
    _ownedInfo.reset();
    _cardGroupData = nullptr;
    _buffInfo = nullptr;
    _aiMoveInfo = nullptr;
    _aiAtkInfo = nullptr;
    _aiMoveTileCollection.UnInitialize();
    _aiAtkTileCollection.UnInitialize();
}

void CardData::SetCardGroupData(CardGroupData* group_)
{
    // A null group is reported but still stored; the stats then come from the card row alone.
    if (group_ == nullptr)
        LogManager::LogError("CardGroupData is null. card id : {0}",
                             _cardInfo != nullptr ? _cardInfo->id() : -1);
    _cardGroupData = group_;
}

int CardData::_GetCurrentStat(Stat stat_) const
{
    if (_cardInfo == nullptr)
        return 0;
    // One generic lambda reads both the card row and the level-up row, since both have getters of
    // the same names.
    const auto rowValue = [stat_](const auto& row_)
    {
        switch (stat_)
        {
        case Stat::HP:
            return row_.hp();
        case Stat::ATTACK:
            return row_.atk();
        case Stat::CRITICAL:
            return row_.critical();
        case Stat::AVOID:
            return row_.avoid();
        }
        return 0;
    };
    if (_cardGroupData == nullptr)
        return rowValue(*_cardInfo);
    // The level comes from the group but the grade from this card, so cards of one group can gain
    // different amounts at the same level.
    const CardLevelUpInfoTableInfo* levelUp =
        _cardGroupData->GetCardLevelUpInfo(_cardInfo->grade(), _cardGroupData->level());
    if (levelUp == nullptr)
    {
        // Indexed by the value of Stat, so the order must follow that enum.
        static constexpr std::array<const char*, 4> NAMES = {"GetCurrentHP", "GetCurrentAttack",
                                                             "GetCurrentCritical", "GetCurrentAvoid"};
        LogManager::LogError("CardData::{0} cardGroupData is null. cardID : {1}",
                             NAMES[static_cast<std::size_t>(stat_)], _cardInfo->id());
        return rowValue(*_cardInfo);
    }
    // The level-up row holds an addition, not a total: a card row with 100 HP and a level-up row
    // with 20 give 120.
    return rowValue(*levelUp) + rowValue(*_cardInfo);
}

int CardData::GetCurrentHP() const
{
    return _GetCurrentStat(Stat::HP);
}

int CardData::GetCurrentAttack() const
{
    return _GetCurrentStat(Stat::ATTACK);
}

int CardData::GetCurrentCritical() const
{
    return _GetCurrentStat(Stat::CRITICAL);
}

int CardData::GetCurrentAvoid() const
{
    return _GetCurrentStat(Stat::AVOID);
}

std::string_view CardData::_SpriteByGrade(int column_) const
{
    // One row per grade from 1 to 3; the columns are edge, background, square edge and square
    // background, and the getters below pass these positions as 0 to 3.
    static constexpr std::array<std::array<std::string_view, 4>, 3> NAMES = {{
        {"Card_Bronz_Edge", "Card_Bronz_BG", "Card_Bronz_Edge_Square", "Card_Bronz_BG_Square"},
        {"Card_Silver_Edge", "Card_Silver_BG", "Card_Silver_Edge_Square", "Card_Silver_BG_Square"},
        {"Card_Gold_Edge", "Card_Gold_BG", "Card_Gold_Edge_Square", "Card_Gold_BG_Square"},
    }};
    // Guards the array index below; a grade outside 1 to 3 gets an empty name.
    if (_cardInfo == nullptr || _cardInfo->grade() < 1 || _cardInfo->grade() > 3)
        return {};
    // Grade 2 with column 1 reads row 1, column 1, which is "Card_Silver_BG".
    return NAMES[static_cast<std::size_t>(_cardInfo->grade() - 1)][static_cast<std::size_t>(column_)];
}

std::string_view CardData::GetCardGradeSpriteName() const
{
    return _SpriteByGrade(0);
}

std::string_view CardData::GetCardBgSpriteName() const
{
    return _SpriteByGrade(1);
}

std::string_view CardData::GetSquareCardFrameSpriteName() const
{
    return _SpriteByGrade(2);
}

std::string_view CardData::GetSquareCardBgSpriteName() const
{
    return _SpriteByGrade(3);
}

} // namespace mf
