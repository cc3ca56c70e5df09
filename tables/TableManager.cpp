/*
 * Initialize clears the old state, loads the catalogue, then loads the files it lists in row
 * order. _LoadRecord handles one file: it gets the text from the text source, hashes it, parses it
 * into a temporary arena, makes the table through the TABLE_KINDS entry for its type, and has it
 * read and index its rows. _tableDic owns the tables, so typed pointers and row pointers must not
 * be used after UnInitialize. TableLog holds the current path during these steps, which ties
 * messages logged deep inside a table to their file.
 */
#include "tables/TableManager.h"

#include "tables/AITables.h"
#include "tables/CardLevelUpInfoTable.h"
#include "tables/CharacterCardTable.h"
#include "tables/ConstTable.h"
#include "tables/QuestTable.h"
#include "tables/ResourceTables.h"
#include "tables/RewardTables.h"
#include "tables/SkillTables.h"
#include "tables/StringTable.h"
#include "tables/TableInfoTable.h"
#include "tables/ValidatorTable.h"
#include "tables/WorldMapTables.h"

#include <array>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parser.hpp>
#include <exception>

namespace mf
{

namespace
{

template <class T>
constexpr TableKind Kind(TableType type_, std::string_view tableName_, std::string_view rowName_)
{
    return TableKind{type_, tableName_, rowName_,
                     []() -> std::unique_ptr<ITable> { return std::make_unique<T>(); }, &T::Info::Columns};
}

// FindKind uses the TableType value as the index, so the entries must stay in enum order without
// gaps. A new kind needs its entry at its own value and a larger array size.
const std::array<TableKind, 20> TABLE_KINDS = {
    Kind<TableInfoTable>(TableType::TABLE_INFO, "TableInfoTable", "TableInfoTable.Info"),
    Kind<ConstTable>(TableType::CONST, "ConstTable", "ConstTable.Info"),
    Kind<ResourceTable>(TableType::RESOURCE, "ResourceTable", "ResourceTable.Info"),
    Kind<StringTable>(TableType::STRING, "StringTable", "StringTable.Info"),
    Kind<SkillTable>(TableType::SKILL, "SkillTable", "SkillTable.Info"),
    Kind<StatusEffectTable>(TableType::STATUS_EFFECT, "StatusEffectTable", "StatusEffectTable.Info"),
    Kind<CharacterCardTable>(TableType::CHARACTER_CARD, "CharacterCardTable", "CharacterCardTable.Info"),
    Kind<AIMoveTable>(TableType::AI_MOVE, "AIMoveTable", "AIMoveTable.Info"),
    Kind<AIAtkTable>(TableType::AI_ATK, "AIAtkTable", "AIAtkTable.Info"),
    Kind<RespawnTable>(TableType::RESPAWN, "RespawnTable", "RespawnTable.Info"),
    Kind<WorldMapTable>(TableType::WORLD_MAP, "WorldMapTable", "WorldMapTable.Info"),
    Kind<CardLevelUpInfoTable>(TableType::CARD_LEVEL_UP_INFO, "CardLevelUpInfoTable",
                               "CardLevelUpInfoTable.Info"),
    Kind<ShopTable>(TableType::SHOP, "ShopTable", "ShopTable.Info"),
    Kind<RandomBoxTable>(TableType::RANDOM_BOX, "RandomBoxTable", "RandomBoxTable.Info"),
    Kind<BuffTable>(TableType::BUFF, "BuffTable", "BuffTable.Info"),
    Kind<RewardTable>(TableType::REWARD, "RewardTable", "RewardTable.Info"),
    Kind<FxTable>(TableType::FX, "FxTable", "FxTable.Info"),
    Kind<SoundTable>(TableType::SOUND, "SoundTable", "SoundTable.Info"),
    Kind<QuestTable>(TableType::QUEST, "QuestTable", "QuestTable.Info"),
    Kind<ValidatorTable>(TableType::VALIDATOR, "ValidatorTable", "ValidatorTable.Info"),
};

const TableKind* FindKind(TableType tableType_)
{
    // A negative value turns into a huge index and is refused with the others: QUEST (18) finds
    // entry 18, while NONE (20) and GROUP (21) give null.
    const auto index = static_cast<std::size_t>(tableType_);
    if (index >= TABLE_KINDS.size())
        return nullptr;
    return &TABLE_KINDS[index];
}

bool IsBlank(const std::string& text_)
{
    return TrimSpaces(text_).empty();
}

// Parses into a fresh arena; the error text names the line and column where the parse stopped.
boost::json::value ParseTableText(const std::string& text_, boost::json::monotonic_resource& arena_)
{
    boost::json::parser parser;
    parser.reset(&arena_); // the parsed value lives in the arena, released at once after mapping
    boost::system::error_code error;
    // write expects one complete document, so text left over after the value is an error too. On
    // failure it returns how many characters were consumed.
    const std::size_t used = parser.write(text_.data(), text_.size(), error);
    if (error)
    {
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < used && i < text_.size(); ++i)
        {
            if (text_[i] == '\n')
            {
                ++line;
                column = 1;
            }
            else
            {
                ++column;
            }
        }
        throw TableReadError(
            fmt::format("malformed JSON at line {0}, column {1}: {2}", line, column, error.message()));
    }
    // The value still lives in arena_, so the caller must keep the arena alive longer than the
    // value.
    return parser.release();
}

} // namespace

