#pragma once
// Loads tables from texts held in memory: a catalogue plus one text per file name.

#include "tables/TableManager.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace mf::test
{

class TableFixture : public ::testing::Test
{
public:
    void TearDown() override { TableManager::instance().UnInitialize(); }

    // files_: file name (below TableDatas, no extension) → text; "TableInfo" is the catalogue.
    TableManager& Load(std::map<std::string, std::string> files_)
    {
        TableManager& manager = TableManager::instance();
        manager.Initialize(
            [files = std::move(files_)](const std::string& path_) -> std::optional<std::string>
            {
                const std::string prefix = "TableDatas/";
                if (path_.rfind(prefix, 0) != 0)
                    return std::nullopt;
                const auto found = files.find(path_.substr(prefix.size()));
                if (found == files.end())
                    return std::nullopt;
                return found->second;
            });
        return manager;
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
};

} // namespace mf::test
