/*
 * Builds one complete headless game per test, hands out its engine and audio device, and turns
 * design positions into scripted taps, all through the world that SetUp creates.
 */
#include "UITestFixture.h"

#include "app/OptionManager.h"
#include "app/SoundManager.h"

namespace mf::test
{

void UITest::SetUp()
{
    WorldOptions options;
    options.tables = WorldTables::Shipped();
    options.managers = {ManagerStep::RESOURCE, ManagerStep::UI_TEMPLATES, ManagerStep::TABLE,
                        ManagerStep::UI};
    options.headless = true;
    options.soundStandIns = true;
    _world = std::make_unique<GameWorld>(std::move(options));
    _world->Start();
    OptionManager::instance().ChangeActiveSound(true);
    _root = _world->AddUIRoot(1280, 720);
}

void UITest::TearDown()
{
    // A test may start the sound manager itself.
    SoundManager::instance().UnInitialize();
    // The world goes only after the sound manager is shut down, and the root pointer is cleared
    // because it pointed into that world.
    _world.reset();
    _root = nullptr;
}

engine::Engine& UITest::engine()
{
    return _world->engine();
}

engine::NullAudioDevice& UITest::audio()
{
    return _world->audio();
}

void UITest::Frames(int count_)
{
    _world->Frames(count_);
}

void UITest::TapDesign(float x_, float y_)
{
    const toolkit::Vector2 screen = _root->DesignToScreen({x_, y_});
    // Set one frame ahead: at frame 10 the tap is scripted for 11, which the four frames below
    // reach.
    const uint64_t next = engine().GetTime().frameCount() + 1;
    engine().Script().Tap(next, screen.x, screen.y);
    Frames(4);
}

} // namespace mf::test
