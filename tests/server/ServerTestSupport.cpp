/*
 * Runs the game's managers against a real backend process, so that tests can drive requests frame
 * by frame and then look at the stored rows. The fixture starts the service, lets the test prepare
 * data on it, and only then builds and starts the world with the service's url. The world replaces
 * the screen hooks with recorders before the server manager starts, so popups and waiting screens
 * end up in lists and counters. Requests are answered during frames, so the helpers that wait for
 * something do it by running frames until a condition holds. Teardown goes the other way round:
 * first the world, then the service.
 */
#include "ServerTestSupport.h"

#include "server/Authentication.h"
#include "user/GameDataBackend.h"

namespace mf::test
{

// Builds a small set of tables whose ids refer to one another. TableInfo names the path of each
// further table, and every such path needs an entry here under TableDatas. Tests rely on the exact
// numbers, so a changed value can break expectations in several of them.
std::map<std::string, std::string> ServerTables()
{
    std::map<std::string, std::string> files;
    files["TableDatas/TableInfo"] = R"({"infos":[
        {"TableType":"CONST","Path":"ConstTable"},
        {"TableType":"STRING","Path":"StringTable"},
        {"TableType":"AI_MOVE","Path":"AIMoveTable"},
        {"TableType":"AI_ATK","Path":"AIAtkTable"},
        {"TableType":"CHARACTER_CARD","Path":"CharacterCardTable"},
        {"TableType":"CARD_LEVEL_UP_INFO","Path":"CardLevelUpInfoTable"},
        {"TableType":"WORLD_MAP","Path":"WorldMapTable"},
        {"TableType":"REWARD","Path":"RewardTable"}]})";
    files["TableDatas/ConstTable"] = R"({"Infos":[
        {"ID":1,"Value":1},{"ID":2,"Value":2},{"ID":3,"Value":5},{"ID":4,"Value":6},{"ID":5,"Value":99},
        {"ID":10010,"Value":4},{"ID":10014,"Value":2},{"ID":10022,"Value":1},
        {"ID":20002,"Value":10},{"ID":20003,"Value":5}]})";
    files["TableDatas/StringTable"] = R"({"Infos":[
        {"ID":903004,"Kor":"쿠폰 오류","Eng":"Coupon error"},
        {"ID":903005,"Kor":"랭킹 오류","Eng":"Rank error"},
        {"ID":903006,"Kor":"랭킹 집계 중","Eng":"Rank being counted"},
        {"ID":908034,"Kor":"잘못된 쿠폰 번호","Eng":"Invalid coupon number"},
        {"ID":908035,"Kor":"우편함에 추가되었습니다","Eng":"Added to the mail box"}]})";
    files["TableDatas/AIMoveTable"] = R"({"Infos":[{"ID":1,"Value":1,"Values":[0,1,0]}]})";
    files["TableDatas/AIAtkTable"] = R"({"Infos":[
        {"ID":1,"JobType":"BASIC","Type":"SINGLE","Values":[0,1,0]},
        {"ID":2,"JobType":"HEALER","Type":"SINGLE","Values":[0,1,0]},
        {"ID":3,"JobType":"BUFFER","Type":"SINGLE","Values":[0,1,0]}]})";
    // Each AiMoveID and AiAtkID must exist in the two AI tables above: move 1 and attacks 1 to 3.
    files["TableDatas/CharacterCardTable"] = R"({"Infos":[
        {"ID":1001,"GroupID":1,"Type":"CHARACTER","Grade":1,"Hp":10,"AiMoveID":1,"AiAtkID":2,"Cost":2},
        {"ID":2001,"GroupID":2,"Type":"CHARACTER","Grade":1,"Hp":10,"AiMoveID":1,"AiAtkID":3,"Cost":2},
        {"ID":3001,"GroupID":3,"Type":"CHARACTER","Grade":1,"Hp":10,"AiMoveID":1,"AiAtkID":2,"Cost":3},
        {"ID":4001,"GroupID":4,"Type":"CHARACTER","Grade":1,"Hp":10,"AiMoveID":1,"AiAtkID":3,"Cost":3},
        {"ID":5001,"GroupID":5,"Type":"CHARACTER","Grade":1,"Hp":10,"AiMoveID":1,"AiAtkID":1,"Cost":4},
        {"ID":6001,"GroupID":6,"Type":"CHARACTER","Grade":1,"Hp":10,"AiMoveID":1,"AiAtkID":1,"Cost":1},
        {"ID":7002,"GroupID":7,"Type":"CHARACTER","Grade":2,"Hp":10,"AiMoveID":1,"AiAtkID":1,"Cost":1}]})";
    files["TableDatas/CardLevelUpInfoTable"] = R"({"Infos":[
        {"ID":6,"CharGroupID":6,"Grade":1,"Level":1,"Hp":1,"LevelupCount":3},
        {"ID":7,"CharGroupID":6,"Grade":1,"Level":2,"Hp":2,"LevelupCount":3}]})";
    files["TableDatas/WorldMapTable"] = R"({"Infos":[
        {"ID":1,"Chapter":1,"Stage":1,"ModeType":"SCENARIO"},
        {"ID":2,"Chapter":1,"Stage":2,"ModeType":"SCENARIO"},
        {"ID":100,"ModeType":"RANKING_BATTLE"}]})";
    // Expected totals come from these counts: five pieces of mail for 102 give 5 * 30 = 150 gems.
    files["TableDatas/RewardTable"] = R"({"Infos":[
        {"ID":101,"ItemType":"GOLD","Count":500},{"ID":102,"ItemType":"GEM","Count":30},
        {"ID":103,"ItemType":"CARD","GroupID":6,"Count":1}]})";
    return files;
}

