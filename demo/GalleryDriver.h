#pragma once
// Keeps the gallery moving: the gauge breathes, the timer counts down and damage numbers pop over
// the target in turn.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "toolkit/ProgressBar.h"
#include "ui/DamageFont.h"
#include "ui/UITimeLabelView.h"

#include <vector>

namespace mf
{

class GalleryDriver final : public engine::Component
{
public:
    void Start() override;
    void Update() override;

private:
    void _ShowNextNumber();

    engine::Handle<toolkit::ProgressBar> _gauge;
    engine::Handle<UITimeLabelView> _timer;
    std::vector<engine::Handle<DamageFont>> _ring;
    size_t _next = 0;
    int _shown = 0;
    float _time = 0;
    float _sinceNumber = 0;
    int _lastTimerSecond = -1;
};

} // namespace mf
