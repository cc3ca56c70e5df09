// The per-event costs of quests and random boxes: a wave collect over many active quests (it must not
// allocate: the task reuses its update list) and one random box draw.
#include "quest/QuestManager.h"
#include "shop/RandomBoxRoll.h"
#include "tables/RewardTables.h"
#include "tables/TableManager.h"
#include "user/UserManager.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <map>
#include <string>

namespace
{

using namespace mf;

// count_ wave quests for waves 1..count_, and a ten-entry box.
void LoadTables(int count_)
{
    // The JSON is put together by hand, and the last quest closes the array: with count_ 2, quest
    // 1 is followed by a comma and quest 2 by the closing brackets. With count_ 0 the loop would
    // not run and the text would stay open, so count_ must be at least 1.
    std::string quests = R"({"Infos":[)";
    for (int i = 1; i <= count_; ++i)
    {
        // Doubled braces come out as single ones, and {0} is used twice: quest 3 gets ID 3 and
        // IntValues [3].
        quests += fmt::format(R"({{"ID":{0},"CategoryType":"RANKING_BATTLE","TaskType":"WAVE_MISSION_CLEAR",)"
                              R"("AccumulateType":"NONE","GoalCount":1,"IntValues":[{0}]}})",
                              i);
        quests += i < count_ ? "," : "]}";
    }
    std::map<std::string, std::string> files;
    // The Path values leave out the folder, while the keys of the map below carry it.
    files["TableDatas/TableInfo"] = R"({"infos":[{"TableType":"QUEST","Path":"QuestTable"},
        {"TableType":"RANDOM_BOX","Path":"RandomBoxTable"}]})";
    files["TableDatas/QuestTable"] = quests;
    files["TableDatas/RandomBoxTable"] = R"({"Infos":[{"ID":1,"Value1":[10,1],"Value2":[10,2],"Value3":[10,3],
        "Value4":[10,4],"Value5":[10,5],"Value6":[10,6],"Value7":[10,7],"Value8":[10,8],"Value9":[10,9],
        "Value10":[10,10]}]})";
    // The map is captured by value because it is local: the source can still be asked after this
    // function has returned.
    TableManager::instance().Initialize(
        [files](const std::string& path_) -> std::optional<std::string>
        {
            const auto found = files.find(path_);
            return found != files.end() ? std::optional<std::string>(found->second) : std::nullopt;
        });
}

// The managers are singletons that outlive a run, so the end of the function takes down what the
// start set up. Otherwise the next size would begin with the quests and tables of the one before.
void BM_WaveCollect(benchmark::State& state_)
{
    const int count = static_cast<int>(state_.range(0));
    LoadTables(count);
    UserManager::instance().Initialize();
    // The third field is half the quest count, so 64 quests for waves 1 to 64 get 32, and the
    // quests lie on both sides of it. The temporary owner frees the record at the end of this
    // statement, so the raw pointer is good only during the call.
    UserManager::instance().localUser()->mission().ResetFromServer(
        std::make_unique<IOPMissionData>(IOPMissionData{0, 0, count / 2}).get());
    QuestManager& quests = QuestManager::instance();
    quests.Initialize();
    QuestTaskAbstract* task = quests.GetTask(QuestTaskType::WAVE_MISSION_CLEAR);
    for (auto _ : state_)
        benchmark::DoNotOptimize(task->GetCollect());
    // Counting quests rather than passes makes the rates for 8, 64 and 512 comparable per quest.
    state_.SetItemsProcessed(state_.iterations() * count);
    quests.UnInitialize();
    UserManager::instance().Reset();
    TableManager::instance().UnInitialize();
}
BENCHMARK(BM_WaveCollect)->Arg(8)->Arg(64)->Arg(512);

void BM_RandomBoxDraw(benchmark::State& state_)
{
    LoadTables(1);
    // Box 1 is the only row that LoadTables writes. The tables are released only after the loop,
    // since the loop still draws through this pointer.
    const RandomBoxTableInfo* box = TableManager::instance().randomBoxTable()->GetInfo(1);
    for (auto _ : state_)
        benchmark::DoNotOptimize(RandomBoxRoll::Roll(*box));
    TableManager::instance().UnInitialize();
}
BENCHMARK(BM_RandomBoxDraw);

} // namespace
