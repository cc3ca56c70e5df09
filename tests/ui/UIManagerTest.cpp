/*
 * Checks how the UI manager registers layers, numbers their panels, keeps the popup stack and
 * routes touches. It uses counting layers built under the fixture's root and the overlays that
 * Reset makes for a scene. A counting layer gets its type and popup flag before AddLayer, while
 * the overlays can be looked up only after Reset. The message popup tests open a message, press or
 * tap a button, and then read the stack, the action counters and the recorded sounds.
 */
#include "ui/UIManager.h"

#include "UITestFixture.h"
#include "app/SoundManager.h"
#include "toolkit/Button.h"
#include "ui/UIBuilder.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UILayerWaiting.h"
#include "ui/UIPanelExtension.h"

namespace mf::test
{
namespace
{

// A screen layer with hooks that count their calls.
class CountingLayer : public UILayerAbstract
{
public:
    // GetLayerType and IsPopup answer from these two fields, so one class can stand for different
    // layers. The defaults describe a screen layer that stays off the popup stack.
    UILayerType type = UILayerType::LOBBY_SHOP;
    bool popup = false;
    int actives = 0, deactives = 0, refreshes = 0, inits = 0, uninits = 0, backs = 0;

    UILayerType GetLayerType() const override { return type; }
    bool IsPopup() const override { return popup; }

protected:
    void _OnActive() override { ++actives; }
    void _OnDeactive() override { ++deactives; }
    void _OnRefresh() override { ++refreshes; }
    void _Initialize() override { ++inits; }
    void _UnInitialize() override { ++uninits; }
    void _OnBack() override { ++backs; }
};

class UIManagerTest : public UITest
{
protected:
    // Builds the object with its panel and layer component but does not register it. That leaves
    // the test free to add children or a shaker before it calls AddLayer.
    CountingLayer* MakeLayer(UILayerType type_, bool popup_ = false)
    {
        engine::Object* object = UIBuilder::Object("Layer", &root().GetObject());
        object->AddComponent<UIPanelExtension>();
        auto* layer = object->AddComponent<CountingLayer>();
        layer->type = type_;
        layer->popup = popup_;
        return layer;
    }
    UIManager& ui() { return UIManager::instance(); }
};

TEST_F(UIManagerTest, ResetMakesTheSceneOverlaysHidden)
{
    struct Case
    {
        SceneType scene;
        bool tutorialExpected;
    };
    for (const Case& c :
         {Case{SceneType::TITLE, false}, Case{SceneType::LOBBY, false}, Case{SceneType::GAME, true}})
    {
        // Layers of the previous scene are dropped first, so an overlay found below was made by
        // this Reset and is not a leftover.
        ui().DestroyLayer();
        ui().Reset(c.scene, &root(), &root(), nullptr);
        for (UILayerType type : {UILayerType::BLOCK, UILayerType::MESSAGE_POPUP, UILayerType::WAITING,
                                 UILayerType::SCREEN_FADER})
        {
            ASSERT_NE(ui().GetLayer(type), nullptr) << static_cast<int>(type);
            EXPECT_FALSE(ui().IsActiveLayer(type));
        }
        EXPECT_EQ(ui().GetLayer(UILayerType::TUTORIAL_POPUP) != nullptr, c.tutorialExpected);
    }
    ui().DestroyLayer();
    // The loading scene is the exception: even the block overlay, which the three scenes above
    // have, is not made.
    ui().Reset(SceneType::LOADING, &root(), &root(), nullptr);
    EXPECT_EQ(ui().GetLayer(UILayerType::BLOCK), nullptr);
}

TEST_F(UIManagerTest, OverlayDepthsFollowTheirLayerTypes)
{
    ui().Reset(SceneType::TITLE, &root(), &root(), nullptr);
    EXPECT_EQ(ui().GetLayer(UILayerType::MESSAGE_POPUP)->panel()->depth(), 780);
    // The fader is 40 above the message popup, so a fade also covers an open message.
    EXPECT_EQ(ui().GetLayer(UILayerType::SCREEN_FADER)->panel()->depth(), 820);
}

TEST_F(UIManagerTest, NestedGamePanelsAreNumberedInPreOrder)
{
    CountingLayer* layer = MakeLayer(UILayerType::LOBBY_SHOP);
    engine::Object& top = layer->GetObject();
    engine::Object* a = UIBuilder::Object("A", &top);
    auto* panelA = a->AddComponent<UIPanelExtension>();
    engine::Object* plain = UIBuilder::Object("Plain", a); // no panel: passed through
    auto* toolkitPanel = plain->AddComponent<toolkit::Panel>();
    // The 5 is a marker. It has to survive AddLayer, and this panel must not use up a number
    // between A and B.
    toolkitPanel->SetDepth(5);
    engine::Object* b = UIBuilder::Object("B", plain);
    auto* panelB = b->AddComponent<UIPanelExtension>();
    engine::Object* c = UIBuilder::Object("C", &top);
    auto* panelC = c->AddComponent<UIPanelExtension>();

    // The layer type gives the base depth 130, and the walk finishes A's subtree before it goes on
    // to C: A 131, B 132, C 133. A walk level by level would give C 132 and B 133 instead.
    ui().AddLayer(layer, true);
    EXPECT_EQ(layer->panel()->depth(), 130);
    EXPECT_EQ(panelA->depth(), 131);
    EXPECT_EQ(panelB->depth(), 132);
    EXPECT_EQ(panelC->depth(), 133);
    EXPECT_EQ(toolkitPanel->depth(), 5);
}

TEST_F(UIManagerTest, AddLayerInitialisesBeforeRegisteringAndAppliesTheStartFlag)
{
    CountingLayer* shown = MakeLayer(UILayerType::LOBBY_MAIN);
    CountingLayer* hidden = MakeLayer(UILayerType::LOBBY_HOME);
    ui().AddLayer(shown, true);
    ui().AddLayer(hidden, false);
    EXPECT_EQ(shown->inits, 1);
    // Adding with true runs the active and refresh hooks once each. Adding with false still runs
    // the deactive hook once, though that layer was never shown.
    EXPECT_EQ(shown->actives, 1);
    EXPECT_EQ(shown->refreshes, 1);
    EXPECT_TRUE(ui().IsActiveLayer(UILayerType::LOBBY_MAIN));
    EXPECT_FALSE(ui().IsActiveLayer(UILayerType::LOBBY_HOME));
    EXPECT_EQ(hidden->deactives, 1);

    // One layer per type: a second one is refused and never initialised.
    CountingLayer* second = MakeLayer(UILayerType::LOBBY_MAIN);
    ui().AddLayer(second, true);
    EXPECT_EQ(ui().GetLayer(UILayerType::LOBBY_MAIN), shown);
    EXPECT_EQ(second->inits, 0);
    EXPECT_TRUE(log.HasError("UIManager::AddLayer"));

    // Refreshes reach shown layers only.
    ui().RefreshAllUILayer();
    // One refresh came from AddLayer and one from this call, which makes 2.
    EXPECT_EQ(shown->refreshes, 2);
    EXPECT_EQ(hidden->refreshes, 0);

    // Unregistered types do nothing.
    ui().ShowLayer(UILayerType::LOBBY_MAIL);
    EXPECT_FALSE(ui().IsActiveLayer(UILayerType::LOBBY_MAIL));

    // Hidden layers are uninitialised as well as shown ones. The counters are read through the old
    // pointers afterwards, so the test relies on the layer components outliving their
    // registration.
    ui().DestroyLayer();
    EXPECT_EQ(shown->uninits, 1);
    EXPECT_EQ(hidden->uninits, 1);
    EXPECT_EQ(ui().GetLayer(UILayerType::LOBBY_MAIN), nullptr);
}

TEST_F(UIManagerTest, PopupStackFollowsShowingAndHiding)
{
    CountingLayer* deck = MakeLayer(UILayerType::LOBBY_DECK_POPUP, true);
    CountingLayer* shop = MakeLayer(UILayerType::LOBBY_SHOP_POPUP, true);
    // Popups registered hidden do not enter the stack, so the count starts at 0 and the top is
    // null.
    ui().AddLayer(deck, false);
    ui().AddLayer(shop, false);
    EXPECT_EQ(ui().GetActivePopupLayerCount(), 0);
    EXPECT_EQ(ui().GetTopActivePopupLayer(), nullptr);

    ui().ShowLayer(UILayerType::LOBBY_DECK_POPUP);
    ui().ShowLayer(UILayerType::LOBBY_DECK_POPUP); // already shown: hook again, no second entry
    EXPECT_EQ(ui().GetActivePopupLayerCount(), 1);
    EXPECT_EQ(deck->actives, 2);

    // Showing puts the shop above the deck, so the stack is now deck, shop.
    ui().ShowLayer(UILayerType::LOBBY_SHOP_POPUP);
    EXPECT_EQ(ui().GetTopActivePopupLayer(), shop);
    EXPECT_EQ(ui().GetActivePopupLayerCount(), 2);

    // The back key goes to the top popup.
    ui().GetTopActivePopupLayer()->OnBack();
    // The counting hook does not hide its layer, so both popups are still on the stack when the
    // hides below begin.
    EXPECT_EQ(shop->backs, 1);
    EXPECT_EQ(deck->backs, 0);

    ui().HideLayer(UILayerType::LOBBY_SHOP_POPUP);
    ui().HideLayer(UILayerType::LOBBY_SHOP_POPUP); // hidden already: the stack keeps the deck popup
    EXPECT_EQ(ui().GetActivePopupLayerCount(), 1);
    EXPECT_EQ(ui().GetTopActivePopupLayer(), deck);
}

// Adds a running sound manager and the lobby overlays, so that a button press can be checked for
// its sound as well as for what it does to the popup.
class MessagePopupTest : public UIManagerTest
{
protected:
    void SetUp() override
    {
        UIManagerTest::SetUp();
        SoundManager::instance().Initialize();
        ui().Reset(SceneType::LOBBY, &root(), &root(), nullptr);
        popup = ui().GetLayerAs<UILayerMessagePopup>(UILayerType::MESSAGE_POPUP);
        // A fatal failure here keeps the test body from running, so the tests can use popup
        // without checking it.
        ASSERT_NE(popup, nullptr);
        // Cleared last, so that sounds from the set-up steps are not counted as button sounds.
        audio().ClearCalls();
    }
    // Matches on part of the clip path because the device records paths, not sound ids.
    int EffectsPlayed(const std::string& clipPart_)
    {
        int count = 0;
        for (const engine::AudioCall& call : audio().Calls())
            if (call.kind == engine::AudioCallKind::PLAY_EFFECT &&
                call.clipPath.find(clipPart_) != std::string::npos)
                ++count;
        return count;
    }
    // Taps the view's button through the UI input, as a player would.
    void TapButton(UISimpleLabelView* button_)
    {
        // The tap passes through hit testing, so a widget lying above the button would take it and
        // the button's action would not run.
        const engine::Vector3 at = button_->GetObject().position();
        TapDesign(at.x, at.y);
    }
    UILayerMessagePopup* popup = nullptr;
};

TEST_F(MessagePopupTest, TwoButtonPopupWithoutNoActionJustCloses)
{
    int yes = 0;
    UILayerMessagePopup::OpenTwoButton(
        "계속할까요?", [&yes]() { ++yes; }, nullptr);
    Frames(1);
    EXPECT_TRUE(ui().IsActiveLayer(UILayerType::MESSAGE_POPUP));
    EXPECT_TRUE(popup->twoButtonView()->IsActive());
    EXPECT_FALSE(popup->oneButtonView()->IsActive());
    EXPECT_EQ(popup->twoButtonView()->messageLabel()->text(), "계속할까요?");
    EXPECT_EQ(ui().GetTopActivePopupLayer(), popup);

    // The missing action must be harmless: the button still plays its sound and closes the popup,
    // and the yes action stays unused.
    TapButton(popup->twoButtonView()->noView());
    EXPECT_FALSE(ui().IsActiveLayer(UILayerType::MESSAGE_POPUP));
    EXPECT_EQ(ui().GetActivePopupLayerCount(), 0);
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(EffectsPlayed("Tap_Soft"), 1); // sound 1002
}

TEST_F(MessagePopupTest, OkClosesFirstSoTheActionCanOpenTheNextPopup)
{
    int opened = 0;
    UILayerMessagePopup::OpenOneButton("first",
                                       [&opened]()
                                       {
                                           ++opened;
                                           UILayerMessagePopup::OpenOneButton("second", nullptr);
                                       });
    Frames(1);
    // The order is hide, then action: the stack falls to 0, the action opens "second", and the
    // stack is back at 1. Were the action run first, the hide would take the new message down with
    // it.
    TapButton(popup->oneButtonView()->yesView());
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(ui().IsActiveLayer(UILayerType::MESSAGE_POPUP));
    EXPECT_EQ(popup->oneButtonView()->messageLabel()->text(), "second");
    EXPECT_EQ(ui().GetActivePopupLayerCount(), 1);
    EXPECT_EQ(EffectsPlayed("Tap_Wood"), 1); // sound 1001
}

TEST_F(MessagePopupTest, OpeningAgainReplacesTheMessageAndShowsTheOtherView)
{
    int no = 0, ok = 0;
    // Both calls use the same layer, so the second replaces the first instead of stacking on it.
    // The count stays 1, and the first message's no action is dropped without being run.
    UILayerMessagePopup::OpenTwoButton("two", nullptr, [&no]() { ++no; });
    UILayerMessagePopup::OpenOneButton("one", [&ok]() { ++ok; });
    EXPECT_TRUE(popup->oneButtonView()->IsActive());
    EXPECT_FALSE(popup->twoButtonView()->IsActive());
    EXPECT_EQ(ui().GetActivePopupLayerCount(), 1);
    // Calls the handler directly, with no tap or frame, since only the stored action matters here.
    popup->_OnClickOK();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(no, 0);
}

TEST_F(MessagePopupTest, BackKeyClosesWithoutActionOrSound)
{
    int ok = 0;
    UILayerMessagePopup::OpenOneButton("back", [&ok]() { ++ok; });
    ui().GetTopActivePopupLayer()->OnBack();
    EXPECT_FALSE(ui().IsActiveLayer(UILayerType::MESSAGE_POPUP));
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(EffectsPlayed(""), 0);
}

TEST_F(MessagePopupTest, ButtonLabelsComeFromTheStringTable)
{
    UILayerMessagePopup::OpenTwoButton("labels", nullptr, nullptr);
    const std::string yes = popup->twoButtonView()->yesView()->label()->text();
    const std::string no = popup->twoButtonView()->noView()->label()->text();
    // Only non-empty and different texts are asked for, so the test does not depend on the wording
    // of the table.
    EXPECT_FALSE(yes.empty());
    EXPECT_FALSE(no.empty());
    EXPECT_NE(yes, no);
}

TEST_F(UIManagerTest, WaitingLayerHeldBySetBlock)
{
    ui().Reset(SceneType::TITLE, &root(), &root(), nullptr);
    UILayerWaiting::Show();
    UILayerWaiting::SetBlock(true);
    // During the hold this Hide would already have closed the layer if it took effect.
    UILayerWaiting::Hide(); // nested pairs inside the hold change nothing
    UILayerWaiting::Show();
    UILayerWaiting::Hide();
    EXPECT_TRUE(ui().IsActiveLayer(UILayerType::WAITING));
    UILayerWaiting::SetBlock(false);
    // Has to follow the release, since a Hide made during the hold leaves the layer up. One is
    // enough, so the Show inside the hold left nothing to undo.
    UILayerWaiting::Hide();
    EXPECT_FALSE(ui().IsActiveLayer(UILayerType::WAITING));
}

TEST_F(UIManagerTest, TheTopmostWidgetTakesTheTouch)
{
    ui().Reset(SceneType::TITLE, &root(), &root(), nullptr);
    CountingLayer* screen = MakeLayer(UILayerType::TITLE_MAIN);
    // Buttons are centred on their position: Start covers x -100 to 100 and Over covers -40 to
    // 160, both at the same height. So x 30 lies in both, and x -80 lies only in Start.
    UISimpleLabelView* button =
        UIBuilder::Button(&screen->GetObject(), "Start", "Start", {0, -100, 0}, 200, 80);
    // A second button drawn above the first where they overlap.
    UISimpleLabelView* over = UIBuilder::Button(&screen->GetObject(), "Over", "Over", {60, -100, 0}, 200, 80);
    over->mainSprite()->SetDepth(5);
    ui().AddLayer(screen, true);
    int clicks = 0, overClicks = 0;
    button->GetComponent<toolkit::Button>()->onClick().Add([&clicks]() { ++clicks; });
    over->GetComponent<toolkit::Button>()->onClick().Add([&overClicks]() { ++overClicks; });
    Frames(1);

    TapDesign(30, -100); // where both overlap: the higher depth wins
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(clicks, 0);
    TapDesign(-80, -100);
    EXPECT_EQ(clicks, 1);

    // The block layer sits above every screen layer and swallows the touch.
    ui().Block(true);
    // The same spot has just produced a click, so only the block layer can account for the count
    // staying at 1.
    TapDesign(-80, -100);
    EXPECT_EQ(clicks, 1);
    ui().Block(false);
    // The count goes from 1 to 2, not 3, so the swallowed tap is lost and not delivered late.
    TapDesign(-80, -100);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIManagerTest, ShakeReachesTheShakersOfRegisteredLayers)
{
    CountingLayer* layer = MakeLayer(UILayerType::GAME);
    auto* shaker = layer->GetObject().AddComponent<Shaker>();
    ui().AddLayer(layer, true);
    // Registering a layer of type GAME is what makes the manager return it here.
    EXPECT_EQ(ui().gameLayer(), layer);
    ui().Shake();
    // No frame runs in between, so the shake has to start within the call itself.
    EXPECT_TRUE(shaker->isShaking());
}

} // namespace
} // namespace mf::test