TableManager& TableManager::instance()
{
    static TableManager manager;
    return manager;
}

void TableManager::Initialize(TextSource source_)
{
    SetTextSource(std::move(source_));
    Initialize();
}

void TableManager::Initialize()
{
    // Makes a second Initialize a full reload; table pointers handed out before it are dead from
    // here on.
    UnInitialize();
    TableLog::Clear(); // the record keeps one load's messages, not the whole run's

    ITable* catalogue = _LoadRecord(nullptr, TableType::TABLE_INFO, std::string(TABLE_INFO_NAME));
    _tableInfoTable = dynamic_cast<TableInfoTable*>(catalogue);
    if (_tableInfoTable == nullptr)
    {
        // _LoadRecord has already cleared the path, so it is set again to file this message under
        // the catalogue.
        TableLog::SetCurrentPath(fmt::format("{0}/{1}", TABLE_ROOT_DIRECTORY_RELATIVE_PATH, TABLE_INFO_NAME));
        TableLog::Error("tableAddressTable is null.");
        TableLog::SetCurrentPath({});
    }
    else
    {
        // GetTable gives null for the first file of a type and the table already loaded for later
        // ones, which then add to it.
        for (const TableInfoTableInfo* row : _tableInfoTable->GetInfoEnumerator())
            _LoadRecord(GetTable(row->tableType()), row->tableType(), row->path());
    }
    // Has to follow the loop, because the pointers are looked up in _tableDic. Until here the
    // typed getters, apart from tableInfoTable, return null.
    _SetProperties();

    // A copy, since TableLog goes on collecting messages after loading.
    _loadErrors = TableLog::entries();
    // Set even when files failed or the catalogue is absent; loadErrors tells whether the load
    // went well.
    _isCompleteLoadData = true;
}

void TableManager::UnInitialize()
{
    _tableDic.clear();
    _loadErrors.clear();
    _loadedFiles.clear();
    _contentHash = CONTENT_HASH_START;
    _isCompleteLoadData = false;
    // With _tableDic empty each lookup finds nothing, so this nulls the typed pointers.
    // _tableInfoTable is not among them and is reset separately.
    _SetProperties();
    _tableInfoTable = nullptr;
}

ITable* TableManager::GetTable(TableType tableType_) const
{
    // The alias serves lookups only; FindKind has no entry for GROUP.
    if (tableType_ == TableType::GROUP)
        tableType_ = TableType::CHARACTER_CARD;
    const auto found = _tableDic.find(tableType_);
    return found != _tableDic.end() ? found->second.get() : nullptr;
}

const TableKind* TableManager::TableTypeToTableTypeName(TableType tableType_)
{
    const TableKind* kind = FindKind(tableType_);
    if (kind == nullptr)
        TableLog::Error("TableTypeToTableTypeName invalie type {0}", tableType_);
    return kind;
}

const TableKind* TableManager::TableTypeToTableTypeInfo(TableType tableType_)
{
    const TableKind* kind = FindKind(tableType_);
    if (kind == nullptr)
        TableLog::Error("TableTypeToTableTypeName invalie type {0}", tableType_);
    return kind;
}

std::uint64_t TableManager::HashText(std::uint64_t hash_, std::string_view text_)
{
    for (const char c : text_)
    {
        // Without the cast, a byte from 0x80 up could be sign-extended where char is signed and
        // would change the upper hash bits as well.
        hash_ ^= static_cast<std::uint8_t>(c);
        hash_ *= 1099511628211ull;
    }
    // The length ends each part, so "ab"+"c" and "a"+"bc" differ.
    for (std::size_t size = text_.size(), i = 0; i < 8; ++i, size >>= 8)
    {
        // Eight bytes go in, lowest first, whatever the width of size_t: for "ab" that is 2, then
        // seven zeros.
        hash_ ^= size & 0xFFu;
        hash_ *= 1099511628211ull;
    }
    return hash_;
}

