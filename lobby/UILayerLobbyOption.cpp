/*
 * Builds the options panel and passes each life cycle step on to six row views, which do the
 * actual work of their settings. Every hook visits the rows from top to bottom and skips one whose
 * handle yields null. Activation wakes the rows, shows the title and version labels and ends in a
 * refresh, which updates the rows again and fills in both texts. A new row therefore needs a line
 * in Create and in each of the four hooks.
 */
#include "lobby/UILayerLobbyOption.h"

#include "app/ApplicationManager.h"
#include "engine/core/Object.h"
#include "lobby/UILobbyOptionRows.h"
#include "tables/StringTable.h"
#include "toolkit/Sprite.h"
#include "ui/UIBuilder.h"
#include "ui/UIPanelExtension.h"

#include <string>

namespace mf
{

namespace
{

// One panel in the middle of the screen, clear of the lobby frame's top bar: a title banner on its
// top edge, the six rows close under it, the version in the bottom corner below the last row.
constexpr float PANEL_Y = -55;
constexpr float PANEL_WIDTH = 980;
constexpr float PANEL_HEIGHT = 580;
constexpr float ROW_TOP_Y = 185;
// Six rows from 185 downwards land at 185, 107, 29, -49, -127 and -205. A seventh would be at -283
// and run into the version text at -270.
constexpr float ROW_STEP = 78;

// Accepts null and leaves the object alone when its state already matches, so repeated activation
// causes no needless switching.
void Show(engine::Component* part_, bool active_)
{
    if (part_ != nullptr && part_->GetObject().activeSelf() != active_)
        part_->GetObject().SetActive(active_);
}

} // namespace

// Makes the widgets and stores their handles. The rows are initialized later by _Initialize, and
// both labels stay empty until the first refresh.
UILayerLobbyOption* UILayerLobbyOption::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("LobbyOptionLayer", parent_);
    if (object == nullptr)
        return nullptr;
    object->AddComponent<UIPanelExtension>();
    auto* layer = object->AddComponent<UILayerLobbyOption>();

    engine::Object* panel = UIBuilder::Object("Panel", object, {0, PANEL_Y, 0});
    toolkit::Sprite* panelSprite = UIBuilder::Sprite(*panel, "common_panel", PANEL_WIDTH, PANEL_HEIGHT);
    panelSprite->SetDepth(1);
    // Touches on the panel stay on the panel.
    panelSprite->SetRaycastTarget(true);

    // The banner is centred on the panel's edge, so its top is at -55 + 290 + 38 = 273. The lobby
    // bar, centred at 318 and 84 high, has its lower edge at 276, which leaves little room to
    // raise the panel.
    engine::Object* banner = UIBuilder::Object("Title", panel, {0, PANEL_HEIGHT / 2, 0});
    UIBuilder::Sprite(*banner, "Btn_Teal", 380, 76)->SetDepth(2);
    engine::Object* titleObject = UIBuilder::Object("TitleLabel", banner, {0, 2, 0});
    layer->_titleLabel = UIBuilder::Label(*titleObject, "", 38, 340, 60, UIColors::WHITE);
    layer->_titleLabel.Get()->SetAlignment(toolkit::Alignment::CENTER);
    layer->_titleLabel.Get()->SetDepth(3);

    // Each later call lowers y before passing it on, so the order of these statements is the order
    // on the screen: account at 185, sound at 107 and so on.
    float y = ROW_TOP_Y;
    layer->_accountView = UILobbyOptionAccount::Create(panel, y);
    layer->_soundView = UILobbyOptionSound::Create(panel, y -= ROW_STEP);
    layer->_languageView = UILobbyOptionLanguage::Create(panel, y -= ROW_STEP);
    layer->_tutorialView = UILobbyOptionTutorial::Create(panel, y -= ROW_STEP);
    layer->_couponView = UILobbyOptionCoupon::Create(panel, y -= ROW_STEP);
    layer->_challengeView = UILobbyOptionChallenge::Create(panel, y -= ROW_STEP);

