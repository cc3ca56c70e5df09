#pragma once
// A headless game for UI tests: the test world with the null audio device, the shipped tables, the
// resources, the UI templates and the UI manager, a UI root at 1280x720, and stand-in sound files in
// its resource folder. Every manager the UI touches is started and stopped again per test.

#include "engine/Engine.h"
#include "engine/audio/NullAudioDevice.h"
#include "tests/support/GameWorld.h"
#include "tests/support/ScopedLogCapture.h"
#include "toolkit/UIRoot.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace mf::test
{

class UITest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Engine& engine();
    GameWorld& world() { return *_world; }
    engine::NullAudioDevice& audio();
    toolkit::UIRoot& root() { return *_root; }
    void Frames(int count_);
    // A tap at a design position (centre origin, y up), run over a few frames.
    void TapDesign(float x_, float y_);
    // What was logged since the test began.
    ScopedLogCapture log;

private:
    std::unique_ptr<GameWorld> _world;
    toolkit::UIRoot* _root = nullptr;
};

} // namespace mf::test
