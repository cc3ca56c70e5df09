#pragma once
// One character card row in play: the row, its owning group (player cards only), its AI and buff rows,
// the pattern grids built once from the AI rows, and its stats at the group's level.

#include "battle/TileCollection.h"
#include "tables/GameEnums.h"

#include <memory>
#include <string_view>

namespace mf
{

class CharacterCardTableInfo;
class BuffTableInfo;
class AIMoveTableInfo;
class AIAtkTableInfo;
class CardGroupData;

class CheckCharacterCardType
{
public:
    static bool IsMonsterType(CharacterCardType type_)
    {
        return type_ == CharacterCardType::MONSTER || type_ == CharacterCardType::M_BASE;
    }
    static bool IsBaseType(CharacterCardType type_)
    {
        return type_ == CharacterCardType::BASE || type_ == CharacterCardType::M_BASE;
    }
};

class CardData
{
public:
    CardData();
    ~CardData();
    CardData(const CardData&) = delete;
    CardData& operator=(const CardData&) = delete;

    // ownedInfo_ is for the two base cards, whose rows the battle makes on the spot.
    void Initialize(const CharacterCardTableInfo* cardInfo_);
    void Initialize(std::unique_ptr<CharacterCardTableInfo> ownedInfo_);
    void UnInitialize();
    void SetCardGroupData(CardGroupData* group_);

    const CharacterCardTableInfo* cardInfo() const { return _cardInfo; }
    CardGroupData* cardGroupData() const { return _cardGroupData; }
    const BuffTableInfo* buffInfo() const { return _buffInfo; }
    const AIMoveTableInfo* aiMoveInfo() const { return _aiMoveInfo; }
    const AIAtkTableInfo* aiAtkInfo() const { return _aiAtkInfo; }
    // Null when the grid could not be built. Every unit of the card shares them: a search places a
    // grid anew before it reads it.
    TileCollection* aiMoveTileCollection()
    {
        return _aiMoveTileCollection.isValid() ? &_aiMoveTileCollection : nullptr;
    }
    TileCollection* aiAtkTileCollection()
    {
        return _aiAtkTileCollection.isValid() ? &_aiAtkTileCollection : nullptr;
    }

    int GetCurrentHP() const;
    int GetCurrentAttack() const;
    int GetCurrentCritical() const;
    int GetCurrentAvoid() const;

    std::string_view GetCardGradeSpriteName() const;
    std::string_view GetCardBgSpriteName() const;
    std::string_view GetSquareCardFrameSpriteName() const;
    std::string_view GetSquareCardBgSpriteName() const;

private:
    enum class Stat : std::int32_t
    {
        HP = 0,
        ATTACK = 1,
        CRITICAL = 2,
        AVOID = 3,
    };
    int _GetCurrentStat(Stat stat_) const;
    std::string_view _SpriteByGrade(int column_) const;

    const CharacterCardTableInfo* _cardInfo = nullptr;
    std::unique_ptr<CharacterCardTableInfo> _ownedInfo;
    CardGroupData* _cardGroupData = nullptr;
    const BuffTableInfo* _buffInfo = nullptr;
    const AIMoveTableInfo* _aiMoveInfo = nullptr;
    const AIAtkTableInfo* _aiAtkInfo = nullptr;
    TileCollection _aiMoveTileCollection;
    TileCollection _aiAtkTileCollection;
};

} // namespace mf
