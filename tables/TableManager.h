#pragma once
// Loads the catalogue and every table file it lists, once, at start-up, and hands out the tables.
// Bad files are logged and skipped; start-up always goes on.

#include "tables/ITable.h"
#include "tables/TableLog.h"
#include "tables/TableType.h"
#include "tables/TextSource.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mf
{

class TableInfoTable;
class ConstTable;
class ResourceTable;
class StringTable;
class CharacterCardTable;
class SkillTable;
class StatusEffectTable;
class AIAtkTable;
class AIMoveTable;
class RespawnTable;
class WorldMapTable;
class CardLevelUpInfoTable;
class ShopTable;
class BuffTable;
class RandomBoxTable;
class RewardTable;
class SoundTable;
class FxTable;
class QuestTable;
class ValidatorTable;

// What the type mappers know of a kind: its table class, its row class and how to make one.
struct TableKind
{
    TableType type = TableType::NONE;
    std::string_view tableClassName;
    std::string_view rowClassName;
    std::unique_ptr<ITable> (*create)() = nullptr;
    std::span<const TableColumn> (*rowColumns)() = nullptr;
};

// One file as it was loaded, with the rows it carried (for the table check and its messages).
struct LoadedTableFile
{
    TableType type = TableType::NONE;
    std::string path;
    bool loaded = false;
    std::vector<const ITableInfo*> rows;
};

class TableManager
{
public:
    static constexpr int INVALID_TABLE_ID = -1;
    static constexpr std::string_view TABLE_INFO_NAME = "TableInfo";
    static constexpr std::string_view TEXT_EXTENSION = "json";
    static constexpr std::string_view BINARY_EXTENSION = "asset";
    static constexpr std::string_view TABLE_ROOT_DIRECTORY_RELATIVE_PATH = "TableDatas";

    static TableManager& instance();

    void SetTextSource(TextSource source_) { _textSource = std::move(source_); }
    void Initialize();
    void Initialize(TextSource source_);
    // Releases every table: the manager is as after construction (the text source stays set).
    void UnInitialize();

    ITable* GetTable(TableType tableType_) const;
    bool isCompleteLoadData() const { return _isCompleteLoadData; }

    static const TableKind* TableTypeToTableTypeName(TableType tableType_);
    static const TableKind* TableTypeToTableTypeInfo(TableType tableType_);
    static bool IsValidID(int id_) { return id_ != INVALID_TABLE_ID && id_ != 0; }

    TableInfoTable* tableInfoTable() const { return _tableInfoTable; }
    ConstTable* constTable() const { return _constTable; }
    ResourceTable* resourceTable() const { return _resourceTable; }
    StringTable* stringTable() const { return _stringTable; }
    CharacterCardTable* characterCardTable() const { return _characterCardTable; }
    SkillTable* skillTable() const { return _skillTable; }
    StatusEffectTable* statusEffectTable() const { return _statusEffectTable; }
    AIAtkTable* aiAtkTable() const { return _aiAtkTable; }
    AIMoveTable* aiMoveTable() const { return _aiMoveTable; }
    RespawnTable* respawnTable() const { return _respawnTable; }
    WorldMapTable* worldMapTable() const { return _worldMapTable; }
    CardLevelUpInfoTable* cardLevelUpInfoTable() const { return _cardLevelUpInfoTable; }
    ShopTable* shopTable() const { return _shopTable; }
    BuffTable* buffTable() const { return _buffTable; }
    RandomBoxTable* randomBoxTable() const { return _randomBoxTable; }
    RewardTable* rewardTable() const { return _rewardTable; }
    SoundTable* soundTable() const { return _soundTable; }
    FxTable* fxTable() const { return _fxTable; }
    QuestTable* questTable() const { return _questTable; }
    ValidatorTable* validatorTable() const { return _validatorTable; }

    // The messages of the last Initialize, in order, each with the file it concerns.
    const std::vector<TableLogEntry>& loadErrors() const { return _loadErrors; }
    // FNV-1a over every table file's path and text, in load order: two games agree on it only when
    // they play by the same tables (a replay names the tables it was played on).
    std::uint64_t contentHash() const { return _contentHash; }
    const std::vector<LoadedTableFile>& loadedFiles() const { return _loadedFiles; }

private:
    TableManager() = default;

    ITable* _LoadRecord(ITable* existingTable_, TableType tableType_, const std::string& fileName_);
    void _SetProperties();

    TextSource _textSource;
    static constexpr std::uint64_t CONTENT_HASH_START = 14695981039346656037ull;
    static std::uint64_t HashText(std::uint64_t hash_, std::string_view text_);

    bool _isCompleteLoadData = false;
    std::uint64_t _contentHash = CONTENT_HASH_START;
    std::map<TableType, std::unique_ptr<ITable>> _tableDic;
    std::unique_ptr<ITable> _catalogue;
    std::vector<TableLogEntry> _loadErrors;
    std::vector<LoadedTableFile> _loadedFiles;

    TableInfoTable* _tableInfoTable = nullptr;
    ConstTable* _constTable = nullptr;
    ResourceTable* _resourceTable = nullptr;
    StringTable* _stringTable = nullptr;
    CharacterCardTable* _characterCardTable = nullptr;
    SkillTable* _skillTable = nullptr;
    StatusEffectTable* _statusEffectTable = nullptr;
    AIAtkTable* _aiAtkTable = nullptr;
    AIMoveTable* _aiMoveTable = nullptr;
    RespawnTable* _respawnTable = nullptr;
    WorldMapTable* _worldMapTable = nullptr;
    CardLevelUpInfoTable* _cardLevelUpInfoTable = nullptr;
    ShopTable* _shopTable = nullptr;
    BuffTable* _buffTable = nullptr;
    RandomBoxTable* _randomBoxTable = nullptr;
    RewardTable* _rewardTable = nullptr;
    SoundTable* _soundTable = nullptr;
    FxTable* _fxTable = nullptr;
    QuestTable* _questTable = nullptr;
    ValidatorTable* _validatorTable = nullptr;
};

} // namespace mf
