#pragma once
// A headless game for UI tests: an engine with the null audio device, the tables from the content
// folder, the UI templates, a UI root at 1280x720, and stand-in sound files in a temporary
// resource folder. Every manager the UI touches is started and stopped again per test.

#include "engine/Engine.h"
#include "engine/audio/NullAudioDevice.h"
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

    engine::Engine& engine() { return *_engine; }
    engine::NullAudioDevice& audio();
    toolkit::UIRoot& root() { return *_root; }
    void Frames(int count_);
    // A tap at a design position (centre origin, y up), run over a few frames.
    void TapDesign(float x_, float y_);
    // What was logged since the test began.
    ScopedLogCapture log;

private:
    std::filesystem::path _resources;
    std::unique_ptr<engine::Engine> _engine;
    toolkit::UIRoot* _root = nullptr;
};

} // namespace mf::test
