#pragma once
// All traffic with the backend: a caller asks for an operation, the manager creates the matching
// command and sends it. The manager polls the backend client and its commands once per frame and drops
// the finished ones. One instance, a scene object that survives scene loads.

#include "app/Singleton.h"
#include "engine/routine/Routine.h"
#include "server/Chart.h"
#include "server/NetworkCommand.h"
#include "server/ServerGameDataBackend.h"
#include "server/ServerSettings.h"
#include "server/ServerTypes.h"
#include "user/IOProcessType.h"

#include <boost/json/object.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mf
{

class Authentication;
class GameData;
class UserMission;
enum class BuyResultType : std::int32_t;
enum class GameResultType : std::int32_t;

class ServerManager final : public Singleton<ServerManager>
{
public:
    using Callback = NetworkCommand::Callback;

    ServerManager();
    ~ServerManager() override;

    // The settings the next Initialize uses (the program's flags, a test's service).
    static void Configure(ServerSettings settings_);
    static const ServerSettings& settings();

    // Title start: the version string, the backend client, the chart; registers the save pipeline's
    // backend. Again after UnInitialize only.
    void Initialize();
    // Back to a new manager: commands and answers outstanding are dropped, their callbacks never run.
    void UnInitialize();
    bool isInitialize() const { return _client != nullptr; }

    // callback_(success, forcedUpdate); a forced update opens the store page and quits once the
    // player closes the popup.
    void CheckApplicationVersion(std::function<void(bool success_, bool forcedUpdate_)> callback_);

    void AddCommand(std::shared_ptr<NetworkCommand> command_);
    // One-shot: true (and cleared) once an inner request of a staged routine has answered.
    bool WaitForResponse();
    void SetMoveNext() { _moveNext = true; }

    Chart& chart() { return *_chart; }
    services::BackendClient* client() const { return _client.get(); }
    Authentication* authentication() const { return _authentication.get(); }
    int commandCount() const { return static_cast<int>(_commandQueue.size()); }
    const std::string& currentVersion() const { return _currentVersion; }

    // Sign-in and account.
    engine::Routine Authenticate(Callback callback_);
    void RequestLogin(LoginType type_, std::string id_, std::string password_, Callback callback_);
    void RequestSignUp(std::string id_, std::string password_, Callback callback_);
    void RequestGetUserInfo(Callback callback_);
    void RequestCheckNicknameDuplication(std::string nickname_, Callback callback_);
    void RequestCreateNickname(std::string nickname_, Callback callback_);
    void RequestUpdateNickname(std::string nickname_, Callback callback_);

    // Records. The record must outlive the answer (the player's records live for the whole run).
    void RequestSaveMoney(GameData* record_, Callback callback_);
    void RequestSaveMission(GameData* record_, Callback callback_);
    void RequestSaveDeck(GameData* record_, Callback callback_);
    void RequestSaveQuest(GameData* record_, Callback callback_);
    void RequestSavePurchaseItem(GameData* record_, Callback callback_);
    void RequestSaveAds(GameData* record_, Callback callback_);
    void RequestSaveMail(GameData* record_, Callback callback_);
    void RequestLoadMoney(GameData* record_, Callback callback_);
    void RequestLoadMission(GameData* record_, Callback callback_);
    void RequestLoadDeck(GameData* record_, Callback callback_);
    void RequestLoadQuest(GameData* record_, Callback callback_);
    void RequestLoadPurchaseItem(GameData* record_, Callback callback_);
    void RequestLoadAds(GameData* record_, Callback callback_);
    void RequestLoadMail(GameData* record_, Callback callback_);
    void RequestSaveGameData(DataTableType type_, GameData* record_, Callback callback_);
    void RequestLoadGameData(DataTableType type_, GameData* record_, Callback callback_);
    void RequestDeleteGameData(DataTableType type_, GameData* record_, Callback callback_);

    // Mail: the mail row, then the administrator mail (saved at once when some arrived).
    engine::Routine RequestMailList(GameData* record_, std::function<void()> callback_);
    void RequestReceiveAdminMail(std::function<void(bool success_, bool hasMail_)> callback_);

    // Charts and coupons.
    void RequestGetChartList(Callback callback_);
    void RequestGetChartContents(const Chart::Data* data_, Callback callback_);
    void RequestGetCouponList(Callback callback_);
    void RequestUseCoupon(std::string code_, std::function<void(bool success_, int couponID_)> callback_);

    // Rankings.
    void RequestUpdateRTRank(const UserMission* mission_, Callback callback_);
    void RequestGetRTRankList(Callback callback_);
    engine::Routine RequestGetMyRTRank(Callback callback_);
    void RequestGetRankList(Callback callback_);
    engine::Routine RequestGetMyRank(Callback callback_);

    // Event logs, only while signed in.
    void BuyItemLog(int shopID_, BuyResultType result_);
    void MailLog(int rewardID_, int count_);
    void GameResultLog(GameResultType result_);
    void RequestInsertLog(LogType type_, boost::json::object parameters_);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Sends the command; the command registers itself.
    template <class T, class... Args> void _Send(Args&&... args_)
    {
        std::make_shared<T>(std::forward<Args>(args_)...)->Send();
    }
    void _ConnectLogs();
    // The UTC hour the server reports, or -1.
    void _RequestServerHour(std::function<void(int hour_)> callback_);

    static inline ServerSettings _settings = ServerSettings::ForAddress("http://127.0.0.1:8080", "");

    std::unique_ptr<Chart> _chart;
    std::vector<std::shared_ptr<NetworkCommand>> _commandQueue;
    std::unique_ptr<Authentication> _authentication;
    std::unique_ptr<services::BackendClient> _client;
    ServerGameDataBackend _gameDataBackend;
    std::string _currentVersion;
    bool _moveNext = false;
    bool _polling = false;
};

} // namespace mf
