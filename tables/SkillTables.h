/*
 * Three row types with their tables. Buff rows are the only ones that can be changed after
 * loading, through SetData; skill and status-effect rows offer getters alone. Skills and status
 * effects refer to each other by number, a skill through statusEffectID and an effect through its
 * skillIDs array, and following such a number is up to the caller.
 */
#pragma once
// Buffs of the battle, and the skill and status-effect rows that load but that no rule reads yet.

#include "tables/ArrayCells.h"
#include "tables/GameEnums.h"
#include "tables/Table.h"

#include <string>

namespace mf
{

// Usable with or without a table: the defaults make a complete row, and SetData fills in the two
// fields a hand-built one needs to differ in.
class BuffTableInfo : public ITableInfo
{
public:
    int GetID() const override { return _id; }
    int id() const { return _id; }
    BuffType type() const { return _type; }
    int resourceID() const { return _resourceID; }
    int coolTimeTurn() const { return _coolTimeTurn; }
    int value() const { return _value; }
    int durationTurn() const { return _durationTurn; }
    int nameID() const { return _nameID; }

    // For rows the battle builds itself.
    void SetData(BuffType type_, int value_);

    static std::span<const TableColumn> Columns();

private:
    // A row that never came from a table keeps this -1, so do not use id() as a key for it.
    int _id = -1;
    BuffType _type = BuffType::NONE;
    int _resourceID = -1;
    int _coolTimeTurn = 0;
    int _value = 0;
    int _durationTurn = 0;
    int _nameID = -1;
};

// Overrides the indexing so that repeated ids are settled by _AddInfoIfNew; the two tables below
// do not.
class BuffTable final : public Table<BuffTableInfo>
{
protected:
    void _IndexRows(std::span<Info> rows_) override;
};

class SkillTableInfo : public ITableInfo
{
public:
    int GetID() const override { return _id; }
    int id() const { return _id; }
    SkillType skillType() const { return _skillType; }
    int nameTextID() const { return _nameTextID; }
    int descriptionTextID() const { return _descriptionTextID; }
    int statusEffectID() const { return _statusEffectID; }
    int removeStatusEffectID() const { return _removeStatusEffectID; }
    int damage() const { return _damage; }
    SkillDamageType damageType() const { return _damageType; }
    TriggerType triggerType() const { return _triggerType; }
    SkillTargetingType targetingType() const { return _targetingType; }
    SkillApplyUnitType applyUnitType() const { return _applyUnitType; }
    int soundResourceID() const { return _soundResourceID; }
    int effectResourceID() const { return _effectResourceID; }
    // Returned as the optional itself, so a caller can tell a null array from an empty one; check
    // it before dereferencing.
    const std::optional<std::vector<int>>& rangeSearchIDs() const { return _rangeSearchIDs; }
    int GetRangeSearchIDsLength() const;
    int GetRangeSearchID(int index_) const;

    static std::span<const TableColumn> Columns();

private:
    int _id = -1;
    SkillType _skillType = SkillType::NONE;
    int _nameTextID = -1;
    int _descriptionTextID = -1;
    // This and the next field start at 1, unlike the other ids of the row, which start at -1.
    // Testing for -1 therefore does not show that no value was given.
    int _statusEffectID = 1;
    int _removeStatusEffectID = 1;
    // Also starts at 1, so a row without a damage value does not report 0.
    int _damage = 1;
    SkillDamageType _damageType = SkillDamageType::NONE;
    TriggerType _triggerType = TriggerType::NONE;
    SkillTargetingType _targetingType = SkillTargetingType::NONE;
    SkillApplyUnitType _applyUnitType = SkillApplyUnitType::NONE;
    int _soundResourceID = -1;
    int _effectResourceID = -1;
    std::optional<std::vector<int>> _rangeSearchIDs;
};

// Empty on purpose of type: it gives the skill rows a table class of their own and leaves loading
// and indexing to Table.
class SkillTable final : public Table<SkillTableInfo>
{
};

// The array of skill ids may be null, just as rangeSearchIDs may be in a skill row, and the two
// helpers read it in the same way.
class StatusEffectTableInfo : public ITableInfo
{
public:
    int GetID() const override { return _id; }
    int id() const { return _id; }
    int nameTextID() const { return _nameTextID; }
    int descriptionTextID() const { return _descriptionTextID; }
    int effectResourceID() const { return _effectResourceID; }
    const std::string& iconName() const { return _iconName; }
    TriggerType triggerType() const { return _triggerType; }
    const std::optional<std::vector<int>>& skillIDs() const { return _skillIDs; }
    int GetSkillIDsLength() const;
    int GetSkillID(int index_) const;

    static std::span<const TableColumn> Columns();

private:
    int _id = -1;
    int _nameTextID = -1;
    int _descriptionTextID = -1;
    int _effectResourceID = -1;
    // A plain string and not an optional, so a missing icon name and an empty one look the same,
    // in contrast to the array below.
    std::string _iconName;
    TriggerType _triggerType = TriggerType::NONE;
    std::optional<std::vector<int>> _skillIDs;
};

// Adds nothing to Table, so the treatment of repeated ids is the one Table applies by default.
class StatusEffectTable final : public Table<StatusEffectTableInfo>
{
};

} // namespace mf
