#pragma once

#include "backend/core_clock.h"
#include "backend/store_content.h"
#include "backend/store_rows.h"

#include <boost/json/value.hpp>
#include <string>

namespace backend
{

// The seven data tables of the game and the event logs. Every operation works on the rows of the
// signed-in player only.
class GameData
{
public:
    GameData(RowStore& rows_, ContentStore& content_, const Clock& clock_)
        : _rows(rows_), _content(content_), _clock(clock_)
    {
    }

    // Throws 404 for a table that is not one of the seven.
    static void CheckTable(const std::string& table_);
    static std::string NewRowId(int64_t nowMs_);

    std::string Insert(int64_t userId_, const std::string& table_, const boost::json::value& body_);
    // Throws 404 when the player has no row with this id in this table.
    void Update(int64_t userId_, const std::string& table_, const std::string& inDate_,
                const boost::json::value& body_);
    // {"rows": [typed rows]}, oldest first.
    boost::json::object List(int64_t userId_, const std::string& table_, int limit_);
    void Delete(int64_t userId_, const std::string& table_, const std::string& inDate_);

    void InsertLog(int64_t userId_, const std::string& name_, const boost::json::value& params_);

private:
    RowStore& _rows;
    ContentStore& _content;
    const Clock& _clock;
};

} // namespace backend
