/*
 * Builds the rewarded-ad panel and redraws it each frame from the ads manager's data. Update
 * passes the manager's current UTC time to Tick, which picks one of two states: ready, with a full
 * bar and an enabled button, or waiting, with the time left, a bar for the share of the wait
 * already gone and a disabled button. The ready state is drawn through OnRefresh, which reads
 * _isReady, so that flag has to be set before the call. Create fills the handles the other methods
 * work through, and they skip a widget whose handle is empty.
 */
#include "lobby/UILobbyHomeAdsProgressView.h"

#include "app/SoundManager.h"
#include "engine/core/Object.h"
#include "shop/AdsManager.h"
#include "tables/ConstTable.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "toolkit/Button.h"
#include "ui/UIBuilder.h"

#include <algorithm>

namespace mf
{

namespace
{
constexpr float BAR_WIDTH = 300;
constexpr float BAR_HEIGHT = 18;
} // namespace

// The pieces are stacked by hand inside the panel, whose edges lie 75 units above and below its
// centre: the button covers y -2 to 62, the bar -37 to -19 and the time label -70 to -42. Resizing
// one means checking its neighbours.
UIAdsProgressView* UIAdsProgressView::Create(engine::Object* parent_, const engine::Vector3& position_)
{
    engine::Object* object = UIBuilder::Object("AdsProgressView", parent_, position_);
    if (object == nullptr)
        return nullptr;
    auto* view = object->AddComponent<UIAdsProgressView>();
    UIBuilder::Sprite(*object, "common_panel", 340, 150, toolkit::SpriteType::SLICED, {255, 244, 214, 235});
    view->_adsButton = UIBuilder::Button(object, "AdsButton", "", {0, 30, 0}, 300, 64, UIColors::GOLD);
    if (UISimpleLabelView* button = view->_adsButton.Get())
        if (toolkit::Label* label = button->label())
        {
            label->SetColor(UIColors::INK);
            label->SetFontSize(22);
        }

    engine::Object* bar = UIBuilder::Object("Progress", object, {0, -28, 0});
    UIBuilder::Sprite(*bar, "Gauge_Bg", BAR_WIDTH, BAR_HEIGHT)->SetDepth(1);
    engine::Object* fillObject = UIBuilder::Object("Fill", bar, {-BAR_WIDTH / 2, 0, 0});
    toolkit::Sprite* fill = UIBuilder::Sprite(*fillObject, "Gauge_Fill", BAR_WIDTH, BAR_HEIGHT,
                                              toolkit::SpriteType::SLICED, UIColors::TEAL);
    // With a left pivot the fill's left edge sits at its object, x -150, which is the left end of
    // the bar. A centred pivot would push half of it out of the background.
    fill->SetPivot(toolkit::Pivot::LEFT);
    fill->SetDepth(2);
    auto* progress = bar->AddComponent<toolkit::ProgressBar>();
    progress->SetForeground(fill);
    view->_progressBar = progress;

    engine::Object* time = UIBuilder::Object("Time", object, {0, -56, 0});
    toolkit::Label* timeLabel = UIBuilder::Label(*time, "", 20, 300, 28, UIColors::INK);
    timeLabel->SetAlignment(toolkit::Alignment::CENTER);
    timeLabel->SetDepth(2);
    auto* timeView = time->AddComponent<UITimeLabelView>();
    timeView->SetTimeLabelTarget(timeLabel);
    view->_timeLabelView = timeView;
    return view;
}

void UIAdsProgressView::_Initialize()
{
    // The handler captures this directly, so it must not outlive the view; _UnInitialize takes it
    // off again. Create has to have run before, or there is no button to bind to.
    if (UISimpleLabelView* button = _adsButton.Get())
        if (toolkit::Button* toolkitButton = button->button())
            toolkitButton->onClick().Add([this] { OnClickAds(); });
    _isReady = false;
}

void UIAdsProgressView::_UnInitialize()
{
    // Clear drops all click handlers of the button, including those added from outside through
    // adsButton().
    if (UISimpleLabelView* button = _adsButton.Get())
        if (toolkit::Button* toolkitButton = button->button())
            toolkitButton->onClick().Clear();
}

void UIAdsProgressView::Update()
{
    Tick(AdsManager::NowUtc());
}

void UIAdsProgressView::Tick(std::chrono::sys_seconds now_)
{
    // When Verify fails the frame is skipped and the widgets keep what they last showed.
    if (!AdsManager::Verify())
        return;
    const AdsManager& ads = *AdsManager::instance();
    const AdsManager::TimePoint next = ads.GetNextActiveRewardedAdTime(now_);
    if (now_ >= next && ads.rewardCount() > 0)
    {
        if (toolkit::ProgressBar* bar = _progressBar.Get())
            bar->SetValue(1);
        _isReady = true;
        OnRefresh();
        return;
    }
    _isReady = false;
    // The wait can be over while no views remain. The next time then lies in the past, and the
    // clamp turns the negative difference into zero.
    const std::chrono::seconds left = std::max(next - now_, std::chrono::seconds{0});
    if (UITimeLabelView* time = _timeLabelView.Get())
    {
        // The ready state hides this label in _OnRefresh, so waiting has to switch it on again.
        time->GetObject().SetActive(true);
        time->SetTimeLabel(left, UITimeLabelView::TimeLabelViewType::UNTIL_HOUR, false);
    }
    const ConstTable* constants = TableManager::instance().constTable();
    const int delayMinutes = constants != nullptr ? constants->adsNextDealyMinuteTime() : 0;
    // With views left, the bar measures the delay between two views; with none left, a whole day.
    // For a delay of 30 minutes the period is 1800 seconds, and 450 seconds left give 1 - 450 /
    // 1800 = 0.75.
    const double period = ads.rewardCount() > 0 ? delayMinutes * 60.0 : static_cast<double>(SECONDS_PER_DAY);
    // A missing constants table or a delay of 0 makes the period 0; the bar is then shown full
    // instead of dividing by zero.
    if (toolkit::ProgressBar* bar = _progressBar.Get())
        bar->SetValue(period > 0 ? static_cast<float>(1.0 - static_cast<double>(left.count()) / period)
                                 : 1.0f);
    _SetButtonEnabled(false);
}

void UIAdsProgressView::_OnRefresh()
{
    if (UISimpleLabelView* button = _adsButton.Get())
        button->SetText(StringTable::Get(READY_STRING_ID));
    // Waiting is drawn by Tick alone, so a refresh during the wait changes just the button's text.
    if (_isReady)
    {
        if (UITimeLabelView* time = _timeLabelView.Get())
            time->GetObject().SetActive(false);
        _SetButtonEnabled(true);
    }
}

void UIAdsProgressView::_SetButtonEnabled(bool enabled_)
{
    // Tick gets here each frame, so the state is compared first and set only when it changes.
    if (UISimpleLabelView* button = _adsButton.Get())
        if (toolkit::Button* toolkitButton = button->button())
            if (toolkitButton->isEnabled() != enabled_)
                toolkitButton->SetIsEnabled(enabled_);
}

void UIAdsProgressView::OnClickAds()
{
    if (!AdsManager::Verify())
        return;
    // The ad may finish after this view is gone. The callback therefore holds a handle, not this,
    // and does nothing once the handle is empty.
    engine::Handle<UIAdsProgressView> self(this);
    AdsManager::instance()->WatchRewardedAd(
        [self](bool)
        {
            if (UIAdsProgressView* view = self.Get())
                view->OnRefresh();
        });
    SoundManager::instance().PlaySound(CONFIRM_SOUND_ID);
}

bool UIAdsProgressView::isButtonEnabled() const
{
    const UISimpleLabelView* button = _adsButton.Get();
    toolkit::Button* toolkitButton =
        button != nullptr ? const_cast<UISimpleLabelView*>(button)->button() : nullptr;
    return toolkitButton != nullptr && toolkitButton->isEnabled();
}

float UIAdsProgressView::progress() const
{
    const toolkit::ProgressBar* bar = _progressBar.Get();
    return bar != nullptr ? bar->value() : 0;
}

const std::string& UIAdsProgressView::timeText() const
{
    // Static, because the method returns a reference that must stay valid after the call.
    static const std::string empty;
    const UITimeLabelView* time = _timeLabelView.Get();
    return time != nullptr ? time->text() : empty;
}

} // namespace mf
