#include "server/BattlePlayerHooks.h"

#include "battle/BattleLocalUser.h"
#include "quest/QuestManager.h"
#include "server/ServerManager.h"

namespace mf
{

void ConnectBattlePlayer(BattleLocalUser& player_)
{
    // Looked up at the call: the server manager is a scene object and may have been made again.
    player_.gameResultLog = [](GameResultType result_)
    {
        if (ServerManager* server = ServerManager::Instance())
            server->GameResultLog(result_);
    };
    player_.waveMissionClear = []
    {
        QuestManager::instance().TriggerQuest(QuestTaskType::WAVE_MISSION_CLEAR);
    };
}

} // namespace mf
