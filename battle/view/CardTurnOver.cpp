#include "battle/view/CardTurnOver.h"

#include "engine/routine/Waits.h"
#include "toolkit/Tweens.h"

namespace mf
{

engine::Routine CardTurnOver::Play(engine::Object* shown_, engine::Object* hidden_, bool* done_)
{
    // The tweens run on game time like the waits, so a double-speed battle turns cards twice as fast.
    toolkit::TweenRotation* close = toolkit::TweenRotation::Begin(*shown_, HALF_TIME, {0, 90, 0});
    close->SetFrom({0, 0, 0});
    close->SetIgnoreTimeScale(false);
    engine::Seconds half(HALF_TIME);
    co_await half;
    shown_->SetActive(false);
    hidden_->SetActive(true);
    hidden_->SetLocalRotation({0, 90, 0});
    toolkit::TweenRotation* open = toolkit::TweenRotation::Begin(*hidden_, HALF_TIME, {0, 0, 0});
    open->SetFrom({0, 90, 0});
    open->SetIgnoreTimeScale(false);
    engine::Seconds rest(HALF_TIME);
    co_await rest;
    hidden_->SetLocalRotation({});
    *done_ = true;
}

} // namespace mf
