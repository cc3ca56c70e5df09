/*
 * Drives the lobby's options screen through simulated taps and checks what reaches the option,
 * sound, string and preference managers, and what the screen shows afterwards. The fixture
 * registers the screen beside a tutorial popup and a probe layer, and replaces the coupon and
 * challenge actions with recorders, so a test reads the outcome from the fixture's lists and
 * counters. Those recorders have to be in place before the screen is first shown, because showing
 * it already asks for fresh coupon data. Each test starts in Korean, with sound on, the screen
 * open and the audio log empty.
 */
#include "UITestFixture.h"
#include "app/LocalPrefsManager.h"
#include "app/OptionManager.h"
#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "engine/core/Object.h"
#include "lobby/UILayerLobbyOption.h"
#include "tables/ResourceTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UILayerTutorialPopup.h"
#include "ui/UIManager.h"
#include "user/UserLocal.h"
#include "user/UserManager.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace mf::test
{
namespace
{

// Another layer of the lobby that takes its text from the string table, to see a language change
// reach every registered layer and not only the options screen.
class ProbeLayer : public UILayerAbstract
{
public:
    // A type other than the options screen's, so that both can be registered with the UI manager
    // together.
    UILayerType GetLayerType() const override { return UILayerType::LOBBY_HOME; }
    std::string text;
    int refreshCount = 0;

protected:
    // The counter tells whether a refresh arrived at all, the text which language was current when
    // it did. A test needs both, since a refresh in an unchanged language leaves the text the
    // same.
    void _OnRefresh() override
    {
        ++refreshCount;
        text = StringTable::Get(900101);
    }
};

// The lobby's options screen, registered with the UI manager next to the lobby's overlays and its
// tutorial popup; the option manager wired to the sound and UI managers as at start-up; Korean and
// sound on to begin with.
class LobbyOptionTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        // The settings are kept under the fixture's own asset root, apart from a player's.
        _prefs = std::filesystem::path(engine().GetAssets().root()) / "prefs";
        LocalPrefsManager::instance().OpenStore(_prefs.string());
        SoundManager::instance().Initialize();
        OptionManager& options = OptionManager::instance();
        // The hooks are set before the first change of language or sound, so that those changes
        // already go through them.
        options.SetHooks({
            [](bool) { SoundManager::instance().RefreshActiveSound(); },
            [] { UIManager::instance().RefreshAllUILayer(); },
        });
        options.Initialize();
        options.ChangeLanguageISO("ko");
        options.ChangeActiveSound(true);
        UserManager::instance().Initialize();
        UserManager::instance().localUser()->SetNickname("등대지기 Mira");

        ui().Reset(SceneType::LOBBY, &root(), &root(), nullptr);
        engine::Object* tutorial = ResourceManager::instance().Instantiate(ResourceTable::ID::TUTORIAL_POPUP);
        ASSERT_NE(tutorial, nullptr);
        tutorial->SetParent(&root().GetObject());
        ui().AddLayer(tutorial->GetComponent<UILayerTutorialPopup>(), false);

        engine::Object* probeObject = engine::Object::Create("Probe", &root().GetObject());
        probe = probeObject->AddComponent<ProbeLayer>();
        ui().AddLayer(probe, true);

        layer = UILayerLobbyOption::Create(&root().GetObject());
        ASSERT_NE(layer, nullptr);
        // Records the code and never answers, which lets a test see what the screen does while an
        // answer is outstanding.
        coupon()->useCoupon = [this](const std::string& code_)
        {
            sentCodes.push_back(code_);
        };
        // Counts the requests for fresh coupon data. The ShowLayer call below makes the first one,
        // so tests start with a count of 1.
        coupon()->resetCoupon = [this]
        {
            ++resetCount;
        };
        challenge()->playChallenge = [this](const Challenge& challenge_)
        {
            played.push_back(challenge_);
            // A false return stands for a well-formed challenge that cannot be played, which the
            // screen has to refuse like a bad code.
            return challenge_.worldMapID != 4242; // a stage this game does not have
        };
        // Added hidden and shown in a separate step, so that the first visit takes the same path
        // as later ones.
        ui().AddLayer(layer, false);
        ui().ShowLayer(UILayerType::LOBBY_OPTION);
        Frames(2);
        // Drops whatever was played during set-up, so that a test counts only the sounds of its
        // own taps.
        audio().ClearCalls();
    }
    void TearDown() override
    {
        // The popup's view type and close action are static and would carry over into the next
        // test. They are reset while the layer still exists, before DestroyLayer.
        UILayerTutorialPopup::Open(TutorialViewType::NONE, nullptr);
        UILayerTutorialPopup::Close();
        UIManager::instance().DestroyLayer();
        OptionManager::instance().UnInitialize();
        LocalPrefsManager::instance().UnInitialize();
        UITest::TearDown();
    }

    static UIManager& ui() { return UIManager::instance(); }
    UILobbyOptionSound* sound() const { return layer->soundView(); }
    UILobbyOptionLanguage* language() const { return layer->languageView(); }
    UILobbyOptionCoupon* coupon() const { return layer->couponView(); }
    UILobbyOptionChallenge* challenge() const { return layer->challengeView(); }
    // A missing part counts as not shown, and so does an active part under an inactive parent.
    static bool Shown(const engine::Component* part_)
    {
        return part_ != nullptr && part_->GetObject().activeInHierarchy();
    }

    // Taps at the part's position through the input path instead of calling its handler, so an
    // inactive part fails the test. The assertion leaves only this helper; the calling test goes
    // on after the failure.
    void Tap(const engine::Component* part_)
    {
        ASSERT_TRUE(Shown(part_));
        const engine::Vector3 at = part_->GetObject().position();
        TapDesign(at.x, at.y);
    }
    // The click sounds played since the last clear, with their volumes.
    std::vector<float> ClickVolumes()
    {
        // The clip is looked up through the sound and resource tables, so the check follows the
        // tables instead of a fixed file name.
        const SoundTableInfo* row = TableManager::instance().soundTable()->GetInfo(SoundTable::ID::YES);
        const std::string& path =
            TableManager::instance().resourceTable()->GetFullRelativePath(row->resourceID());
        std::vector<float> volumes;
        // The logged path may hold more than the relative one, hence the search within it. Silent
        // plays are kept as 0.0, so the size of the result counts clicks even with the sound off.
        for (const engine::AudioCall& call : audio().Calls())
            if (call.kind == engine::AudioCallKind::PLAY_EFFECT &&
                call.clipPath.find(path) != std::string::npos)
                volumes.push_back(call.volume);
        return volumes;
    }
    // Gives an empty string when there is no popup or no one-button view, so a comparison with an
    // expected message fails instead of reading through null.
    std::string MessageText() const
    {
        auto* popup = ui().GetLayerAs<UILayerMessagePopup>(UILayerType::MESSAGE_POPUP);
        return popup != nullptr && popup->oneButtonView() != nullptr
                   ? popup->oneButtonView()->messageLabel()->text()
                   : std::string();
    }

    UILayerLobbyOption* layer = nullptr;
    ProbeLayer* probe = nullptr;
    std::vector<std::string> sentCodes;
    std::vector<Challenge> played;
    int resetCount = 0;

private:
    std::filesystem::path _prefs;
};

