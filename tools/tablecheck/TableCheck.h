#pragma once
// The development-time check of a table folder: loads it through the game's own loader and reports
// every problem with its file, row and column.

#include "tables/ITable.h"
#include "tables/TableType.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace mf
{

struct TableProblem
{
    std::string file;
    std::string row;    // "ID 101", or empty when the problem is the file's
    std::string column; // empty when the problem is the row's or the file's
    std::string message;
};

class TableCheck
{
public:
    explicit TableCheck(std::filesystem::path directory_);
    // Also checks that every id the code below this source root names has its row.
    void SetSourceRoot(std::filesystem::path sourceRoot_) { _sourceRoot = std::move(sourceRoot_); }

    // Loads and checks; prints each problem and a summary. Returns the process exit code.
    int Run(std::ostream& out_);
    // Prints one row of one table as JSON (null when there is no such row).
    int Dump(const std::string& kind_, const std::string& id_, std::ostream& out_, std::ostream& err_);

    const std::vector<TableProblem>& problems() const { return _problems; }

private:
    void _Load();
    void _CheckLoader();
    void _CheckCatalogue();
    void _CheckValidatorReferences();
    void _CheckGrids();
    void _CheckRespawnPlans();
    void _CheckStrings();
    void _CheckProgramIDs();
    void _CheckSourceIDs();
    void _CheckCards();
    void _CheckRandomBoxes();
    void _CheckConstants();

    void _Add(std::string file_, std::string row_, std::string column_, std::string message_);
    std::string _FileOf(TableType type_) const;
    std::vector<const struct LoadedTableFile*> _FilesOf(TableType type_) const;

    std::filesystem::path _directory;
    std::filesystem::path _sourceRoot;
    std::vector<TableProblem> _problems;
};

} // namespace mf