    // Centred at x 490 - 170 = 320 and 300 wide, the text ends at 470, which is 20 inside the
    // panel's right edge.
    engine::Object* versionObject =
        UIBuilder::Object("Version", panel, {PANEL_WIDTH / 2 - 170, -PANEL_HEIGHT / 2 + 20, 0});
    layer->_versionLabel = UIBuilder::Label(*versionObject, "", 22, 300, 30, UIColors::SEA);
    layer->_versionLabel.Get()->SetAlignment(toolkit::Alignment::RIGHT);
    layer->_versionLabel.Get()->SetDepth(3);
    return layer;
}

void UILayerLobbyOption::_Initialize()
{
    if (UILobbyOptionAccount* view = _accountView.Get())
        view->Initialize();
    if (UILobbyOptionSound* view = _soundView.Get())
        view->Initialize();
    if (UILobbyOptionLanguage* view = _languageView.Get())
        view->Initialize();
    if (UILobbyOptionTutorial* view = _tutorialView.Get())
        view->Initialize();
    if (UILobbyOptionCoupon* view = _couponView.Get())
        view->Initialize();
    if (UILobbyOptionChallenge* view = _challengeView.Get())
        view->Initialize();
}

// Counterpart of _Initialize: a row added there must be released here as well.
void UILayerLobbyOption::_UnInitialize()
{
    if (UILobbyOptionAccount* view = _accountView.Get())
        view->UnInitialize();
    if (UILobbyOptionSound* view = _soundView.Get())
        view->UnInitialize();
    if (UILobbyOptionLanguage* view = _languageView.Get())
        view->UnInitialize();
    if (UILobbyOptionTutorial* view = _tutorialView.Get())
        view->UnInitialize();
    if (UILobbyOptionCoupon* view = _couponView.Get())
        view->UnInitialize();
    if (UILobbyOptionChallenge* view = _challengeView.Get())
        view->UnInitialize();
}

// The rows are activated before the refresh at the end, so their OnRefresh runs on rows that have
// already had OnActive.
void UILayerLobbyOption::_OnActive()
{
    if (UILobbyOptionAccount* view = _accountView.Get())
        view->OnActive();
    if (UILobbyOptionSound* view = _soundView.Get())
        view->OnActive();
    if (UILobbyOptionLanguage* view = _languageView.Get())
        view->OnActive();
    if (UILobbyOptionTutorial* view = _tutorialView.Get())
        view->OnActive();
    if (UILobbyOptionCoupon* view = _couponView.Get())
        view->OnActive();
    if (UILobbyOptionChallenge* view = _challengeView.Get())
        view->OnActive();
    Show(_titleLabel.Get(), true);
    Show(_versionLabel.Get(), true);
    OnRefresh();
}

void UILayerLobbyOption::_OnRefresh()
{
    if (UILobbyOptionAccount* view = _accountView.Get())
        view->OnRefresh();
    if (UILobbyOptionSound* view = _soundView.Get())
        view->OnRefresh();
    if (UILobbyOptionLanguage* view = _languageView.Get())
        view->OnRefresh();
    if (UILobbyOptionTutorial* view = _tutorialView.Get())
        view->OnRefresh();
    if (UILobbyOptionCoupon* view = _couponView.Get())
        view->OnRefresh();
    if (UILobbyOptionChallenge* view = _challengeView.Get())
        view->OnRefresh();
    // Set on each refresh and not in Create, so the title follows a change of the text language.
    if (toolkit::Label* label = _titleLabel.Get())
        label->SetText(StringTable::Get(STRING_TITLE));
    // Asked only of a root that exists: asking instance() would start one.
    const ApplicationManager* application =
        ApplicationManager::Exists() ? ApplicationManager::instance() : nullptr;
    // Without an application the label is emptied, so no earlier version text stays behind.
    if (toolkit::Label* label = _versionLabel.Get())
        label->SetText(application != nullptr ? application->version() : std::string());
}

} // namespace mf