// The labels are gathered in the same order as the expected texts and compared as one list, so a
// failure prints the whole screen. The first case keeps the language from set-up; the second
// switches it with the screen open, so its labels must change in place.
TEST_F(LobbyOptionTest, ShowsEveryRowWithItsTextsInTheCurrentLanguage)
{
    struct Case
    {
        const char* language;
        std::vector<std::string> texts; // title, six captions, tutorial, coupon and challenge buttons
    };
    const Case cases[] = {
        {"ko", {"설정", "계정", "사운드", "언어", "튜토리얼", "쿠폰", "도전", "다시 보기", "사용", "플레이"}},
        {"en",
         {"Options", "Account", "Sound", "Language", "Tutorial", "Coupon", "Challenge", "Show again",
          "Redeem", "Play"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.language);
        OptionManager::instance().ChangeLanguageISO(c.language);
        const std::vector<std::string> shown{
            layer->titleLabel()->text(),
            layer->accountView()->nameLabel()->text(),
            sound()->nameLabel()->text(),
            language()->nameLabel()->text(),
            layer->tutorialView()->nameLabel()->text(),
            coupon()->nameLabel()->text(),
            challenge()->nameLabel()->text(),
            layer->tutorialView()->showView()->label()->text(),
            coupon()->checkView()->label()->text(),
            challenge()->playView()->label()->text(),
        };
        EXPECT_EQ(shown, c.texts);
        // The nickname belongs to the user, not to the string table, and stays the same in both
        // languages.
        EXPECT_EQ(layer->accountView()->valueLabel()->text(), "등대지기 Mira");
    }
    // Every part is up, all four languages among them.
    for (const engine::Component* part : std::vector<const engine::Component*>{
             layer->titleLabel(), layer->versionLabel(), layer->accountView()->valueLabel(),
             sound()->onView(), sound()->offView(), language()->korView(), language()->engView(),
             language()->jpnView(), language()->espView(), layer->tutorialView()->showView(),
             coupon()->valueLabel(), coupon()->checkView(), challenge()->valueLabel(),
             challenge()->playView()})
        EXPECT_TRUE(Shown(part)) << part->GetObject().name();
}

// The cases share one screen and run in order, each starting from the state the last one left.
// Sound goes off and then on, and each language differs from the one before it, so every such tap
// makes a real change. The tutorial comes last because its popup stays open.
TEST_F(LobbyOptionTest, EveryButtonClicksAndDoesItsOneThing)
{
    struct Case
    {
        const char* name;
        std::function<const engine::Component*()> button;
        std::function<void()> check;
    };
    // Typed in advance, so that the coupon case sends a code instead of asking for one.
    coupon()->valueLabel()->SetValue("SPRING-2026");
    // Buttons and checks are functions, so each is evaluated at its turn in the loop and not while
    // the table is built.
    const Case cases[] = {
        {"sound off", [&] { return sound()->offView(); },
         [&]
         {
             EXPECT_FALSE(OptionManager::instance().isSoundOn());
         }},
        {"sound on", [&] { return sound()->onView(); },
         [&]
         {
             EXPECT_TRUE(OptionManager::instance().isSoundOn());
         }},
        {"english", [&] { return language()->engView(); },
         [&]
         {
             EXPECT_EQ(OptionManager::instance().languageISOCode(), "en");
         }},
        {"japanese", [&] { return language()->jpnView(); },
         [&]
         {
             EXPECT_EQ(OptionManager::instance().languageISOCode(), "ja");
             EXPECT_TRUE(language()->jpnView()->IsActiveMainSprite());
         }},
        {"spanish", [&] { return language()->espView(); },
         [&]
         {
             EXPECT_EQ(OptionManager::instance().languageISOCode(), "es");
             EXPECT_TRUE(language()->espView()->IsActiveMainSprite());
             EXPECT_FALSE(language()->jpnView()->IsActiveMainSprite());
         }},
        {"korean", [&] { return language()->korView(); },
         [&]
         {
             EXPECT_EQ(OptionManager::instance().languageISOCode(), "ko");
         }},
        {"coupon", [&] { return coupon()->checkView(); },
         [&]
         {
             EXPECT_EQ(sentCodes, std::vector<std::string>{"SPRING-2026"});
         }},
        {"tutorial", [&] { return layer->tutorialView()->showView(); },
         [&]
         {
             EXPECT_TRUE(ui().IsActiveLayer(UILayerType::TUTORIAL_POPUP));
             EXPECT_EQ(UILayerTutorialPopup::tutorialViewType(), TutorialViewType::TOTAL);
             EXPECT_FALSE(UILayerTutorialPopup::hasCloseAction());
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that exactly one click must belong to this tap. The tap on
        // "sound on" happens while muted and still counts, with volume 0.
        audio().ClearCalls();
        Tap(c.button());
        EXPECT_EQ(ClickVolumes().size(), 1u);
        c.check();
    }
}

TEST_F(LobbyOptionTest, SoundButtonsFollowTheStoredSettingAndReachTheSoundManager)
{
    // Music is started first, so that the switch has something playing to act on.
    SoundManager::instance().PlayBgmSound(SoundTable::ID::LOBBY_BGM);
    EXPECT_TRUE(sound()->onView()->IsActiveMainSprite());
    EXPECT_FALSE(sound()->offView()->IsActiveMainSprite());

    Tap(sound()->offView());
    // The click sounds before the switch, so it is still heard.
    const float clickVolume = TableManager::instance().soundTable()->GetInfo(SoundTable::ID::YES)->volume();
    // If the table's volume were zero, the comparison below could not tell an audible click from a
    // muted one.
    ASSERT_GT(clickVolume, 0.0f);
    EXPECT_EQ(ClickVolumes(), std::vector<float>{clickVolume});
    EXPECT_FLOAT_EQ(SoundManager::instance().sfxVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio().MusicVolume(), 0.0f);
    // The default passed is true, so a false result can only come from the stored value.
    EXPECT_FALSE(LocalPrefsManager::instance().LoadBoolData(LocalPrefsManager::Key::SOUND, true, false));
    EXPECT_FALSE(sound()->onView()->IsActiveMainSprite());
    EXPECT_TRUE(sound()->offView()->IsActiveMainSprite());

    // Off again: only the (silent) click.
    audio().ClearCalls();
    Tap(sound()->offView());
    // The click is still played, at volume 0, and not skipped; the list therefore has one entry
    // and is not empty.
    EXPECT_EQ(ClickVolumes(), std::vector<float>{0.0f});
    EXPECT_FALSE(OptionManager::instance().isSoundOn());
    EXPECT_TRUE(sound()->offView()->IsActiveMainSprite());

    // A setting changed elsewhere shows on the next visit.
    OptionManager::instance().ChangeActiveSound(true);
    // Hiding and showing the screen makes it read the setting again, which is what brings the
    // buttons in line here.
    ui().HideLayer(UILayerType::LOBBY_OPTION);
    ui().ShowLayer(UILayerType::LOBBY_OPTION);
    EXPECT_TRUE(sound()->onView()->IsActiveMainSprite());
    EXPECT_FALSE(sound()->offView()->IsActiveMainSprite());
    EXPECT_FLOAT_EQ(audio().MusicVolume(), 1.0f);
}

// Follows one tap to all it has to reach: this screen's title, the probe layer, the string table's
// language, the stored preference and the highlighted button.
TEST_F(LobbyOptionTest, ChoosingALanguageRetextsEveryLayerAtOnce)
{
    EXPECT_TRUE(language()->korView()->IsActiveMainSprite());
    EXPECT_FALSE(language()->engView()->IsActiveMainSprite());
    const std::string korean = probe->text;
    EXPECT_EQ(korean, StringTable::Get(900101));

    Tap(language()->engView());
    EXPECT_EQ(layer->titleLabel()->text(), "Options");
    // This shows that string 900101 differs between the two languages; without it, the next check
    // could pass on a text that never changed.
    EXPECT_NE(probe->text, korean);
    EXPECT_EQ(probe->text, StringTable::Get(900101));
    EXPECT_EQ(StringTable::languageISOCode(), "en");
    // The default is empty, so "en" must have been stored.
    EXPECT_EQ(LocalPrefsManager::instance().LoadStringData(LocalPrefsManager::Key::LANGUAGE_ISO, "", false),
              "en");
    EXPECT_FALSE(language()->korView()->IsActiveMainSprite());
    EXPECT_TRUE(language()->engView()->IsActiveMainSprite());

    // The language already set: nothing is re-texted.
    const int refreshes = probe->refreshCount;
    Tap(language()->engView());
    EXPECT_EQ(probe->refreshCount, refreshes);
    EXPECT_TRUE(language()->engView()->IsActiveMainSprite());
}

// The field is still empty from set-up. The tap clicks once like any other, but ends in the
// message popup and not in the recorder.
TEST_F(LobbyOptionTest, AnEmptyCouponCodeAsksForOneAndSendsNothing)
{
    Tap(coupon()->checkView());
    EXPECT_TRUE(ui().IsActiveLayer(UILayerType::MESSAGE_POPUP));
    EXPECT_EQ(MessageText(), "쿠폰 번호를 입력해 주세요.");
    EXPECT_TRUE(sentCodes.empty());
    EXPECT_EQ(ClickVolumes().size(), 1u);
}

// Covers the time between sending a code and its answer. Emptying the field at once is what keeps
// a second tap from sending the same code again.
TEST_F(LobbyOptionTest, ACodeIsSentOnceAndTheFieldEmptiedBeforeTheAnswer)
{
    toolkit::InputField* field = coupon()->valueLabel();
    Tap(field);
    EXPECT_TRUE(field->isSelected());
    // Two inserts build up one value, "MURK-" and "7H2Q" giving "MURK-7H2Q", so the code sent must
    // be the whole field and not the last piece.
    field->Insert("MURK-");
    field->Insert("7H2Q");
    Tap(coupon()->checkView());
    EXPECT_EQ(sentCodes, std::vector<std::string>{"MURK-7H2Q"});
    // No answer has come (none ever will here): the field is empty all the same.
    EXPECT_EQ(field->value(), "");
    EXPECT_FALSE(ui().IsActiveLayer(UILayerType::MESSAGE_POPUP));
    // A second tap on the emptied field sends nothing more.
    Tap(coupon()->checkView());
    EXPECT_EQ(sentCodes.size(), 1u);
    // The second tap takes the empty field path, so the popup that was absent a moment ago now
    // asks for a code.
    EXPECT_EQ(MessageText(), StringTable::Get(UILobbyOptionCoupon::STRING_EMPTY_CODE));
}

// Separates text that cannot be decoded, which never reaches the recorder, from a valid code whose
// battle cannot start, which reaches it and is then refused. Both end in the same message.
TEST_F(LobbyOptionTest, AChallengeCodePlaysItsBattleAndAnyOtherTextIsRefused)
{
    const Challenge friendly{205, 123456789u, {{1, 3}, {4, 2}}};
    const Challenge elsewhere{4242, 1u, {{1, 1}}};
    struct Case
    {
        std::string typed;
        std::vector<Challenge> played;
        bool refused;
    };
    // The last case expects a recorded challenge and a refusal together: the code for 4242
    // decodes, the recorder notes it, and its false return brings up the message.
    const std::vector<Case> cases = {
        {ChallengeCode::Encode(friendly), {friendly}, false},
        {"", {}, true},
        {"MURK-7H2Q", {}, true},
        {ChallengeCode::Encode(elsewhere), {elsewhere}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // The recorder's list and the popup are reset for each case; otherwise the refusal of one
        // case would still be visible in the next.
        played.clear();
        ui().HideLayer(UILayerType::MESSAGE_POPUP);
        toolkit::InputField* field = challenge()->valueLabel();
        Tap(field);
        field->SetValue(c.typed);
        Tap(challenge()->playView());
        EXPECT_EQ(played, c.played);
        EXPECT_EQ(ui().IsActiveLayer(UILayerType::MESSAGE_POPUP), c.refused);
        if (c.refused)
        {
            EXPECT_EQ(MessageText(), StringTable::Get(UILobbyOptionChallenge::STRING_BAD_CODE));
        }
    }
}

TEST_F(LobbyOptionTest, EveryVisitEmptiesTheCouponFieldAndAsksForFreshCouponData)
{
    // This one comes from the ShowLayer call in SetUp.
    EXPECT_EQ(resetCount, 1);
    coupon()->valueLabel()->SetValue("HALF-TYPED");
    // Hiding and showing makes a second visit: the half-typed text is dropped and the count goes
    // from 1 to 2.
    ui().HideLayer(UILayerType::LOBBY_OPTION);
    ui().ShowLayer(UILayerType::LOBBY_OPTION);
    EXPECT_EQ(coupon()->valueLabel()->value(), "");
    EXPECT_EQ(resetCount, 2);
    // A refresh (a language change) is not a visit: what is typed stays.
    coupon()->valueLabel()->SetValue("KEEP-ME");
    // Refreshes the layers directly, as the language hook does, without hiding the screen. If the
    // field were emptied on refresh instead of on show, a language change would wipe a code being
    // typed.
    ui().RefreshAllUILayer();
    EXPECT_EQ(coupon()->valueLabel()->value(), "KEEP-ME");
    EXPECT_EQ(resetCount, 2);
}

} // namespace
} // namespace mf::test
