#include "battle/view/CardTurnOver.h"

#include "engine/routine/Waits.h"
#include "toolkit/Tweens.h"

namespace mf
{

engine::Routine CardTurnOver::Play(engine::Object* shown_, engine::Object* hidden_, bool* done_)
{
    toolkit::TweenRotation::Begin(*shown_, HALF_TIME, {0, 90, 0})->SetFrom({0, 0, 0});
    engine::Seconds half(HALF_TIME);
    co_await half;
    shown_->SetActive(false);
    hidden_->SetActive(true);
    hidden_->SetLocalRotation({0, 90, 0});
    toolkit::TweenRotation::Begin(*hidden_, HALF_TIME, {0, 0, 0})->SetFrom({0, 90, 0});
    engine::Seconds rest(HALF_TIME);
    co_await rest;
    hidden_->SetLocalRotation({});
    *done_ = true;
}

} // namespace mf
