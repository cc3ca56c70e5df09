#pragma once
// Applies a loaded table's rows to the player's data, as each saved record's row is read: only the
// first row counts; a table without a row changes nothing, except the deck, whose missing row means a
// new player (the first-play grant).

#include "user/IOProcessType.h"

#include <boost/json/array.hpp>

namespace mf
{

class GameDataRows
{
public:
    static void Apply(DataTableType type_, const boost::json::array& rows_);
};

} // namespace mf
