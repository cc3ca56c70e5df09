/*
 * Describes one quest row and the table that holds such rows. The row is read-only to callers: its
 * fields are private, have getters but no setters, and are named to the loader through Columns().
 * Array columns are optionals, so a row can tell "no array" from "an empty array", and the index
 * helpers save callers from unwrapping them. The table changes only how rows are indexed.
 */
#pragma once
// Table-defined goals with rewards; the quest state lives in the quest objects built from these rows.

#include "tables/ArrayCells.h"
#include "tables/GameEnums.h"
#include "tables/Table.h"

namespace mf
{

class QuestTableInfo : public ITableInfo
{
public:
    // The virtual form, which works through ITableInfo; id() gives the same number without needing
    // the base type.
    int GetID() const override { return _id; }
    int id() const { return _id; }
    const std::optional<std::vector<int>>& requireIDs() const { return _requireIDs; }
    QuestCategoryType categoryType() const { return _categoryType; }
    QuestTaskType taskType() const { return _taskType; }
    QuestAccumulateType accumulateType() const { return _accumulateType; }
    int goalCount() const { return _goalCount; }
    const std::optional<std::vector<int>>& intValues() const { return _intValues; }
    int descriptionID() const { return _descriptionID; }
    const std::optional<std::vector<int>>& rewardIDs() const { return _rewardIDs; }

    int GetIntValuesLength() const { return ArrayLength(_intValues); }
    // Hands ArrayElement -1 where FindRequireIDByIndex hands it 0, so the two are not
    // interchangeable.
    int GetIntValueByIndex(int index_) const { return ArrayElement(_intValues, index_, -1); }
    // True only when there is no array at all. A present but empty array gives false, although
    // HasValue finds nothing in either case.
    bool IsNullIntValues() const { return !_intValues.has_value(); }
    bool HasValue(int value_) const;
    int GetRequireIDsLength() const { return ArrayLength(_requireIDs); }
    int FindRequireIDByIndex(int index_) const { return ArrayElement(_requireIDs, index_, 0); }

    static std::span<const TableColumn> Columns();

private:
    // These initial values are what a freshly built row reports: ids of -1, a goal count of 0,
    // NONE for the enums and null arrays.
    int _id = -1;
    std::optional<std::vector<int>> _requireIDs;
    QuestCategoryType _categoryType = QuestCategoryType::NONE;
    QuestTaskType _taskType = QuestTaskType::NONE;
    QuestAccumulateType _accumulateType = QuestAccumulateType::NONE;
    int _goalCount = 0;
    std::optional<std::vector<int>> _intValues;
    int _descriptionID = -1;
    std::optional<std::vector<int>> _rewardIDs;
};

class QuestTable final : public Table<QuestTableInfo>
{
protected:
    void _IndexRows(std::span<Info> rows_) override;
};

} // namespace mf
