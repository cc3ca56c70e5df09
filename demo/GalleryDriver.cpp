/*
 * Animates the gallery page on its own clock. Start looks up the gauge, the timer and the damage
 * fonts by path below the driver's object, and Update moves them by the unscaled frame time. The
 * fonts form a ring that _ShowNextNumber steps through. Parts are held by handles tested before
 * use, so one that is missing or gone is passed over.
 */
#include "demo/GalleryDriver.h"

#include "engine/Engine.h"
#include "engine/core/Object.h"

#include <array>
#include <chrono>
#include <cmath>

namespace mf
{

namespace
{
constexpr float NUMBER_INTERVAL = 0.45f;
constexpr int TIMER_START_SECONDS = 1 * 3600 + 23 * 60 + 45;

struct Hit
{
    int value;
    DamageFontType type;
};
constexpr std::array<Hit, 6> HITS = {{{7, DamageFontType::ATTACK},
                                      {345, DamageFontType::CRITICAL},
                                      {40, DamageFontType::HEAL},
                                      {0, DamageFontType::AVOID},
                                      {128, DamageFontType::ATTACK},
                                      {12, DamageFontType::HEAL}}};
} // namespace

void GalleryDriver::Start()
{
    engine::Object& page = GetObject();
    if (engine::Object* gauge = page.FindChild("Widgets/Gauge"))
        _gauge = gauge->GetComponent<toolkit::ProgressBar>();
    if (engine::Object* timer = page.FindChild("Texts/Timer"))
        _timer = timer->GetComponent<UITimeLabelView>();
    if (engine::Object* numbers = page.FindChild("Lists/DamageNumbers"))
        for (DamageFont* font : numbers->GetComponentsInChildren<DamageFont>(true))
            _ring.emplace_back(font);
    // The first numbers are already on their way when the gallery opens.
    _ShowNextNumber();
    _sinceNumber = NUMBER_INTERVAL * 0.5f;
}

void GalleryDriver::Update()
{
    const float dt = engine::Engine::Current().GetTime().unscaledDeltaTime();
    _time += dt;
    _sinceNumber += dt;
    // Swings between 0.20 and 0.90, one full swing in about 4.8 s.
    if (toolkit::ProgressBar* gauge = _gauge.Get())
        gauge->SetValue(0.55f + 0.35f * std::sin(_time * 1.3f));
    if (UITimeLabelView* timer = _timer.Get())
    {
        // The cast drops the fraction: from 1.0 to just under 2.0 s this stays 5024, so the label
        // is rewritten once a second and not every frame.
        const int second = TIMER_START_SECONDS - static_cast<int>(_time);
        if (second != _lastTimerSecond)
        {
            _lastTimerSecond = second;
            timer->SetTimeLabel(std::chrono::seconds(second), UITimeLabelView::TimeLabelViewType::UNTIL_HOUR,
                                true);
        }
    }
    if (_sinceNumber >= NUMBER_INTERVAL)
    {
        // Set to zero, not reduced by the interval, so a long frame gives one number and no burst
        // to catch up.
        _sinceNumber = 0;
        _ShowNextNumber();
    }
}

void GalleryDriver::_ShowNextNumber()
{
    if (_ring.empty())
        return;
    DamageFont* font = _ring[_next].Get();
    // Advances before the test, so an empty handle costs one turn and does not block the ring.
    _next = (_next + 1) % _ring.size();
    if (!font)
        return;
    // _shown goes up here, before the side is chosen: the first number takes hit 0 and, with
    // _shown now 1, appears at +62.
    const Hit& hit = HITS[static_cast<size_t>(_shown++) % HITS.size()];
    font->delegateOnStop = [](DamageFont* stopped_)
    {
        stopped_->GetObject().SetActive(false);
    };
    font->SetUp();
    font->GetObject().SetActive(true);
    int next = 0;
    font->SetDepth(10, next);
    // Alternate sides, so two numbers in the air never read as one.
    const float x = _shown % 2 == 0 ? -62.0f : 62.0f;
    font->Play(hit.value, {x, 6, 0}, nullptr, hit.type, true);
}

} // namespace mf