// Returns null if the file gave no table, existingTable_ if the file was a later one of its type,
// and otherwise the new table, now owned by _tableDic.
ITable* TableManager::_LoadRecord(ITable* existingTable_, TableType tableType_, const std::string& fileName_)
{
    const std::string path = fmt::format("{0}/{1}", TABLE_ROOT_DIRECTORY_RELATIVE_PATH, fileName_);
    TableLog::SetCurrentPath(path);
    // Added before anything can fail, so a bad file is listed too, with loaded false. The
    // reference holds only while nothing else is added to _loadedFiles.
    LoadedTableFile& file = _loadedFiles.emplace_back();
    file.type = tableType_;
    file.path = path;

    std::unique_ptr<ITable> table;
    bool indexing = false;
    try
    {
        // An unset source counts as a missing file: the throw below is caught in this method and
        // logged.
        const std::optional<std::string> text = _textSource ? _textSource(path) : std::nullopt;
        if (!text)
            throw TableReadError("the text resource was not found");
        // Hashed before the checks, so blank and malformed files count as well; a file that was
        // not found leaves the hash as it was.
        _contentHash = HashText(HashText(_contentHash, path), *text);
        if (IsBlank(*text))
        {
            TableLog::Error("Fail Load Table Path : {0}", path);
            TableLog::SetCurrentPath({});
            return nullptr;
        }
        // One arena block sized for the whole file spares the parser its growth steps.
        boost::json::monotonic_resource arena(text->size() * 2);
        const boost::json::value root = ParseTableText(*text, arena);
        // A file holding just the JSON word null parses without error but has no rows to read.
        if (root.is_null())
        {
            TableLog::Error("Fail Load Table Path : {0}", path);
            TableLog::SetCurrentPath({});
            return nullptr;
        }
        const TableKind* kind = FindKind(tableType_);
        if (kind == nullptr)
        {
            TableLog::Error("Not Register Table Type!!! Path : {0}", path);
            TableLog::SetCurrentPath({});
            return nullptr;
        }
        table = kind->create();
        table->ReadRows(root);
        // Noted before LoadComplete, which may carry the rows over into existingTable_.
        file.rows = table->GetFileRows();
        indexing = true;
        table->LoadComplete(existingTable_);
    }
    catch (const std::exception& error_)
    {
        TableLog::Error("Exception : {0} {1}", path, error_.what());
        // A failure before indexing drops the table. One during indexing keeps it, with whatever
        // was indexed up to then.
        if (!indexing)
            table.reset();
    }
    TableLog::SetCurrentPath({});
    if (!table)
        return nullptr;

    file.loaded = true;
    // A later file of a kind only carried its rows into the table loaded first.
    if (existingTable_ != nullptr)
        return existingTable_;
    // Taken before the move empties table; the object itself stays at the same address.
    ITable* result = table.get();
    // emplace changes nothing if the key exists, so a null existingTable_ must mean that this type
    // is not in the map yet.
    _tableDic.emplace(tableType_, std::move(table));
    return result;
}

// Must run again whenever _tableDic has been filled or cleared. A type that was not loaded gives
// null, as dynamic_cast passes null through.
void TableManager::_SetProperties()
{
    _constTable = dynamic_cast<ConstTable*>(GetTable(TableType::CONST));
    _resourceTable = dynamic_cast<ResourceTable*>(GetTable(TableType::RESOURCE));
    _stringTable = dynamic_cast<StringTable*>(GetTable(TableType::STRING));
    _characterCardTable = dynamic_cast<CharacterCardTable*>(GetTable(TableType::CHARACTER_CARD));
    _skillTable = dynamic_cast<SkillTable*>(GetTable(TableType::SKILL));
    _statusEffectTable = dynamic_cast<StatusEffectTable*>(GetTable(TableType::STATUS_EFFECT));
    _aiAtkTable = dynamic_cast<AIAtkTable*>(GetTable(TableType::AI_ATK));
    _aiMoveTable = dynamic_cast<AIMoveTable*>(GetTable(TableType::AI_MOVE));
    _respawnTable = dynamic_cast<RespawnTable*>(GetTable(TableType::RESPAWN));
    _worldMapTable = dynamic_cast<WorldMapTable*>(GetTable(TableType::WORLD_MAP));
    _cardLevelUpInfoTable = dynamic_cast<CardLevelUpInfoTable*>(GetTable(TableType::CARD_LEVEL_UP_INFO));
    _shopTable = dynamic_cast<ShopTable*>(GetTable(TableType::SHOP));
    _buffTable = dynamic_cast<BuffTable*>(GetTable(TableType::BUFF));
    _randomBoxTable = dynamic_cast<RandomBoxTable*>(GetTable(TableType::RANDOM_BOX));
    _rewardTable = dynamic_cast<RewardTable*>(GetTable(TableType::REWARD));
    _soundTable = dynamic_cast<SoundTable*>(GetTable(TableType::SOUND));
    _fxTable = dynamic_cast<FxTable*>(GetTable(TableType::FX));
    _questTable = dynamic_cast<QuestTable*>(GetTable(TableType::QUEST));
    _validatorTable = dynamic_cast<ValidatorTable*>(GetTable(TableType::VALIDATOR));
}

} // namespace mf
