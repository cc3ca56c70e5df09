/*
 * Binds the fields of resource, sound and effect rows to their column names, and lists the ids
 * that the code knows by constant. Each ID::All() returns a view over a function-local static, so
 * the list is built on the first call and stays valid afterwards. The only lookup here is
 * GetFullRelativePath, which turns an id into a path through the table's GetInfo.
 */
#include "tables/ResourceTables.h"

#include "tables/TableCells.h"

#include <vector>

namespace mf
{

std::span<const TableColumn> ResourceTableInfo::Columns()
{
    // Columns() is a member so that it can name the private fields; the array is static because
    // the span does not own it.
    static const TableColumn columns[] = {
        MakeColumn<&ResourceTableInfo::_id>("ID"),
        MakeColumn<&ResourceTableInfo::_path>("Path"),
    };
    return columns;
}

std::span<const int> ResourceTable::ID::All()
{
    // The lambda runs once, when All() is first called. The list ends up with 27 ids: the 16
    // written out plus 11 tutorial pages.
    static const std::vector<int> ids = []
    {
        // Written by hand: a new constant in ResourceTable::ID shows up in All() only once it is
        // added here as well.
        std::vector<int> all = {
            AUDIO_OBJECT,          TILE,           INGAME_CARD,         INGAME_UNIT,
            INGAME_SYSTEM_MESSAGE, LOBBY_CARD,     LOBBY_SHOP_ITEM,     LOBBY_RANKING_REWARD_ITEM,
            LOBBY_MAIL_ITEM,       BLOCK_LAYER,    MESSAGE_POPUP_LAYER, WAITING_LAYER,
            SCREEN_FADER,          TUTORIAL_POPUP, ITEM_CARD_TEXTURE,   ITEM_CARD_PIECE_TEXTURE};
        // Page 0 adds 30001 and page 10 adds 30011, so raising TUTORIAL_PAGE_COUNT extends the
        // list without an edit here.
        for (int page = 0; page < TUTORIAL_PAGE_COUNT; ++page)
            all.push_back(TUTORIAL_1 + page);
        return all;
    }();
    return ids;
}

const std::string& ResourceTable::GetFullRelativePath(int id_) const
{
    // The function returns a reference, so the fallback has to outlive the call; a local string
    // would leave it dangling. A row whose path is itself empty cannot be told apart from an
    // unknown id.
    static const std::string empty;
    const Info* info = GetInfo(id_);
    return info != nullptr ? info->path() : empty;
}

std::span<const TableColumn> SoundTableInfo::Columns()
{
    static const TableColumn columns[] = {
        MakeColumn<&SoundTableInfo::_id>("ID"),
        MakeColumn<&SoundTableInfo::_resourceID>("ResourceID"),
        MakeColumn<&SoundTableInfo::_type>("Type"),
        MakeColumn<&SoundTableInfo::_volume>("Volume"),
    };
    return columns;
}

std::span<const int> SoundTable::ID::All()
{
    // A new sound constant must be entered here too. The array takes its size from the list, so
    // nothing flags a forgotten one.
    static const int ids[] = {YES,
                              NO,
                              NORMAL_ATTACK,
                              AVOID,
                              GAME_START,
                              ENTER_PLAYER_TURN,
                              ENTER_ENEMY_TURN,
                              ENTER_BOSS_ENEMY_TURN,
                              MOVING,
                              MERGE,
                              INGAME_BGM,
                              WIN,
                              LOSE,
                              BUY,
                              OPEN_PACKAGE,
                              LEVEL_UP,
                              LOBBY_BGM};
    return ids;
}

std::span<const TableColumn> FxTableInfo::Columns()
{
    static const TableColumn columns[] = {
        MakeColumn<&FxTableInfo::_id>("ID"),
        MakeColumn<&FxTableInfo::_resourceID>("ResourceID"),
        MakeColumn<&FxTableInfo::_scale>("Scale"),
        MakeColumn<&FxTableInfo::_duration>("Duration"),
    };
    return columns;
}

std::span<const int> FxTable::ID::All()
{
    // The same hand-kept rule as for sounds: the 14 ids here are the 14 constants of FxTable::ID.
    static const int ids[] = {CARD_MERGE_BEFORE_FX, CARD_MERGE_AFTER_FX,
                              BASE_DAMAGE_FX,       ADD_MP_FX,
                              UNIT_DEATH_FX,        HIT_FX,
                              BASE_DEATH_FX,        HEAL_FX,
                              UNIT_SPAWN_FX,        BUFF_UNIT_FX,
                              BASE_HIT_MP_FX,       BASE_ATTACK_DEATH_FX,
                              KILL_BUFF_FX,         CARD_LEVEL_UP_FX};
    return ids;
}

// The tables are instantiated here, where their rows are read.
template class Table<ResourceTableInfo>;
template class Table<SoundTableInfo>;
template class Table<FxTableInfo>;

} // namespace mf