// Only prepares the world; Start runs it. The callbacks set here and in _RecordUi capture this, so
// the object must stay at its address while they are in use.
ServerWorld::ServerWorld(std::string url_, std::map<std::string, std::string> tables_)
{
    WorldOptions options;
    options.tables = WorldTables::Files(std::move(tables_));
    options.managers = {ManagerStep::LOCAL_PREFS, ManagerStep::IO_PROCESS, ManagerStep::TABLE,
                        ManagerStep::USER, ManagerStep::SERVER};
    options.serverUrl = std::move(url_);
    // The recording hooks stand before the server manager starts.
    options.onStarted = [this](ManagerStep step_)
    {
        if (step_ == ManagerStep::USER)
            _RecordUi();
    };
    _world = std::make_unique<GameWorld>(std::move(options));
    _world->afterStep = [this]
    {
        // Looked up after every step, so a test can set or clear onFrame between frames.
        if (onFrame)
            onFrame();
    };
}

ServerWorld::~ServerWorld() = default;

void ServerWorld::Start()
{
    _world->Start();
    ASSERT_NE(ServerManager::Instance(), nullptr);
}

void ServerWorld::Stop()
{
    _world->Stop();
}

void ServerWorld::_RecordUi()
{
    ScreenHooks& hooks = ScreenHooks::instance();
    hooks.openOneButton = [this](const std::string& text_, std::function<void()> onOK_)
    {
        // The action is kept and not run, so a popup counts as still open until a test calls its
        // action. Text and action share an index as long as neither list is cleared alone.
        _ui.popups.push_back(text_);
        _ui.popupActions.push_back(std::move(onOK_));
    };
    hooks.showWaiting = [this]
    {
        ++_ui.waitingShown;
    };
    hooks.hideWaiting = [this]
    {
        ++_ui.waitingHidden;
    };
    hooks.openUrl = [this](const std::string& url_)
    {
        _ui.openedUrls.push_back(url_);
        // Reports the page as opened, so the caller goes on as after a success while no browser
        // starts.
        return true;
    };
    hooks.quit = [this]
    {
        // Counts the request and returns, so the test process lives on.
        ++_ui.quits;
    };
}

void ServerWorld::Frame()
{
    _world->Frame();
}

bool ServerWorld::RunUntil(const std::function<bool()>& done_)
{
    return PollUntil([this] { Frame(); }, done_);
}

// Waits until nothing is on its way. The queue count alone is not enough: a pipeline item may have
// left the queue and still wait for its answer, and requests made straight to the manager, such as
// logs, never enter the queue. A completed command still counts until a poll drops it.
bool ServerWorld::Settle()
{
    IOProcessManager& pipeline = IOProcessManager::instance();
    return RunUntil(
        [&]
        {
            return pipeline.GetWaitingQueCount() == 0 && !pipeline.IsWaitingForResponse() &&
                   manager().commandCount() == 0;
        });
}

