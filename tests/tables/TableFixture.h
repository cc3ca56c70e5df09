#pragma once
// Loads tables from texts held in memory (a catalogue plus one text per file name) into a test world
// that starts only the table manager.

#include "tables/TableManager.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mf::test
{

class TableFixture : public ::testing::Test
{
public:
    void TearDown() override { _world.reset(); }

    // files_: file name (below TableDatas, no extension) → text; "TableInfo" is the catalogue. Each
    // load is a new world with only the table manager.
    TableManager& Load(std::map<std::string, std::string> files_)
    {
        _world.reset();
        WorldOptions options;
        options.tables = WorldTables::FilesBelowTableDatas(files_);
        options.managers = {ManagerStep::TABLE};
        options.engine = false;
        _world = std::make_unique<GameWorld>(std::move(options));
        _world->Start();
        return TableManager::instance();
    }

    // A catalogue that lists (kind, file) pairs in order.
    static std::string Catalogue(const std::vector<std::pair<std::string, std::string>>& entries_)
    {
        std::string text = "{\"infos\":[";
        for (std::size_t i = 0; i < entries_.size(); ++i)
        {
            text += i == 0 ? "" : ",";
            text += "{\"TableType\":\"" + entries_[i].first + "\",\"Path\":\"" + entries_[i].second + "\"}";
        }
        return text + "]}";
    }

    static std::vector<std::string> Messages()
    {
        std::vector<std::string> messages;
        for (const TableLogEntry& entry : TableManager::instance().loadErrors())
            messages.push_back(entry.message);
        return messages;
    }

private:
    std::unique_ptr<GameWorld> _world;
};

} // namespace mf::test
