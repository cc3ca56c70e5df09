#pragma once
// The application's managers in the order the root starts them and the order it stops them. The
// root's start-up and shutdown walk these lists, and so does the test world, which starts a chosen
// few of them the way the game does; reordering a list here reorders both.

#include <array>
#include <cstdint>

namespace mf
{

enum class ManagerStep : uint8_t
{
    LOCAL_PREFS,
    IO_PROCESS,
    TIME_SCALE,
    RESOURCE,
    // The UI's object templates, registered with the running engine's assets.
    UI_TEMPLATES,
    TABLE,
    SCENE,
    UI,
    USER,
    // The pools of the battle's and the save queue's records.
    OBJECT_POOLS,
    // Not a manager: start-up waits one end of frame here if the tables are not complete yet.
    TABLES_LOADED,
    SHOP,
    ADS,
    SOUND,
    QUEST,
    SERVER,
    OPTION,
};

// Both lists hold one step a line, to be reordered by moving lines.
// clang-format off
inline constexpr std::array START_UP_ORDER{
    ManagerStep::LOCAL_PREFS,
    ManagerStep::IO_PROCESS,
    ManagerStep::TIME_SCALE,
    ManagerStep::RESOURCE,
    ManagerStep::UI_TEMPLATES,
    ManagerStep::TABLE,
    ManagerStep::SCENE,
    ManagerStep::UI,
    ManagerStep::USER,
    ManagerStep::OBJECT_POOLS,
    ManagerStep::TABLES_LOADED,
    ManagerStep::SHOP,
    ManagerStep::ADS,
    ManagerStep::SOUND,
    ManagerStep::QUEST,
    ManagerStep::SERVER,
    ManagerStep::OPTION,
};
// clang-format on

// The tables stay loaded until the user, shop, quest and option managers that hold their rows have
// stopped, and are released so that the application can start again in the same process. The pools
// follow, after the save queue has let go of its records. The local preferences go last, so that
// whatever the managers stored on their way out is made durable.
// clang-format off
inline constexpr std::array SHUTDOWN_ORDER{
    ManagerStep::TIME_SCALE,
    ManagerStep::RESOURCE,
    ManagerStep::SCENE,
    ManagerStep::UI,
    ManagerStep::SERVER,
    ManagerStep::USER,
    ManagerStep::SHOP,
    ManagerStep::ADS,
    ManagerStep::IO_PROCESS,
    ManagerStep::SOUND,
    ManagerStep::QUEST,
    ManagerStep::OPTION,
    ManagerStep::TABLE,
    ManagerStep::OBJECT_POOLS,
    ManagerStep::LOCAL_PREFS,
};
// clang-format on

} // namespace mf
