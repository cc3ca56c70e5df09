#include "UITestFixture.h"
#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "engine/core/Object.h"
#include "tables/ResourceTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UILayerTutorialPopup.h"
#include "ui/UIManager.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <string>
#include <vector>

namespace mf::test
{
namespace
{

// The first bytes of a PNG of the given size; the headless back end reads only its size.
std::string PngHeaderBytes(uint32_t width_, uint32_t height_)
{
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    auto put = [&bytes](uint32_t v_)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((v_ >> shift) & 0xFF));
    };
    put(13);
    bytes += "IHDR";
    put(width_);
    put(height_);
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    return bytes;
}

std::vector<int> AllPictureIDs()
{
    std::vector<int> ids;
    for (int page = 0; page < ResourceTable::ID::TUTORIAL_PAGE_COUNT; ++page)
        ids.push_back(ResourceTable::ID::TUTORIAL_1 + page);
    return ids;
}

// The battle scene's tutorial popup made from its template, stand-in pictures (the second page is a
// tall one) and a language the test picks.
class TutorialPopupTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        const std::filesystem::path resources = engine().GetAssets().root();
        const ResourceTable* table = TableManager::instance().resourceTable();
        ASSERT_NE(table, nullptr);
        for (int id : AllPictureIDs())
        {
            const auto file = resources / (table->GetFullRelativePath(id) + ".png");
            std::filesystem::create_directories(file.parent_path());
            const bool tall = id == ResourceTable::ID::TUTORIAL_1 + 1;
            std::ofstream(file, std::ios::binary) << PngHeaderBytes(tall ? 576 : 1024, tall ? 1024 : 576);
        }
        SetLanguage("en");
        SoundManager::instance().Initialize();
        ui().Reset(SceneType::GAME, &root(), &root(), nullptr);
        popup = ui().GetLayerAs<UILayerTutorialPopup>(UILayerType::TUTORIAL_POPUP);
        ASSERT_NE(popup, nullptr);
        message = ui().GetLayerAs<UILayerMessagePopup>(UILayerType::MESSAGE_POPUP);
        ASSERT_NE(message, nullptr);
    }
    void TearDown() override
    {
        // The close action outlives scenes; none may leak into the next test.
        UILayerTutorialPopup::Open(TutorialViewType::NONE, nullptr);
        StringTable::SetLanguageSource(nullptr);
        UITest::TearDown();
    }
    static void SetLanguage(std::string code_)
    {
        StringTable::SetLanguageSource([code_]() { return code_; });
    }
    static UIManager& ui() { return UIManager::instance(); }

    // The resource id of the picture on screen, or 0.
    int ShownID() const
    {
        const engine::Texture* shown = popup->texture()->texture().get();
        for (int id : AllPictureIDs())
            if (shown != nullptr && ResourceManager::instance().FindAsset<engine::Texture>(id).get() == shown)
                return id;
        return 0;
    }
    bool tutorialUp() const { return ui().IsActiveLayer(UILayerType::TUTORIAL_POPUP); }
    bool messageUp() const { return ui().IsActiveLayer(UILayerType::MESSAGE_POPUP); }
    // A tap in the middle of the screen, where the picture is.
    void TapPicture() { TapDesign(0, 0); }
    void TapButton(UISimpleLabelView* button_)
    {
        const engine::Vector3 at = button_->GetObject().position();
        TapDesign(at.x, at.y);
    }
    // Taps through the series until the popup closes or asks; the pictures it showed.
    std::vector<int> PageThrough()
    {
        std::vector<int> shown{ShownID()};
        for (int taps = 0; taps < 20 && tutorialUp() && !messageUp(); ++taps)
        {
            TapPicture();
            if (tutorialUp() && !messageUp())
                shown.push_back(ShownID());
        }
        return shown;
    }

    UILayerTutorialPopup* popup = nullptr;
    UILayerMessagePopup* message = nullptr;
};

std::vector<int> Range(int first_, int last_)
{
    std::vector<int> ids;
    for (int id = first_; id <= last_; ++id)
        ids.push_back(id);
    return ids;
}

