/*
 * Declares the row types of the two tables and the lookup of job sprites. A row starts with the
 * defaults below, is filled through the fields its Columns lists, and is then read through getters
 * only.
 */
#pragma once
// The move and attack patterns of the cards, as small grids around the unit, and the job sprites.

#include "tables/GameEnums.h"
#include "tables/Table.h"

#include <string_view>

namespace mf
{

class AIMoveTableInfo : public ITableInfo
{
public:
    int GetID() const override { return _id; }
    int id() const { return _id; }
    int value() const { return _value; }
    int descriptionID() const { return _descriptionID; }
    // An absent array is distinct from an empty one, so test it before dereferencing; ArrayLength
    // and ArrayElement handle both.
    const std::optional<std::vector<int>>& values() const { return _values; }

    // A member function, because it names the private fields by member pointer.
    static std::span<const TableColumn> Columns();

private:
    int _id = -1;
    int _value = 0;
    int _descriptionID = -1;
    std::optional<std::vector<int>> _values;
};

class AIMoveTable final : public Table<AIMoveTableInfo>
{
};

class AIAtkTableInfo : public ITableInfo
{
public:
    int GetID() const override { return _id; }
    int id() const { return _id; }
    AIJobType jobType() const { return _jobType; }
    int descriptionID() const { return _descriptionID; }
    AIAtkType type() const { return _type; }
    const std::optional<std::vector<int>>& values() const { return _values; }

    static std::span<const TableColumn> Columns();

private:
    int _id = -1;
    // A row whose job is left at NONE gets an empty sprite name from AIJobUtil.
    AIJobType _jobType = AIJobType::NONE;
    int _descriptionID = -1;
    AIAtkType _type = AIAtkType::NONE;
    std::optional<std::vector<int>> _values;
};

class AIAtkTable final : public Table<AIAtkTableInfo>
{
};

class AIJobUtil
{
public:
    static std::string_view GetLobbyIconSpriteName(AIJobType jobType_);
    static std::string_view GetCardAttackSpriteName(AIJobType jobType_);
};

} // namespace mf
