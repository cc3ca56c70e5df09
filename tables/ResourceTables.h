/*
 * Three parallel pairs of row type and table, for paths, sounds and effects. Each row type carries
 * its defaults, its getters and a Columns() list. Each table adds a nested ID struct, whose
 * constants let code name a row without a bare number and whose All() returns them as one list.
 * None of the three tables overrides _IndexRows, so the way rows are filed is left to Table.
 */
#pragma once
// Resource paths, sounds and effects by numeric id.

#include "tables/GameEnums.h"
#include "tables/Table.h"

#include <string>

namespace mf
{

// The path is handed out by reference, so the text is only good for as long as the row it came
// from.
class ResourceTableInfo : public ITableInfo
{
public:
    int GetID() const override { return _id; }
    int id() const { return _id; }
    const std::string& path() const { return _path; }

    static std::span<const TableColumn> Columns();

private:
    int _id = -1;
    std::string _path;
};

// Adds to Table the fixed ids and a lookup that never returns a null pointer for the caller to
// check.
class ResourceTable final : public Table<ResourceTableInfo>
{
public:
    // Only a namespace for constants: it has no data members, and All() is static, so no object of
    // it is needed.
    struct ID
    {
        static constexpr int AUDIO_OBJECT = 10000;
        static constexpr int TILE = 10001;
        static constexpr int INGAME_CARD = 10002;
        static constexpr int INGAME_UNIT = 10003;
        static constexpr int INGAME_SYSTEM_MESSAGE = 10004;
        static constexpr int LOBBY_CARD = 11001;
        static constexpr int LOBBY_SHOP_ITEM = 11002;
        static constexpr int LOBBY_RANKING_REWARD_ITEM = 11003;
        static constexpr int LOBBY_MAIL_ITEM = 11004;
        static constexpr int BLOCK_LAYER = 20001;
        static constexpr int MESSAGE_POPUP_LAYER = 20002;
        static constexpr int WAITING_LAYER = 20003;
        static constexpr int SCREEN_FADER = 20004;
        static constexpr int TUTORIAL_POPUP = 20005;
        // The tutorial pages' pictures, one set for every language: the popup writes the texts.
        static constexpr int TUTORIAL_1 = 30001; // … TUTORIAL_11 = 30011
        // Not an id but the number of pages. The pages take consecutive ids from TUTORIAL_1, so
        // with 11 of them 30001 to 30011 are in use, and adding pages needs the ids after 30011 to
        // be free.
        static constexpr int TUTORIAL_PAGE_COUNT = 11;
        static constexpr int ITEM_CARD_TEXTURE = 700115;
        static constexpr int ITEM_CARD_PIECE_TEXTURE = 700116;

        // The view points at static storage, so it can be kept; the ids come in the order written
        // in the definition, not sorted by rule.
        static std::span<const int> All();
    };

    // The row's path, or empty text when the id has no row.
    const std::string& GetFullRelativePath(int id_) const;
};

// Holds a resource id rather than a path, so a caller has to look the path up separately.
class SoundTableInfo : public ITableInfo
{
public:
    int GetID() const override { return _id; }
    int id() const { return _id; }
    int resourceID() const { return _resourceID; }
    SoundType type() const { return _type; }
    float volume() const { return _volume; }

    static std::span<const TableColumn> Columns();

private:
    // Both ids start at -1, a value that none of the ID constants in these tables uses.
    int _id = -1;
    int _resourceID = -1;
    SoundType _type = SoundType::NONE;
    // Starts at 1 and not 0, so a row that is given no volume does not report silence.
    float _volume = 1;
};

class SoundTable final : public Table<SoundTableInfo>
{
public:
    // The numbers have gaps, such as 2001 followed by 2003, so go through All() instead of
    // counting from one constant to the next.
    struct ID
    {
        static constexpr int YES = 1001;
        static constexpr int NO = 1002;
        static constexpr int NORMAL_ATTACK = 2001;
        static constexpr int AVOID = 2003;
        static constexpr int GAME_START = 2101;
        static constexpr int ENTER_PLAYER_TURN = 2102;
        static constexpr int ENTER_ENEMY_TURN = 2103;
        static constexpr int ENTER_BOSS_ENEMY_TURN = 2104;
        static constexpr int MOVING = 2501;
        static constexpr int MERGE = 2502;
        static constexpr int INGAME_BGM = 2901;
        static constexpr int WIN = 3001;
        static constexpr int LOSE = 3002;
        static constexpr int BUY = 3003;
        static constexpr int OPEN_PACKAGE = 3004;
        static constexpr int LEVEL_UP = 3005;
        static constexpr int LOBBY_BGM = 3901;

        static std::span<const int> All();
    };
};

// Built like the sound row, with a scale and a duration in place of the type and volume.
class FxTableInfo : public ITableInfo
{
public:
    int GetID() const override { return _id; }
    int id() const { return _id; }
    int resourceID() const { return _resourceID; }
    float scale() const { return _scale; }
    float duration() const { return _duration; }

    static std::span<const TableColumn> Columns();

private:
    int _id = -1;
    int _resourceID = -1;
    // 1 leaves a size unchanged when multiplied by it, whereas the duration below starts at 0.
    float _scale = 1;
    float _duration = 0;
};

class FxTable final : public Table<FxTableInfo>
{
public:
    // These ids are not consecutive either: they mostly step by ten, and the last one jumps from
    // 900120 to 910010.
    struct ID
    {
        static constexpr int CARD_MERGE_BEFORE_FX = 900010;
        static constexpr int CARD_MERGE_AFTER_FX = 900011;
        static constexpr int BASE_DAMAGE_FX = 900020;
        static constexpr int ADD_MP_FX = 900030;
        static constexpr int UNIT_DEATH_FX = 900040;
        static constexpr int HIT_FX = 900050;
        static constexpr int BASE_DEATH_FX = 900060;
        static constexpr int HEAL_FX = 900070;
        static constexpr int UNIT_SPAWN_FX = 900080;
        static constexpr int BUFF_UNIT_FX = 900090;
        static constexpr int BASE_HIT_MP_FX = 900100;
        static constexpr int BASE_ATTACK_DEATH_FX = 900110;
        static constexpr int KILL_BUFF_FX = 900120;
        static constexpr int CARD_LEVEL_UP_FX = 910010;

        static std::span<const int> All();
    };
};

} // namespace mf
