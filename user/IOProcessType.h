#pragma once
// The saved records, in the order their processes are created and read; and the backend data tables.

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <string_view>

namespace mf
{

enum class IOProcessType : std::int32_t
{
    CARD_GROUP = 0,
    MISSION = 1,
    MONEY = 2,
    QUEST = 3,
    MAIL = 4,
    SHOP = 5,
    ADS = 6,
    RANK = 7,
    NONE = 8,
    START = 0,
    MAX = 8,
};
BOOST_DESCRIBE_ENUM(IOProcessType, CARD_GROUP, MISSION, MONEY, QUEST, MAIL, SHOP, ADS, RANK, NONE, START, MAX)

enum class IOType : std::int32_t
{
    WRITE = 0,
    READ = 1,
    NONE = 2,
};
BOOST_DESCRIBE_ENUM(IOType, WRITE, READ, NONE)

enum class DataTableType : std::int32_t
{
    Money = 0,
    Mission = 1,
    Deck = 2,
    Mail = 3,
    Quest = 4,
    Purchase = 5,
    Ads = 6,
};
BOOST_DESCRIBE_ENUM(DataTableType, Money, Mission, Deck, Mail, Quest, Purchase, Ads)

// The backend table name of a data table; "" for any other value.
constexpr std::string_view GetTableName(DataTableType type_)
{
    switch (type_)
    {
    case DataTableType::Money:
        return "money";
    case DataTableType::Mission:
        return "mission";
    case DataTableType::Deck:
        return "deck";
    case DataTableType::Mail:
        return "mail";
    case DataTableType::Quest:
        return "quest";
    case DataTableType::Purchase:
        return "purchase";
    case DataTableType::Ads:
        return "ads";
    }
    return "";
}

} // namespace mf
