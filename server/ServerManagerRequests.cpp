// The server manager's requests for records, mail, charts, coupons, rankings and logs.
#include "app/EnumFormat.h"
#include "app/LogManager.h"
#include "battle/BattleTypes.h"
#include "engine/routine/Waits.h"
#include "server/ContentCommands.h"
#include "server/GameDataCommands.h"
#include "server/RankCommands.h"
#include "server/ServerManager.h"
#include "shop/ShopUtil.h"
#include "user/GameData.h"
#include "user/IOProcessManager.h"
#include "user/UserManager.h"

#include <cctype>
#include <memory>

namespace mf
{

// The seven named save requests below differ only in the table they pass here, so a change to this
// method reaches all of them. The record is handed on as a bare pointer and stays the caller's.
void ServerManager::RequestSaveGameData(DataTableType type_, GameData* record_, Callback callback_)
{
    _Send<SaveGameDataCommand>(type_, record_, std::move(callback_));
}

// The counterpart for the seven named load requests. The save pipeline's LoadRows does not come
// through here, because it gives the command a rows callback in place of a record.
void ServerManager::RequestLoadGameData(DataTableType type_, GameData* record_, Callback callback_)
{
    _Send<LoadGameDataCommand>(type_, record_, std::move(callback_));
}

void ServerManager::RequestSaveMoney(GameData* record_, Callback callback_)
{
    RequestSaveGameData(DataTableType::Money, record_, std::move(callback_));
}
void ServerManager::RequestSaveMission(GameData* record_, Callback callback_)
{
    RequestSaveGameData(DataTableType::Mission, record_, std::move(callback_));
}
void ServerManager::RequestSaveDeck(GameData* record_, Callback callback_)
{
    RequestSaveGameData(DataTableType::Deck, record_, std::move(callback_));
}
void ServerManager::RequestSaveQuest(GameData* record_, Callback callback_)
{
    RequestSaveGameData(DataTableType::Quest, record_, std::move(callback_));
}
void ServerManager::RequestSavePurchaseItem(GameData* record_, Callback callback_)
{
    RequestSaveGameData(DataTableType::Purchase, record_, std::move(callback_));
}
void ServerManager::RequestSaveAds(GameData* record_, Callback callback_)
{
    RequestSaveGameData(DataTableType::Ads, record_, std::move(callback_));
}
void ServerManager::RequestSaveMail(GameData* record_, Callback callback_)
{
    RequestSaveGameData(DataTableType::Mail, record_, std::move(callback_));
}
void ServerManager::RequestLoadMoney(GameData* record_, Callback callback_)
{
    RequestLoadGameData(DataTableType::Money, record_, std::move(callback_));
}
void ServerManager::RequestLoadMission(GameData* record_, Callback callback_)
{
    RequestLoadGameData(DataTableType::Mission, record_, std::move(callback_));
}
void ServerManager::RequestLoadDeck(GameData* record_, Callback callback_)
{
    RequestLoadGameData(DataTableType::Deck, record_, std::move(callback_));
}
void ServerManager::RequestLoadQuest(GameData* record_, Callback callback_)
{
    RequestLoadGameData(DataTableType::Quest, record_, std::move(callback_));
}
void ServerManager::RequestLoadPurchaseItem(GameData* record_, Callback callback_)
{
    RequestLoadGameData(DataTableType::Purchase, record_, std::move(callback_));
}
void ServerManager::RequestLoadAds(GameData* record_, Callback callback_)
{
    RequestLoadGameData(DataTableType::Ads, record_, std::move(callback_));
}
void ServerManager::RequestLoadMail(GameData* record_, Callback callback_)
{
    RequestLoadGameData(DataTableType::Mail, record_, std::move(callback_));
}

void ServerManager::RequestDeleteGameData(DataTableType type_, GameData* record_, Callback callback_)
{
    // With no record or no data in it there is nothing to delete. The callback hears false before
    // this call returns, and no command is sent.
    if (record_ == nullptr || !record_->HasData())
    {
        if (callback_)
            callback_(false);
        return;
    }
    _Send<DeleteGameDataCommand>(type_, record_, std::move(callback_));
}

// Works in two stages that share the _moveNext flag: load the mail row, then fetch the
// administrator mail. The order matters because arriving mail is written together with the record
// that the first stage loaded.
engine::Routine ServerManager::RequestMailList(GameData* record_, std::function<void()> callback_)
{
    // A flag left over from an earlier request would end the first wait before its answer came.
    _moveNext = false;
    // The result is ignored, so a failed load still moves on to the administrator mail instead of
    // leaving the routine waiting.
    RequestLoadMail(record_, [this](bool) { _moveNext = true; });
    // The flag is tested before the first pause, so a request that answers at once, for instance
    // by failing, costs no extra frame.
    while (!WaitForResponse())
        co_await engine::NextFrame{};
    RequestReceiveAdminMail(
        [this](bool success_, bool hasMail_)
        {
            // The mail came from the service only once, so it is written at once, but through the save
            // pipeline: a mail write already waiting there merges with it, and one write at a time means
            // a record without a row yet gets one row, not two.
            if (success_ && hasMail_)
                IOProcessManager::instance().WriteData(IOProcessType::MAIL, nullptr);
            // Set on failure and without mail too, or the wait below would not end. The write
            // started above is not waited for.
            _moveNext = true;
        });
    // No reset is needed before this stage: the WaitForResponse that ended the first wait also
    // cleared the flag.
    while (!WaitForResponse())
        co_await engine::NextFrame{};
    // Carries no result: it means that both stages have ended, not that they succeeded.
    if (callback_)
        callback_();
}

void ServerManager::RequestReceiveAdminMail(std::function<void(bool, bool)> callback_)
{
    _Send<ReceiveMailCommand>(std::move(callback_));
}

void ServerManager::RequestGetChartList(Callback callback_)
{
    _Send<GetChartListCommand>(*_chart, std::move(callback_));
}

void ServerManager::RequestGetChartContents(const Chart::Data* data_, Callback callback_)
{
    // The chart entry is dereferenced for the command below, so a null one has to be answered
    // here.
    if (data_ == nullptr)
    {
        LogManager::LogWarning("ServerManager::RequestGetChartContents there is no such chart.");
        if (callback_)
            callback_(false);
        return;
    }
    _Send<GetChartContentsCommand>(*_chart, *data_, std::move(callback_));
}

void ServerManager::RequestGetCouponList(Callback callback_)
{
    _Send<GetCouponListCommand>(std::move(callback_));
}

void ServerManager::RequestUseCoupon(std::string code_, std::function<void(bool, int)> callback_)
{
    _Send<UseCouponCommand>(std::move(code_), std::move(callback_));
}

// Rankings

void ServerManager::RequestUpdateRTRank(const UserMission* mission_, Callback callback_)
{
    // A null mission is passed on as it is; the command then ends with false instead of sending a
    // score.
    _Send<UpdateRTRankCommand>(mission_, std::move(callback_));
}

void ServerManager::RequestGetRTRankList(Callback callback_)
{
    _Send<GetRTRankListCommand>(std::move(callback_));
}

void ServerManager::RequestGetRankList(Callback callback_)
{
    _Send<GetRankListCommand>(std::move(callback_));
}

namespace
{

// Empty both without a user and before an id was read, so callers need a single test. It returns a
// copy, which stays valid while a command is under way.
std::string HeldRankID()
{
    const UserLocal* user = UserManager::instance().localUser();
    return user != nullptr ? user->rank().rankID() : std::string();
}

} // namespace

// The player's place is asked for by table id, so the table list is read first when no id is held.
// With an id in hand the command goes out in the first step, without waiting.
engine::Routine ServerManager::RequestGetMyRTRank(Callback callback_)
{
    if (HeldRankID().empty())
    {
        _moveNext = false;
        RequestGetRTRankList([this](bool) { _moveNext = true; });
        while (!WaitForResponse())
            co_await engine::NextFrame{};
    }
    // Read again, since the list may have just filled it. If the list failed, the command is still
    // sent with what is held, and callback_ gets its outcome.
    _Send<GetMyRTRankCommand>(HeldRankID(), std::move(callback_));
}

// callback_ is called without a null test, so it must be set. It gets -1 when there is no client,
// the request fails or the time cannot be read.
void ServerManager::_RequestServerHour(std::function<void(int)> callback_)
{
    if (_client == nullptr)
        return callback_(-1);
    _client->GetServerTime(
        [callback = std::move(callback_)](const services::BackendResponse& response_)
        {
            int hour = -1;
            const boost::json::object* document = response_.GetReturnValue().if_object();
            const boost::json::value* time = document != nullptr ? document->if_contains("utcTime") : nullptr;
            // "2026-12-23T05:34:42.123Z"
            if (response_.IsSuccess() && time != nullptr && time->is_string() &&
                time->as_string().size() >= 13)
            {
                // In the sample, characters 0 to 9 are the date and 10 is the T, so 11 and 12 are
                // "05" and the hour is 5. The length test above guarantees that both exist.
                const std::string text(time->as_string().subview(11, 2));
                // std::stoi throws on text that is not a number, so both digits are tested first.
                // The cast is needed because std::isdigit does not accept negative char values.
                if (std::isdigit(static_cast<unsigned char>(text[0])) &&
                    std::isdigit(static_cast<unsigned char>(text[1])))
                    hour = std::stoi(text);
            }
            callback(hour);
        });
}

// Asks the server for its hour first and reads the ranking only when the rank record's check
// allows it for that hour. The table id is then fetched if none is held, and the place is
// requested last.
engine::Routine ServerManager::RequestGetMyRank(Callback callback_)
{
    // Shared: the answer may come after this routine was stopped.
    auto hour = std::make_shared<int>(-2);
    _RequestServerHour([hour](int hour_) { *hour = hour_; });
    // -2 means no answer yet. It has to differ from -1, the answer for an unknown hour, or a
    // failed time request would keep the routine waiting.
    while (*hour == -2)
        co_await engine::NextFrame{};
    const UserLocal* user = UserManager::instance().localUser();
    // Not reading is no failure: the callback gets true and the held ranking stays as it is. An
    // unknown hour goes to the check as -1.
    if (user == nullptr || !user->rank().CheckUpdateRanking(*hour))
    {
        if (callback_)
            callback_(true);
        co_return;
    }
    if (HeldRankID().empty())
    {
        // The same staged wait as in the real-time read: the flag is cleared first, and a failed
        // list also lets the routine go on.
        _moveNext = false;
        RequestGetRankList([this](bool) { _moveNext = true; });
        while (!WaitForResponse())
            co_await engine::NextFrame{};
    }
    _Send<GetMyRankCommand>(HeldRankID(), std::move(callback_));
}

// Logs

void ServerManager::BuyItemLog(int shopID_, BuyResultType result_)
{
    // The name may be null for a value without one; an empty text is logged then, since a JSON
    // string cannot be built from a null pointer.
    const char* name = EnumName(result_);
    RequestInsertLog(LogType::BuyItem, {{"id", shopID_}, {"result", name != nullptr ? name : ""}});
}

void ServerManager::MailLog(int rewardID_, int count_)
{
    RequestInsertLog(LogType::Mail, {{"id", rewardID_}, {"count", count_}});
}

void ServerManager::GameResultLog(GameResultType result_)
{
    const UserLocal* user = UserManager::instance().localUser();
    const char* name = EnumName(result_);
    // Chapter and stage come from the mission record at the moment of the call, so a caller that
    // wants the new progress in the log must update the record first.
    RequestInsertLog(LogType::GameResult, {{"result", name != nullptr ? name : ""},
                                           {"chapter", user != nullptr ? user->mission().clearChapter() : 0},
                                           {"stage", user != nullptr ? user->mission().clearStage() : 0}});
}

void ServerManager::RequestInsertLog(LogType type_, boost::json::object parameters_)
{
    const UserLocal* user = UserManager::instance().localUser();
    // Logs raised without a signed-in user are dropped, not kept for later. The caller gets no
    // sign of it, as logs have no callback.
    if (user == nullptr || !user->isLogin())
        return;
    _Send<InsertLogCommand>(type_, std::move(parameters_));
}

} // namespace mf