TEST_F(TutorialPopupTest, EnglishLobbyTutorialPagesThenTellsWhereToFindItAndClosesOnce)
{
    int closed = 0;
    UILayerTutorialPopup::Open(TutorialViewType::LOBBY, [&closed]() { ++closed; });
    Frames(1);
    ASSERT_TRUE(tutorialUp());
    EXPECT_EQ(ui().GetTopActivePopupLayer(), popup);
    EXPECT_EQ(popup->pageLabel()->text(), "1 / 4");

    // The tall second page fits the screen with its shape kept.
    TapPicture();
    EXPECT_EQ(ShownID(), 30002);
    EXPECT_EQ(popup->pageLabel()->text(), "2 / 4");
    EXPECT_LE(popup->texture()->height(), 720.0f);
    EXPECT_NEAR(popup->texture()->width() / popup->texture()->height(), 576.0f / 1024.0f, 1e-3f);

    const std::vector<int> shown = PageThrough();
    EXPECT_EQ(shown, Range(30002, 30004));
    EXPECT_EQ(popup->pageLabel()->text(), "4 / 4");

    // Past the last picture: the one-button message above the picture and its texts, nothing closed yet.
    ASSERT_TRUE(messageUp());
    ui().RefreshAllUILayer();
    EXPECT_EQ(popup->titleLabel()->text(), UILayerTutorialPopup::PageTitle(4));
    EXPECT_EQ(popup->litDot(), 3);
    EXPECT_TRUE(message->oneButtonView()->IsActive());
    EXPECT_EQ(message->oneButtonView()->messageLabel()->text(), StringTable::Get(908042));
    EXPECT_FALSE(message->oneButtonView()->messageLabel()->text().empty());
    EXPECT_TRUE(tutorialUp());
    EXPECT_EQ(ui().GetTopActivePopupLayer(), message);
    EXPECT_EQ(closed, 0);

    TapButton(message->oneButtonView()->yesView());
    EXPECT_FALSE(messageUp());
    EXPECT_FALSE(tutorialUp());
    EXPECT_EQ(ui().GetActivePopupLayerCount(), 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(UILayerTutorialPopup::hasCloseAction());

    // Forgotten: a later close does not run it again.
    UILayerTutorialPopup::Open(TutorialViewType::TOTAL, nullptr);
    UILayerTutorialPopup::Close();
    EXPECT_EQ(closed, 1);
}

TEST_F(TutorialPopupTest, SeriesByViewTypeAndLanguageAndHowEachEnds)
{
    struct Case
    {
        TutorialViewType type;
        std::string language;
        std::vector<int> pictures;
        bool asks; // ends with the one-button message rather than closing at once
    };
    const Case cases[] = {
        {TutorialViewType::TOTAL, "en", Range(30001, 30011), false},
        {TutorialViewType::TOTAL, "es", Range(30001, 30011), false},
        {TutorialViewType::LOBBY, "ko", Range(30001, 30004), true},
        {TutorialViewType::INGAME, "ja", Range(30005, 30011), true},
        {TutorialViewType::INGAME, "ko", Range(30005, 30011), true},
        {TutorialViewType::NONE, "ko", {0}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << c.language);
        SetLanguage(c.language);
        int closed = 0;
        UILayerTutorialPopup::Open(c.type, [&closed]() { ++closed; });
        Frames(1);
        ASSERT_TRUE(tutorialUp());
        EXPECT_EQ(PageThrough(), c.pictures);
        EXPECT_EQ(messageUp(), c.asks);
        EXPECT_EQ(tutorialUp(), c.asks);
        EXPECT_EQ(closed, c.asks ? 0 : 1);
        if (c.asks)
        {
            message->_OnClickOK();
            EXPECT_FALSE(tutorialUp());
            EXPECT_EQ(closed, 1);
        }
        EXPECT_EQ(ui().GetActivePopupLayerCount(), 0);
    }
}

// The pictures have no words: every page's title and line come from the texts of the language set
// now, a button's name as the button reads, and the dots count the series the counter does.
TEST_F(TutorialPopupTest, EachPageWritesItsTextsInTheLanguageAndTheDotsFollowTheCounter)
{
    for (const std::string language : {"en", "ja", "es", "ko"})
    {
        SCOPED_TRACE(language);
        SetLanguage(language);
        for (const TutorialViewType type : {TutorialViewType::LOBBY, TutorialViewType::INGAME})
        {
            UILayerTutorialPopup::Open(type, nullptr);
            Frames(1);
            const std::vector<int> pages = UILayerTutorialPopup::SeriesPages(type);
            for (size_t i = 0; i < pages.size(); ++i)
            {
                SCOPED_TRACE(pages[i]);
                const std::string line = popup->lineLabel()->text();
                EXPECT_FALSE(popup->titleLabel()->text().empty());
                EXPECT_FALSE(line.empty());
                EXPECT_EQ(line.find("{0}"), std::string::npos);
                EXPECT_EQ(popup->titleLabel()->text().find("{0}"), std::string::npos);
                EXPECT_EQ(popup->pageLabel()->text(), fmt::format("{0} / {1}", i + 1, pages.size()));
                EXPECT_EQ(popup->shownDotCount(), static_cast<int>(pages.size()));
                EXPECT_EQ(popup->litDot(), static_cast<int>(i));
                if (i + 1 < pages.size())
                    TapPicture();
            }
            UILayerTutorialPopup::Close();
        }
        // The all-merge, flip and end-turn pages name their buttons as the buttons read.
        UILayerTutorialPopup::Open(TutorialViewType::TOTAL, nullptr);
        Frames(1);
        for (int page = 1; page < 8; ++page)
            TapPicture();
        EXPECT_EQ(popup->titleLabel()->text(), StringTable::Get(901009));
        EXPECT_NE(popup->lineLabel()->text().find(StringTable::Get(901009)), std::string::npos);
        TapPicture();
        EXPECT_NE(popup->lineLabel()->text().find(StringTable::Get(901006)), std::string::npos);
        TapPicture();
        TapPicture();
        EXPECT_NE(popup->lineLabel()->text().find(StringTable::Get(901003)), std::string::npos);
        UILayerTutorialPopup::Close();
    }
}

TEST_F(TutorialPopupTest, BackAsksAndNoKeepsTheCurrentPicture)
{
    int closed = 0;
    UILayerTutorialPopup::Open(TutorialViewType::LOBBY, [&closed]() { ++closed; });
    Frames(1);
    TapPicture();
    TapPicture();
    ASSERT_EQ(ShownID(), 30003);

    // The back key goes to the top popup: the tutorial asks with the two-button message.
    ASSERT_EQ(ui().GetTopActivePopupLayer(), popup);
    ui().GetTopActivePopupLayer()->OnBack();
    ASSERT_TRUE(messageUp());
    EXPECT_TRUE(message->twoButtonView()->IsActive());
    EXPECT_EQ(message->twoButtonView()->messageLabel()->text(), StringTable::Get(908041));
    TapButton(message->twoButtonView()->noView());
    EXPECT_FALSE(messageUp());
    EXPECT_TRUE(tutorialUp());
    EXPECT_EQ(ShownID(), 30003);
    EXPECT_EQ(popup->pageLabel()->text(), "3 / 4");
    EXPECT_EQ(closed, 0);
    TapPicture();
    EXPECT_EQ(ShownID(), 30004);

    ASSERT_EQ(ui().GetTopActivePopupLayer(), popup);
    ui().GetTopActivePopupLayer()->OnBack();
    TapButton(message->twoButtonView()->yesView());
    EXPECT_FALSE(messageUp());
    EXPECT_FALSE(tutorialUp());
    EXPECT_EQ(ui().GetActivePopupLayerCount(), 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(TutorialPopupTest, CloseActionWaitsForTheNextSceneAndMayReopenTheTutorial)
{
    std::vector<std::string> calls;
    // Opened while no scene has a tutorial popup: the series and the action wait.
    ui().DestroyLayer();
    UILayerTutorialPopup::Open(TutorialViewType::INGAME,
                               [&calls]()
                               {
                                   calls.push_back("first");
                                   UILayerTutorialPopup::Open(TutorialViewType::TOTAL,
                                                              [&calls]() { calls.push_back("second"); });
                               });
    EXPECT_EQ(ui().GetActivePopupLayerCount(), 0);

    ui().Reset(SceneType::GAME, &root(), &root(), nullptr);
    popup = ui().GetLayerAs<UILayerTutorialPopup>(UILayerType::TUTORIAL_POPUP);
    ASSERT_NE(popup, nullptr);
    UILayerTutorialPopup::Close();
    // The first action ran once and its own reopening kept the second.
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_TRUE(tutorialUp());
    EXPECT_EQ(UILayerTutorialPopup::tutorialViewType(), TutorialViewType::TOTAL);
    EXPECT_EQ(popup->imageCount(), 11);
    EXPECT_EQ(popup->imageIndex(), 0);
    UILayerTutorialPopup::Close();
    UILayerTutorialPopup::Close();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

} // namespace
} // namespace mf::test