// Turns a request with a callback into a plain call that returns the answer. The callback may run
// inside the request or in a later frame. False means a failed request or no answer at all, and
// the second case also fails the test.
bool ServerWorld::Call(const std::function<void(ServerManager&, NetworkCommand::Callback)>& request_)
{
    bool answered = false;
    bool result = false;
    request_(manager(),
             [&](bool success_)
             {
                 EXPECT_FALSE(answered) << "a callback ran twice";
                 answered = true;
                 result = success_;
             });
    EXPECT_TRUE(RunUntil([&] { return answered; })) << "no answer in time";
    // The frame the command is dropped in.
    Frame();
    return result;
}

// Returns once the routine has ended, not once its effects are stored; tests call Settle
// afterwards for saves that are still on their way.
void ServerWorld::Run(engine::Routine routine_)
{
    const engine::RoutineHandle handle = manager().StartRoutine(std::move(routine_));
    EXPECT_TRUE(RunUntil([&] { return !engine().IsRunning(handle); })) << "the routine did not end";
}

// Two steps in a fixed order: the routine that authenticates the device, then the login with the
// games service. If the first reports failure or never calls back, device stays false and the
// login is not tried.
bool ServerWorld::SignInWithGamesService()
{
    bool device = false;
    Run(manager().Authenticate([&](bool success_) { device = success_; }));
    if (!device)
        return false;
    return Call([](ServerManager& m_, NetworkCommand::Callback done_)
                { m_.RequestLogin(LoginType::Google, "", "", std::move(done_)); });
}

void ServerTest::StartService()
{
    // The skip returns from this function alone and leaves _service null, which is how SetUp knows
    // to stop.
    if (!ServiceProcess::Available())
        GTEST_SKIP() << "mergefront-backend is not built here";
    auto service = std::make_unique<ServiceProcess>();
    ASSERT_TRUE(service->Start());
    // Handed over only after a successful start, so a non-null _service is one that was started.
    _service = std::move(service);
}

void ServerTest::SetUp()
{
    StartService();
    if (_service == nullptr)
        return;
    // Runs with the service up and no world yet: overrides can use _service but not _world, and
    // their data is in place before the game first connects.
    _PrepareService();
    _world = std::make_unique<ServerWorld>(_service->url());
    _world->Start();
}

void ServerTest::TearDown()
{
    // The world goes first, so its client is gone before the service stops. TearDown also runs
    // after a skipped SetUp, hence the null check below.
    _world.reset();
    if (_service != nullptr)
    {
        EXPECT_TRUE(_service->Stop()) << "the service did not stop cleanly:\n" << _service->StderrText();
    }
}

std::string ServerTest::AdminRows(const std::string& gamerOrLogin_, const std::string& table_,
                                  bool login_) const
{
    return _service->Admin({"rows", login_ ? "--login" : "--user", gamerOrLogin_, "--table", table_});
}

} // namespace mf::test

namespace mf::test
{

// Asks the client directly and leaves the records in memory untouched, so the result shows what
// the service holds. An empty array means no rows or a failed read, and a failed read also fails
// the test.
boost::json::array ReadRows(ServerWorld& world_, const std::string& table_)
{
    boost::json::array rows;
    bool done = false;
    world_.manager().client()->GetMyRows(table_, 10,
                                         [&](const services::BackendResponse& response_)
                                         {
                                             done = true;
                                             EXPECT_TRUE(response_.IsSuccess()) << response_.GetMessage();
                                             const boost::json::value* found =
                                                 response_.GetReturnValue().as_object().if_contains("rows");
                                             if (found != nullptr && found->is_array())
                                                 rows = found->as_array();
                                         });
    EXPECT_TRUE(world_.RunUntil([&] { return done; }));
    return rows;
}

// Reads a number cell, an object with the digits as a string under N: {"N":"500"} gives "500". A
// missing column, or a cell of another shape, gives an empty string, so a test can also check that
// a column has no number.
std::string NumberOf(const boost::json::object& row_, std::string_view column_)
{
    const boost::json::value* cell = row_.if_contains(column_);
    const boost::json::value* number =
        cell != nullptr && cell->is_object() ? cell->as_object().if_contains("N") : nullptr;
    return number != nullptr && number->is_string() ? std::string(number->as_string()) : "";
}

} // namespace mf::test
