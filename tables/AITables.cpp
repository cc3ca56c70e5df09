/*
 * Ties the column headers of the move and attack tables to the row fields they fill, and picks the
 * sprite names for a card's job. A header text here has to match the table's data, while the field
 * may be renamed freely.
 */
#include "tables/AITables.h"

#include "tables/TableCells.h"

namespace mf
{

std::span<const TableColumn> AIMoveTableInfo::Columns()
{
    using I = AIMoveTableInfo;
    // Static because the returned span only points at the array; an ordinary local would be gone
    // when the caller reads it.
    static const TableColumn columns[] = {
        MakeColumn<&I::_id>("ID"),
        MakeColumn<&I::_value>("Value"),
        MakeColumn<&I::_descriptionID>("DescriptionID"),
        MakeColumn<&I::_values>("Values"),
    };
    return columns;
}

std::span<const TableColumn> AIAtkTableInfo::Columns()
{
    using I = AIAtkTableInfo;
    static const TableColumn columns[] = {
        MakeColumn<&I::_id>("ID"),
        MakeColumn<&I::_jobType>("JobType"),
        MakeColumn<&I::_descriptionID>("DescriptionID"),
        MakeColumn<&I::_type>("Type"),
        MakeColumn<&I::_values>("Values"),
    };
    return columns;
}

std::string_view AIJobUtil::GetLobbyIconSpriteName(AIJobType jobType_)
{
    switch (jobType_)
    {
    case AIJobType::BASIC:
        return "Icon_DeckName_Dealer";
    case AIJobType::HEALER:
        return "Icon_DeckName_healer";
    case AIJobType::BUFFER:
        return "Icon_DeckName_Buffer";
    // Jobs without a sprite, NONE among them, give an empty view, so test for it before loading.
    default:
        return {};
    }
}

std::string_view AIJobUtil::GetCardAttackSpriteName(AIJobType jobType_)
{
    switch (jobType_)
    {
    case AIJobType::BASIC:
        return "Card_Panel_Attack";
    case AIJobType::HEALER:
        return "Card_Panel_Healer";
    case AIJobType::BUFFER:
        return "Card_Panel_Buffer";
    default:
        return {};
    }
}

// The tables are instantiated here, where their rows are read.
template class Table<AIMoveTableInfo>;
template class Table<AIAtkTableInfo>;

} // namespace mf
