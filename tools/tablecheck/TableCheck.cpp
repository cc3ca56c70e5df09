/*
 * Loads a folder of tables through the game's TableManager and gathers what is wrong with it as a
 * list of problems. Run clears that list, loads, lets the checks append to it through _Add, then
 * prints it with a summary and turns it into an exit code. The checks read the tables from the
 * TableManager singleton, so _Load has to come before them. They don't depend on each other's
 * results, but several pass over a null table silently because the catalogue check reports it.
 * Dump shares the loading step alone and prints a single row instead of checking.
 */
#include "tools/tablecheck/TableCheck.h"

#include "tables/AITables.h"
#include "tables/CardLevelUpInfoTable.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/ResourceTables.h"
#include "tables/RewardTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "tables/ValidatorTable.h"
#include "tables/WorldMapTables.h"
#include "tools/tablecheck/SourceIDScan.h"

#include <algorithm>
#include <boost/json/serialize.hpp>
#include <map>
#include <ostream>
#include <set>

namespace mf
{

namespace
{

// The cell codes a pattern grid may hold; _CheckGrids rejects other values and wants exactly one
// START_ZONE per grid.
constexpr int DEAD_ZONE = 0;
constexpr int REACTION_ZONE = 1;
constexpr int START_ZONE = 9;

// Gives the row label of a problem, such as "ID 101", which Run prints after the word "row".
std::string RowName(const ITableInfo* row_)
{
    return fmt::format("ID {0}", row_->GetID());
}

// The placeholder numbers a composite text uses ("{0}", "{1}"); doubled braces are literal.
std::set<int> Placeholders(const std::string& text_)
{
    // A set, so order and repetition don't count: "{1} of {0}" and "{0}, {1}, {0}" both give {0,
    // 1}.
    std::set<int> found;
    for (std::size_t i = 0; i < text_.size(); ++i)
    {
        if (text_[i] != '{')
            continue;
        // A doubled brace is stepped over as a pair, this ++i plus the loop's own. In "{{0}}" the
        // scan therefore goes on at the 0 and finds no placeholder; without the skip the second
        // brace would be read as opening "{0}".
        if (i + 1 < text_.size() && text_[i + 1] == '{')
        {
            ++i;
            continue;
        }
        // Here end runs past the digits after the brace. "{12:N0}" stops at the colon and yields
        // 12, while "{}", "{a}" and an unclosed "{3" yield nothing, because at least one digit and
        // then '}' or ':' are needed.
        std::size_t end = i + 1;
        while (end < text_.size() && text_[end] >= '0' && text_[end] <= '9')
            ++end;
        if (end > i + 1 && end < text_.size() && (text_[end] == '}' || text_[end] == ':'))
            found.insert(std::stoi(text_.substr(i + 1, end - i - 1)));
    }
    return found;
}

// Like boost::json::serialize, but reals print in their shortest form (1.5, not 1.5E0).
void PrintJson(const boost::json::value& value_, std::ostream& out_)
{
    // Objects and arrays are walked by hand so that a real nested at any depth reaches the double_
    // case; handing a whole container to serialize would print its reals in the long form.
    switch (value_.kind())
    {
    case boost::json::kind::object:
    {
        out_ << '{';
        bool first = true;
        for (const auto& member : value_.get_object())
        {
            // The key goes through serialize as a JSON string, which adds the quotes and escapes
            // special characters. The comma is written before each member but the first, so none
            // trails.
            out_ << (first ? "" : ",") << boost::json::serialize(boost::json::string(member.key())) << ':';
            PrintJson(member.value(), out_);
            first = false;
        }
        out_ << '}';
        break;
    }
    case boost::json::kind::array:
    {
        out_ << '[';
        bool first = true;
        for (const boost::json::value& element : value_.get_array())
        {
            out_ << (first ? "" : ",");
            PrintJson(element, out_);
            first = false;
        }
        out_ << ']';
        break;
    }
    case boost::json::kind::double_:
        out_ << fmt::format("{}", value_.get_double());
        break;
    default:
        out_ << boost::json::serialize(value_);
        break;
    }
}

} // namespace

TableCheck::TableCheck(std::filesystem::path directory_) : _directory(std::move(directory_)) {}

void TableCheck::_Add(std::string file_, std::string row_, std::string column_, std::string message_)
{
    _problems.push_back({std::move(file_), std::move(row_), std::move(column_), std::move(message_)});
}

// Keeps the files of one type that did load; a type may be spread over several. The pointers refer
// to entries of TableManager's own list, so use them before the next load. Since the type is
// filtered here, callers can static_cast the rows to that type's row class.
std::vector<const LoadedTableFile*> TableCheck::_FilesOf(TableType type_) const
{
    std::vector<const LoadedTableFile*> files;
    for (const LoadedTableFile& file : TableManager::instance().loadedFiles())
    {
        if (file.type == type_ && file.loaded)
            files.push_back(&file);
    }
    return files;
}

// Names a file for problems that belong to a table rather than to a known row, such as an id that
// is missing. With several files the first stands for them all; with none, the type in parentheses
// takes its place.
std::string TableCheck::_FileOf(TableType type_) const
{
    const std::vector<const LoadedTableFile*> files = _FilesOf(type_);
    return files.empty() ? fmt::format("({0})", type_) : files.front()->path + ".json";
}

void TableCheck::_Load()
{
    // The loader asks for "TableDatas/<name>"; the folder given is that TableDatas folder itself.
    const TextSource directory = DirectoryTextSource(_directory);
    // Example: a request for the root directory's name plus "/Foo" is passed on as "Foo", relative
    // to _directory.
    const std::string prefix = std::string(TableManager::TABLE_ROOT_DIRECTORY_RELATIVE_PATH) + "/";
    // The lambda holds copies of directory and prefix, so it doesn't depend on this function's
    // locals after the return.
    TableManager::instance().Initialize(
        [directory, prefix](const std::string& path_) -> std::optional<std::string>
        {
            // With start position 0, rfind tests for the prefix at the beginning alone. A path
            // outside the table root is answered with nullopt, the same as having no text.
            if (path_.rfind(prefix, 0) != 0)
                return std::nullopt;
            return directory(path_.substr(prefix.size()));
        });
}

int TableCheck::Run(std::ostream& out_)
{
    // Emptied first, so a second Run on the same object doesn't report the earlier problems again.
    _problems.clear();
    _Load();
    _CheckLoader();
    // Without the table info table the other checks are skipped and the report holds just what the
    // loader logged.
    if (TableManager::instance().tableInfoTable() != nullptr)
    {
        _CheckCatalogue();
        _CheckValidatorReferences();
        _CheckGrids();
        _CheckRespawnPlans();
        _CheckStrings();
        _CheckProgramIDs();
        _CheckSourceIDs();
        _CheckCards();
        _CheckRandomBoxes();
        _CheckConstants();
    }

    for (const TableProblem& problem : _problems)
    {
        // The row and column parts drop out when empty. A full line reads "FILE: row ID 101,
        // column Value: message", one about the whole file "FILE: message".
        out_ << problem.file;
        if (!problem.row.empty())
            out_ << ": row " << problem.row;
        if (!problem.column.empty())
            out_ << ", column " << problem.column;
        out_ << ": " << problem.message << '\n';
    }

    std::size_t tables = 0;
    std::size_t rows = 0;
    for (const LoadedTableFile& file : TableManager::instance().loadedFiles())
    {
        // The TABLE_INFO file is left out of the totals, so they count the data tables. A type
        // spread over two files counts as two.
        if (file.loaded && file.type != TableType::TABLE_INFO)
        {
            ++tables;
            rows += file.rows.size();
        }
    }
    const StringTable* strings = TableManager::instance().stringTable();
    const std::size_t stringCount = strings != nullptr ? strings->GetInfoEnumerator().Count() : 0;
    out_ << fmt::format("tables: {0}, rows: {1}, strings: {2}, problems: {3}\n", tables, rows, stringCount,
                        _problems.size());
    // The exit code: 0 without problems, 1 with at least one.
    return _problems.empty() ? 0 : 1;
}

void TableCheck::_CheckLoader()
{
    // An entry without a path isn't tied to a table file and is listed under "(loader)".
    for (const TableLogEntry& entry : TableManager::instance().loadErrors())
        _Add(entry.path.empty() ? std::string("(loader)") : entry.path + ".json", {}, {}, entry.message);
}

void TableCheck::_CheckCatalogue()
{
    const std::string file = std::string(TableManager::TABLE_ROOT_DIRECTORY_RELATIVE_PATH) + "/" +
                             std::string(TableManager::TABLE_INFO_NAME) + ".json";
    // Walks the enum's numeric values from CONST up to, but not including, NONE. A table type
    // whose value lies outside that range would not be checked here, so the enum's order matters.
    for (int kind = static_cast<int>(TableType::CONST); kind < static_cast<int>(TableType::NONE); ++kind)
    {
        const auto type = static_cast<TableType>(kind);
        if (TableManager::instance().GetTable(type) == nullptr)
            _Add(file, {}, "TableType", fmt::format("no loaded file fills the {0} table", type));
    }
}

// Applies the rules held in the validator table. A rule names a column of one table (tableType,
// variableName) and the table its values must be ids of (searchTableType). A faulty rule is
// reported against the validator file and skipped; a faulty value is reported against the file and
// row that hold it.
void TableCheck::_CheckValidatorReferences()
{
    const ValidatorTable* validators = TableManager::instance().validatorTable();
    if (validators == nullptr)
        return;
    const std::string validatorFile = _FileOf(TableType::VALIDATOR);
    const CharacterCardTable* cards = TableManager::instance().characterCardTable();
    std::vector<int> values;
    for (const auto& [id, rule] : validators->GetInfoEnumerator())
    {
        const ITable* table = TableManager::instance().GetTable(rule->tableType());
        const ITable* search = TableManager::instance().GetTable(rule->searchTableType());
        if (table == nullptr || search == nullptr)
        {
            // If both tables are missing, the rule is reported once, for TableType.
            _Add(validatorFile, RowName(rule), table == nullptr ? "TableType" : "SearchTableType",
                 fmt::format("the {0} table is not loaded",
                             table == nullptr ? rule->tableType() : rule->searchTableType()));
            continue;
        }
        // The column is looked up by name among the table's row columns, and just INT and ARRAY
        // columns are accepted, since the values are collected as ints below.
        const TableColumn* column = FindColumn(table->GetRowColumns(), rule->variableName());
        if (column == nullptr || (column->kind != ColumnKind::INT && column->kind != ColumnKind::ARRAY))
        {
            _Add(validatorFile, RowName(rule), "VariableName",
                 fmt::format("\"{0}\" is no id column of the {1} table", rule->variableName(),
                             rule->tableType()));
            continue;
        }
        // A rule that searches GROUP is checked against the group ids of the character cards
        // through HasGroup, not against row ids.
        const bool byGroup = rule->searchTableType() == TableType::GROUP;
        for (const LoadedTableFile* file : _FilesOf(rule->tableType()))
        {
            for (const ITableInfo* row : file->rows)
            {
                // The vector is shared by all rows, so it is emptied before each to keep the
                // previous row's values out.
                values.clear();
                const bool present = column->collectInts(*row, values);
                // An index of 0 or more narrows an array to that one element; a negative one
                // leaves all of them to be checked. With values {5, 7, 9}, index 1 gives {7} and
                // index 3 gives an empty list, which then counts as no value.
                if (present && column->isArray && rule->indexInArray() >= 0)
                {
                    const auto index = static_cast<std::size_t>(rule->indexInArray());
                    values = index < values.size() ? std::vector<int>{values[index]} : std::vector<int>{};
                }
                // An empty list is a problem just when the rule demands a value; otherwise the
                // loop below has nothing to do.
                if (values.empty() && rule->mustHaveValue())
                {
                    _Add(file->path + ".json", RowName(row), std::string(column->name), "holds no value");
                    continue;
                }
                for (const int value : values)
                {
                    // A number that IsValidID refuses means "no reference" here. It passes for an
                    // optional column, is reported for a mandatory one, and is not looked up in
                    // either case.
                    if (!TableManager::IsValidID(value))
                    {
                        if (rule->mustHaveValue())
                            _Add(file->path + ".json", RowName(row), std::string(column->name),
                                 fmt::format("must name a {0} row but holds {1}", rule->searchTableType(),
                                             value));
                        continue;
                    }
                    const bool found =
                        byGroup ? (cards != nullptr && cards->HasGroup(value)) : search->HasInfo(value);
                    if (!found)
                        _Add(
                            file->path + ".json", RowName(row), std::string(column->name),
                            fmt::format("{0} is not an id of the {1} table", value, rule->searchTableType()));
                }
            }
        }
    }
}

// Checks the move and attack patterns of the AI tables with one shared lambda. The expected size
// comes from the constants, with 3 x 3 as the fallback when that table isn't loaded, so a grid
// normally needs 9 cells.
void TableCheck::_CheckGrids()
{
    const ConstTable* constants = TableManager::instance().constTable();
    const int width = constants != nullptr ? constants->tileCollectionSizeX() : 3;
    const int height = constants != nullptr ? constants->tileCollectionSizeY() : 3;
    const auto checkGrid =
        [&](const std::string& file_, const ITableInfo* row_, const std::optional<std::vector<int>>& grid_)
    {
        if (!grid_)
        {
            _Add(file_, RowName(row_), "Values", "has no grid");
            return;
        }
        // A wrong size doesn't end the check: the cells present are still examined, so one grid
        // can give up to three problems, for its size, its start cells and its cell codes.
        if (static_cast<int>(grid_->size()) != width * height)
            _Add(file_, RowName(row_), "Values",
                 fmt::format("has {0} cells; a {1} x {2} grid has {3}", grid_->size(), width, height,
                             width * height));
        const auto starts = std::count(grid_->begin(), grid_->end(), START_ZONE);
        if (starts != 1)
            _Add(file_, RowName(row_), "Values", fmt::format("has {0} start cells instead of one", starts));
        for (const int cell : *grid_)
        {
            if (cell != DEAD_ZONE && cell != REACTION_ZONE && cell != START_ZONE)
            {
                _Add(file_, RowName(row_), "Values",
                     fmt::format("has the cell code {0} (0, 1 or 9 only)", cell));
                // Stops at the first unknown code, so a badly filled grid gives one line rather
                // than one per cell.
                break;
            }
        }
    };
    for (const LoadedTableFile* file : _FilesOf(TableType::AI_MOVE))
        for (const ITableInfo* row : file->rows)
            checkGrid(file->path + ".json", row, static_cast<const AIMoveTableInfo*>(row)->values());
    for (const LoadedTableFile* file : _FilesOf(TableType::AI_ATK))
        for (const ITableInfo* row : file->rows)
            checkGrid(file->path + ".json", row, static_cast<const AIAtkTableInfo*>(row)->values());
}

// The four spawn lanes of a plan must cover the same number of turns, with Spawn1 as the measure.
// Lengths of 10, 10, 8 and 10 give one problem, for Spawn3.
void TableCheck::_CheckRespawnPlans()
{
    for (const LoadedTableFile* file : _FilesOf(TableType::RESPAWN))
    {
        for (const ITableInfo* base : file->rows)
        {
            const auto* plan = static_cast<const RespawnTableInfo*>(base);
            const int lengths[] = {plan->GetSpawn1Length(), plan->GetSpawn2Length(), plan->GetSpawn3Length(),
                                   plan->GetSpawn4Length()};
            // With no turns in Spawn1 there is nothing to measure the other lanes by, so the rest
            // of the plan is skipped.
            if (lengths[0] == 0)
            {
                _Add(file->path + ".json", RowName(plan), "Spawn1", "is missing or empty");
                continue;
            }
            for (int lane = 1; lane < 4; ++lane)
            {
                // The index starts at 0 and the column names at 1, so lane 2 is reported as
                // "Spawn3". An empty later lane also ends up here, with 0 turns.
                if (lengths[lane] != lengths[0])
                    _Add(file->path + ".json", RowName(plan), fmt::format("Spawn{0}", lane + 1),
                         fmt::format("has {0} turns, Spawn1 has {1}", lengths[lane], lengths[0]));
            }
        }
    }
}

// Each text must be filled in for all four languages and use the same placeholder numbers as the
// English one, so that arguments formatted into it appear in each language.
void TableCheck::_CheckStrings()
{
    for (const LoadedTableFile* file : _FilesOf(TableType::STRING))
    {
        for (const ITableInfo* base : file->rows)
        {
            const auto* row = static_cast<const StringTableInfo*>(base);
            const std::pair<const char*, const std::string*> languages[] = {
                {"Kor", &row->kor()}, {"Eng", &row->eng()}, {"Jpn", &row->jpn()}, {"Esp", &row->esp()}};
            // When Eng is empty the reference is an empty set, so another language that does use
            // placeholders is reported in addition to the empty Eng.
            const std::set<int> reference = Placeholders(row->eng());
            for (const auto& [column, value] : languages)
            {
                if (value->empty())
                {
                    _Add(file->path + ".json", RowName(row), column, "is empty");
                    continue;
                }
                // The numbers are compared, not their places: a translation may reorder or repeat
                // them but not drop or add one. Eng "{0} hits {1}" against a text with just "{0}"
                // is reported as 1 where Eng uses 2.
                const std::set<int> used = Placeholders(*value);
                if (used != reference)
                    _Add(file->path + ".json", RowName(row), column,
                         fmt::format("uses {0} placeholders where Eng uses {1}", used.size(),
                                     reference.size()));
            }
        }
    }
}

// Looks up the ids listed in the tables' own ID::All() lists. This needs no source folder, unlike
// _CheckSourceIDs, which searches the code itself.
void TableCheck::_CheckProgramIDs()
{
    const auto require = [&](TableType type_, std::span<const int> ids_)
    {
        const ITable* table = TableManager::instance().GetTable(type_);
        if (table == nullptr)
            return; // reported by the catalogue check
        for (const int id : ids_)
        {
            if (!table->HasInfo(id))
                _Add(_FileOf(type_), fmt::format("ID {0}", id), "ID",
                     "the game uses this id but the table lacks it");
        }
    };
    require(TableType::CONST, ConstTable::ID::All());
    require(TableType::STRING, StringTable::ID::All());
    require(TableType::RESOURCE, ResourceTable::ID::All());
    require(TableType::SOUND, SoundTable::ID::All());
    require(TableType::FX, FxTable::ID::All());
}

void TableCheck::_CheckSourceIDs()
{
    // No source root was set, so this optional check is left out without a problem.
    if (_sourceRoot.empty())
        return;
    // The "battle" folder serves as the sign of a proper source root. A wrong path is reported
    // here instead of passing because the scan found no ids in it.
    if (!std::filesystem::is_directory(_sourceRoot / "battle"))
    {
        _Add(_sourceRoot.string(), {}, {}, "no game source folders below this source root");
        return;
    }
    for (const SourceID& named : SourceIDScan::Scan(_sourceRoot))
    {
        const ITable* table = TableManager::instance().GetTable(named.table);
        if (table == nullptr || table->HasInfo(named.id))
            continue; // a missing table is reported by the catalogue check
        // The problem is filed under the table that lacks the row, while the message points to the
        // file and line of code that names the id. An id named in several places is reported for
        // each place the scan returns.
        _Add(_FileOf(named.table), fmt::format("ID {0}", named.id), "ID",
             fmt::format("{0}:{1} names this id but the table lacks it", named.file, named.line));
    }
}

void TableCheck::_CheckCards()
{
    const CharacterCardTable* cards = TableManager::instance().characterCardTable();
    const CardLevelUpInfoTable* levels = TableManager::instance().cardLevelUpInfoTable();
    const ConstTable* constants = TableManager::instance().constTable();
    // All three tables are needed: the cards for the groups, the level table for the rows and the
    // constants for the highest grade.
    if (cards == nullptr || levels == nullptr || constants == nullptr)
        return;
    const int maxGrade = constants->maxGrade();
    const std::string cardFile = _FileOf(TableType::CHARACTER_CARD);
    const std::string levelFile = _FileOf(TableType::CARD_LEVEL_UP_INFO);
    for (const int group : cards->groupIDList())
    {
        // The grade 1 card decides whether a group is a character. Groups of other types, and
        // those without a grade 1 card, are skipped.
        const CharacterCardTableInfo* first = cards->GetInfo(group, 1);
        if (first == nullptr || first->type() != CharacterCardType::CHARACTER)
            continue;
        // The highest level is taken per group and then demanded of every grade. With maxGrade 3
        // and maxLevel 2 a group needs 3 cards and 6 level rows.
        const int maxLevel = levels->GetMaxLevel(group);
        for (int grade = 1; grade <= maxGrade; ++grade)
        {
            if (cards->GetInfo(group, grade) == nullptr)
                _Add(cardFile, fmt::format("group {0}", group), "Grade",
                     fmt::format("has no grade {0} card", grade));
            // The max keeps level 1 mandatory even when the group's highest level comes back as 0
            // or less; otherwise the loop would not run and the missing rows would go unnoticed.
            for (int level = 1; level <= std::max(1, maxLevel); ++level)
            {
                if (levels->GetInfo(group, grade, level) == nullptr)
                    _Add(levelFile, fmt::format("group {0}", group), "Level",
                         fmt::format("has no row for grade {0}, level {1}", grade, level));
            }
        }
    }
}

// The chances of a box are percentages and must add up to exactly 100: entries [60, 1] and [40, 2]
// pass, while 60 and 30 are reported as 90. A box without entries has a total of 0 and is reported
// too.
void TableCheck::_CheckRandomBoxes()
{
    for (const LoadedTableFile* file : _FilesOf(TableType::RANDOM_BOX))
    {
        for (const ITableInfo* base : file->rows)
        {
            const auto* box = static_cast<const RandomBoxTableInfo*>(base);
            int total = 0;
            for (const std::vector<int>* entry : box->valuesList())
            {
                if (entry->size() != 2)
                    _Add(file->path + ".json", RowName(box), "Value",
                         "an entry must be [chance in percent, reward id]");
                // An entry of the wrong size is still added, with 0 as the fallback chance, so the
                // same box may also be reported for its total.
                total += ArrayElement(*entry, RandomBoxTableInfo::CHANCE_INDEX, 0);
            }
            if (total != 100)
                _Add(file->path + ".json", RowName(box), "Value1",
                     fmt::format("the chances add up to {0}, not 100", total));
        }
    }
}

void TableCheck::_CheckConstants()
{
    const ConstTable* constants = TableManager::instance().constTable();
    if (constants == nullptr)
        return;
    const std::string file = _FileOf(TableType::CONST);
    // _CheckGrids measures the grids by whatever these constants say, so tables that agree on 4 x
    // 4 would pass there; this line holds the constants themselves to 3 x 3.
    if (constants->tileCollectionSizeX() != 3 || constants->tileCollectionSizeY() != 3)
        _Add(file, fmt::format("ID {0}", ConstTable::ID::TILE_COLLECTION_SIZE_X), "Value",
             "the pattern grid must be 3 x 3");
    if (constants->tileY() < 4)
        _Add(file, fmt::format("ID {0}", ConstTable::ID::TILE_Y), "Value",
             "the board needs at least four rows for the four enemy spawners");
}

// Returns 0 when the row was printed, 1 when the table or the row is missing and 2 for unusable
// arguments. In the case of 1, "null" still goes to out_, so a reader of that stream gets valid
// JSON.
int TableCheck::Dump(const std::string& kind_, const std::string& id_, std::ostream& out_, std::ostream& err_)
{
    // Both arguments are parsed before anything is loaded, so a mistyped kind or id fails at once.
    const std::optional<TableType> kind = EnumFromName<TableType>(kind_);
    const std::optional<long long> id = ParseWholeInteger(id_);
    if (!kind || !id)
    {
        err_ << "usage: mergefront-tablecheck DIR --dump KIND ID (KIND a table type name, ID an integer)\n";
        return 2;
    }
    _Load();
    const ITable* table = TableManager::instance().GetTable(*kind);
    if (table == nullptr)
    {
        err_ << fmt::format("the {0} table is not loaded\n", *kind);
        out_ << "null\n";
        return 1;
    }
    // Searches the rows in turn and prints the first with this id. The id stays a long long in the
    // comparison, so an oversized number isn't cut down to one that matches another row.
    for (const ITableInfo* row : table->GetInfos())
    {
        if (row->GetID() != *id)
            continue;
        boost::json::object object;
        // The columns describe how to read the row, so the output shows the values as the loader
        // stored them, not the text of the file.
        for (const TableColumn& column : table->GetRowColumns())
            object.emplace(column.name, column.dump(*row));
        PrintJson(object, out_);
        out_ << '\n';
        return 0;
    }
    out_ << "null\n";
    return 1;
}

} // namespace mf
