#pragma once
// The rewarded-ad button of the home screen: enabled once a view is left and its waiting time is
// over; until then the time left and a bar filling towards the next view. A watched ad pays one
// roll of the ads box into the mail box (the ads manager does the payout).

#include "engine/core/Handle.h"
#include "toolkit/ProgressBar.h"
#include "ui/BaseView.h"
#include "ui/UISimpleLabelView.h"
#include "ui/UITimeLabelView.h"

#include <chrono>

namespace mf
{

class UIAdsProgressView final : public BaseView
{
public:
    static constexpr int READY_STRING_ID = 900106;
    static constexpr int CONFIRM_SOUND_ID = 1001;
    static constexpr int SECONDS_PER_DAY = 86400;

    static UIAdsProgressView* Create(engine::Object* parent_, const engine::Vector3& position_);

    void Update() override;
    // One frame's work: the button's state, the bar and the time left, as of now_.
    void Tick(std::chrono::sys_seconds now_);
    void OnClickAds();

    bool isButtonEnabled() const;
    float progress() const;
    const std::string& timeText() const;
    UISimpleLabelView* adsButton() const { return _adsButton.Get(); }

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnRefresh() override;

private:
    void _SetButtonEnabled(bool enabled_);

    engine::Handle<UISimpleLabelView> _adsButton;
    engine::Handle<toolkit::ProgressBar> _progressBar;
    engine::Handle<UITimeLabelView> _timeLabelView;
    bool _isReady = false;
};

} // namespace mf
