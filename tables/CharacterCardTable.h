#pragma once
// Every card: one character group at one grade, or a monster, with its base stats and the ids of
// its AI rows, buff, texts and pictures.

#include "tables/GameEnums.h"
#include "tables/MultiKeyDictionary.h"
#include "tables/Table.h"

#include <vector>

namespace mf
{

class CharacterCardTableInfo : public ITableInfo
{
public:
    int GetID() const override { return _id; }
    int id() const { return _id; }
    int groupID() const { return _groupID; }
    int resourceID() const { return _resourceID; }
    CharacterCardType type() const { return _type; }
    int grade() const { return _grade; }
    int hp() const { return _hp; }
    int atk() const { return _atk; }
    int critical() const { return _critical; }
    int avoid() const { return _avoid; }
    int aiMoveID() const { return _aiMoveID; }
    int aiAtkID() const { return _aiAtkID; }
    int skillID() const { return _skillID; }
    int nameID() const { return _nameID; }
    int iconID() const { return _iconID; }
    int buffID() const { return _buffID; }
    int cost() const { return _cost; }
    int rareLevel() const { return _rareLevel; }
    int attackFxID() const { return _attackFxID; }

    // For the two base cards, which the battle builds on fresh rows.
    void SetBaseData(int id_, int groupID_, CharacterCardType characterCardType_, int hp_, int nameID_);

    static std::span<const TableColumn> Columns();

private:
    int _id = -1;
    int _groupID = -1;
    int _resourceID = -1;
    CharacterCardType _type = CharacterCardType::NONE;
    int _grade = 1;
    int _hp = 1;
    int _atk = 1;
    int _critical = 0;
    int _avoid = 0;
    int _aiMoveID = -1;
    int _aiAtkID = -1;
    int _skillID = -1;
    int _nameID = -1;
    int _iconID = -1;
    int _buffID = -1;
    int _cost = 1;
    int _rareLevel = 1;
    int _attackFxID = -1;
};

class CharacterCardTable final : public Table<CharacterCardTableInfo>
{
public:
    static constexpr int BASE_ID = 90000;
    static constexpr int M_BASE_ID = 90001;

    using Table::GetInfo;
    const Info* GetInfo(int groupID_, int grade_) const;
    const std::vector<int>& groupIDList() const { return _groupIDList; }
    bool HasGroup(int groupID_) const;

protected:
    void _IndexRows(std::span<Info> rows_) override;
    void _OnUnInitialize() override;

private:
    std::vector<int> _groupIDList;
    OrderedMap<int, bool> _groupIDSet;
    MultiKeyDictionary<int, int, const Info*> _infoDicByGroupGrade;
};

} // namespace mf
