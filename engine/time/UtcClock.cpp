/*
 * Picks the clock that tells the present time: the engine's if one exists, otherwise a fallback
 * made on first use.
 */
#include "engine/time/UtcClock.h"

#include "engine/Engine.h"

namespace engine
{

namespace
{

UtcClock::Factory& DefaultFactory()
{
    // Built on first call, so it is ready even during static initialization elsewhere.
    static UtcClock::Factory factory;
    return factory;
}

// The clock read when no engine runs; made anew whenever the default factory changes.
std::unique_ptr<UtcClock>& EngineLessClock()
{
    static std::unique_ptr<UtcClock> clock;
    return clock;
}

} // namespace

const UtcClock& UtcClock::Current()
{
    if (Engine::Exists())
        return Engine::Current().Utc();
    std::unique_ptr<UtcClock>& clock = EngineLessClock();
    if (!clock)
        clock = MakeDefault();
    return *clock;
}

void UtcClock::SetDefaultFactory(Factory factory_)
{
    DefaultFactory() = std::move(factory_);
    // The next Current call builds a clock from the new factory; references to the old fallback
    // clock end here.
    EngineLessClock().reset();
}

std::unique_ptr<UtcClock> UtcClock::MakeDefault()
{
    if (const Factory& factory = DefaultFactory())
        if (std::unique_ptr<UtcClock> clock = factory())
            return clock;
    // Also reached when the factory returns null.
    return std::make_unique<SystemUtcClock>();
}

} // namespace engine
