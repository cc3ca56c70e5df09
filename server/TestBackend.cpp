/*
 * Builds a developer screen and drives the backend with it. When the scene is loaded, the
 * registered function makes the widgets and hands them to the component; Awake wires the buttons,
 * and Start runs a routine that sends its requests one at a time, each through Step, which waits
 * for the answer before the next goes out. The buttons work on the same local user and server
 * manager as that routine and do not wait for it to finish. Widgets may be null, and the code
 * checks them before use.
 */
#include "server/TestBackend.h"

#include "app/LogManager.h"
#include "engine/Engine.h"
#include "engine/routine/Waits.h"
#include "server/ServerManager.h"
#include "shop/ShopManager.h"
#include "toolkit/Button.h"
#include "toolkit/InputField.h"
#include "toolkit/Label.h"
#include "toolkit/UIRoot.h"
#include "ui/UIBuilder.h"
#include "ui/UISimpleLabelView.h"
#include "user/UserManager.h"

#include <charconv>
#include <memory>

namespace mf
{

namespace
{

UserLocal* LocalUser()
{
    return UserManager::instance().localUser();
}

// A whole 32-bit number, or none.
std::optional<int> ToNumber(const std::string& text_)
{
    int value = 0;
    const char* end = text_.data() + text_.size();
    // from_chars stops at the first character that does not fit, so "12a" yields 12 with at on the
    // "a" and is refused by the end test. "2147483648" fails as out of range, "-5" passes, and a
    // leading space or plus sign is refused.
    const auto [at, error] = std::from_chars(text_.data(), end, value);
    if (text_.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

using Request = void (*)(ServerManager&, NetworkCommand::Callback);

// Sends one request and waits frame by frame for its callback; its answer goes to *success_ when
// given. Only trivially destructible arguments: temporaries of a co_await expression must not need
// destruction (the compiler mishandles that).
engine::Routine Step(Request send_, bool* success_)
{
    struct State
    {
        bool answered = false;
        bool success = false;
    };
    // Shared with the callback, which holds its own reference: an answer that arrives after this
    // routine is gone still has somewhere to write.
    auto state = std::make_shared<State>();
    ServerManager* manager = ServerManager::Instance();
    // With no manager the step ends at once and *success_ keeps the value the caller gave it.
    if (manager == nullptr)
        co_return;
    send_(*manager,
          [state](bool ok_)
          {
              state->answered = true;
              state->success = ok_;
          });
    // An answer given inside send_ skips the loop without losing a frame. Nothing else ends the
    // loop, so a request passed to Step has to call its callback on failure too.
    while (!state->answered)
        co_await engine::NextFrame{};
    if (success_ != nullptr)
        *success_ = state->success;
}

} // namespace

void TestBackend::Awake()
{
    Singleton<TestBackend>::Awake();
    // A default-constructed screen has no views, so a missing button is simply left unwired.
    if (_views.load != nullptr)
        _views.load->onClick().Add([this] { OnClickLoad(); });
    if (_views.save != nullptr)
        _views.save->onClick().Add([this] { OnClickSave(); });
    if (_views.rankSave != nullptr)
        _views.rankSave->onClick().Add([this] { OnClickRankSave(); });
    if (_views.useCoupon != nullptr)
        _views.useCoupon->onClick().Add([this] { OnClickUseCoupon(); });
}

void TestBackend::Start()
{
    StartRoutine(_StartRoutine());
}

// Requests run strictly in sequence, and a failed one does not stop the loads after it; only a
// missing manager or user ends the routine early. The lambdas capture nothing, since Request is a
// plain function pointer, and so fetch the local user again instead of using the one found here.
engine::Routine TestBackend::_StartRoutine()
{
    ServerManager* manager = ServerManager::Instance();
    UserLocal* user = LocalUser();
    if (manager == nullptr || user == nullptr)
    {
        LogManager::LogError("TestBackend::_StartRoutine there is no server manager or local user.");
        co_return;
    }
    // Started on its own, the screen signs in with the games service first.
    if (!user->isLogin())
    {
        bool signedIn = false;
        // Authenticate returns a routine, which the manager starts; its callback still ends the
        // step. A refused sign-in skips the login, yet the loads below are still tried.
        co_await Step([](ServerManager& m_, NetworkCommand::Callback done_)
                      { m_.StartRoutine(m_.Authenticate(std::move(done_))); },
                      &signedIn);
        if (signedIn)
            co_await Step([](ServerManager& m_, NetworkCommand::Callback done_)
                          { m_.RequestLogin(LoginType::Google, "", "", std::move(done_)); },
                          nullptr);
    }
    co_await Step([](ServerManager& m_, NetworkCommand::Callback done_)
                  { m_.RequestLoadMission(&LocalUser()->mission(), std::move(done_)); },
                  nullptr);
    bool success = false;
    co_await Step([](ServerManager& m_, NetworkCommand::Callback done_)
                  { m_.StartRoutine(m_.RequestGetMyRTRank(std::move(done_))); },
                  &success);
    // On failure the label keeps the text the scene gave it, "Rank : -".
    if (success && _views.rank != nullptr)
        _views.rank->SetText(LogManager::Format("Rank : {0}", LocalUser()->rank().rank()));
    co_await Step([](ServerManager& m_, NetworkCommand::Callback done_)
                  { m_.RequestLoadMoney(&LocalUser()->money(), std::move(done_)); },
                  &success);
    if (success && _views.gold != nullptr && _views.gem != nullptr)
    {
        _views.gold->SetValue(std::to_string(LocalUser()->money().gold()));
        _views.gem->SetValue(std::to_string(LocalUser()->money().gem()));
    }
    co_await Step([](ServerManager& m_, NetworkCommand::Callback done_)
                  { m_.RequestLoadPurchaseItem(&ShopRecord(), std::move(done_)); },
                  nullptr);
    co_await Step(
        [](ServerManager& m_, NetworkCommand::Callback done_) {
            // The mail callback carries no result, so the adapter reports true once it is called;
            // success here means only that the request ended.
            m_.StartRoutine(
                m_.RequestMailList(&LocalUser()->mail(), [done = std::move(done_)] { done(true); }));
        },
        nullptr);
    co_await Step([](ServerManager& m_, NetworkCommand::Callback done_)
                  { m_.RequestGetCouponList(std::move(done_)); },
                  nullptr);
    co_await Step([](ServerManager& m_, NetworkCommand::Callback done_)
                  { m_.RequestGetChartList(std::move(done_)); },
                  nullptr);
    // Follows the chart list step because the chart entry is looked up as this request is sent, by
    // which time the list request has been answered.
    co_await Step(
        [](ServerManager& m_, NetworkCommand::Callback done_)
        { m_.RequestGetChartContents(m_.chart().GetChartData(ChartType::CouponReward), std::move(done_)); },
        nullptr);
    // Means that the steps have ended, not that they succeeded.
    _isReady = true;
}

GameData& TestBackend::ShopRecord()
{
    return ShopManager::instance();
}

void TestBackend::OnClickLoad()
{
    if (ServerManager* manager = ServerManager::Instance())
        manager->RequestLoadPurchaseItem(&ShopRecord(), nullptr);
}

void TestBackend::OnClickSave()
{
    if (_views.gold == nullptr || _views.gem == nullptr)
        return;
    const std::string& gold = _views.gold->value();
    const std::string& gem = _views.gem->value();
    if (gold.empty() || gem.empty())
        return;
    // Both texts are converted before anything changes, so "500" with "2x" leaves the money as it
    // was.
    const std::optional<int> goldValue = ToNumber(gold);
    const std::optional<int> gemValue = ToNumber(gem);
    UserLocal* user = LocalUser();
    ServerManager* manager = ServerManager::Instance();
    if (!goldValue || !gemValue || user == nullptr || manager == nullptr)
    {
        LogManager::LogError("TestBackend::OnClickSave the money is not a number. gold : {0}, gem : {1}",
                             gold, gem);
        return;
    }
    const IOPMoneyData data{*goldValue, *gemValue};
    // The request is given the user's own money record, so the typed amounts go in first; "500"
    // and "20" arrive as {500, 20}.
    user->money().ResetFromServer(&data);
    manager->RequestSaveMoney(&user->money(), nullptr);
}

void TestBackend::OnClickRankSave()
{
    if (_views.rankScore == nullptr || _views.rankScore->value().empty())
        return;
    const std::optional<int> score = ToNumber(_views.rankScore->value());
    if (!score)
    {
        LogManager::LogError("TestBackend::OnClickRankSave the score is not a number. score : {0}",
                             _views.rankScore->value());
        return;
    }
    // A routine is needed since the ranking update has to wait for the save's answer.
    StartRoutine(_RankSaveRoutine(*score));
}

engine::Routine TestBackend::_RankSaveRoutine(int score_)
{
    UserLocal* user = LocalUser();
    if (user == nullptr)
        co_return;
    // A typed "150" becomes {0, 0, 150}; the mission record is reset from this row, zeros
    // included, before it is saved.
    const IOPMissionData data{0, 0, score_};
    user->mission().ResetFromServer(&data);
    bool saved = false;
    co_await Step([](ServerManager& m_, NetworkCommand::Callback done_)
                  { m_.RequestSaveMission(&LocalUser()->mission(), std::move(done_)); },
                  &saved);
    // The rank is fed from the saved row: without it there is nothing to rank.
    if (!saved)
        co_return;
    // Frames may have passed during the save, so the manager is looked up and tested again.
    if (ServerManager* manager = ServerManager::Instance())
        manager->RequestUpdateRTRank(&LocalUser()->mission(), nullptr);
}

void TestBackend::OnClickUseCoupon()
{
    if (_views.coupon != nullptr)
        LogManager::Log(LogFlags::NETWORK, "TestBackend::OnClickUseCoupon coupon : {0}",
                        _views.coupon->value());
}

namespace
{

toolkit::InputField* Input(engine::Object& parent_, const std::string& name_, const engine::Vector3& at_)
{
    engine::Object* object = UIBuilder::Object(name_, &parent_, at_);
    UIBuilder::Rect(*object, 300, 50, UIColors::PANEL);
    engine::Object* text = UIBuilder::Object("Text", object);
    toolkit::Label* label = UIBuilder::Label(*text, "", 24, 280, 40);
    label->SetDepth(1);
    auto* input = object->AddComponent<toolkit::InputField>();
    input->SetLabel(label);
    input->SetDefaultText(name_);
    return input;
}

toolkit::Button* ButtonAt(engine::Object& parent_, const std::string& name_, const engine::Vector3& at_)
{
    UISimpleLabelView* view = UIBuilder::Button(&parent_, name_, name_, at_, 200, 56);
    return view != nullptr ? view->GetComponent<toolkit::Button>() : nullptr;
}

} // namespace

void RegisterBackendTestScene(engine::Scene& scene_)
{
    scene_.loader().Register(TestBackend::SCENE_NAME,
                             [](engine::Scene&)
                             {
                                 // An existing local user is kept, so opening this screen from a
                                 // running game does not initialise the user a second time.
                                 if (UserManager::instance().localUser() == nullptr)
                                     UserManager::instance().Initialize();
                                 if (ServerManager* manager = ServerManager::Instance())
                                     manager->Initialize();
                                 engine::Object* rootObject = engine::Object::Create("TestBackendRoot");
                                 rootObject->AddComponent<toolkit::UIRoot>();
                                 toolkit::UIRoot::InstallDrawCallback(engine::Engine::Current());
                                 // TestBackend takes the views in its constructor and Awake wires
                                 // them, so the widgets have to exist before the component is
                                 // added at the end.
                                 TestBackend::Views views;
                                 views.gold = Input(*rootObject, "Gold", {-200, 220, 0});
                                 views.gem = Input(*rootObject, "Gem", {-200, 150, 0});
                                 views.load = ButtonAt(*rootObject, "Load", {200, 220, 0});
                                 views.save = ButtonAt(*rootObject, "Save", {200, 150, 0});
                                 engine::Object* rank = UIBuilder::Object("Rank", rootObject, {-200, 40, 0});
                                 views.rank = UIBuilder::Label(*rank, "Rank : -", 28, 300, 50);
                                 views.rankScore = Input(*rootObject, "RankScore", {-200, -30, 0});
                                 views.rankSave = ButtonAt(*rootObject, "RankSave", {200, -30, 0});
                                 views.coupon = Input(*rootObject, "Coupon", {-200, -120, 0});
                                 views.useCoupon = ButtonAt(*rootObject, "UseCoupon", {200, -120, 0});
                                 rootObject->AddComponent<TestBackend>(views);
                             });
}

} // namespace mf
