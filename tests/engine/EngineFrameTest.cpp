// The frame loop: stage order, the back end seam, drawing, quitting, scripted input, and making
// the engine again in the same process.

#include "EngineTestSupport.h"
#include "engine/Engine.h"
#include "engine/routine/Waits.h"

#include <gtest/gtest.h>

using Journal = std::vector<std::string>;

namespace
{

// A silent device, needed because the back end must return a reference to one.
class NullAudio final : public engine::AudioDevice
{
public:
    std::shared_ptr<engine::AudioClip> LoadClip(const std::string&) override { return nullptr; }
    void PlayMusic(const std::shared_ptr<engine::AudioClip>&, bool) override {}
    void StopMusic() override {}
    void PlayEffect(const std::shared_ptr<engine::AudioClip>&) override {}
    void PlayLoopEffect(const std::shared_ptr<engine::AudioClip>&) override {}
    void StopLoopEffect() override {}
    void SetVolume(float) override {}
    void PlayEffect(const std::shared_ptr<engine::AudioClip>&, float) override {}
    void PlayLoopEffect(const std::shared_ptr<engine::AudioClip>&, float) override {}
    void SetMusicVolume(float) override {}
};

// Only Clear leaves an entry, which is enough to show where drawing starts within the frame.
class CountingRenderer final : public engine::Renderer
{
public:
    explicit CountingRenderer(Journal& journal_) : journal(journal_) {}
    int Width() const override { return 1280; }
    int Height() const override { return 720; }
    void Clear(engine::Color) override { journal.push_back("clear"); }
    void DrawTexture(const engine::Texture&, const engine::RectF*, const engine::RectF&, engine::Color,
                     float) override
    {
    }
    void FillRect(const engine::RectF&, engine::Color) override {}
    void SetClip(const engine::RectF*) override {}

    Journal& journal;
};

// Writes its calls into the shared journal; asks to quit after quitAfter frames when set.
class FakeBackend final : public engine::Backend
{
public:
    // The journal is handed on to the renderer too, so entries of both end up in one list in the
    // order they happen.
    FakeBackend(Journal& journal_, bool draws_) : journal(journal_), draws(draws_), renderer(journal_) {}

    engine::BackendKind Kind() const override { return engine::BackendKind::HEADLESS; }
    bool PumpEvents(engine::InputState& input_) override
    {
        journal.push_back("input");
        if (pressEveryFrame)
            input_.pointerPressed = true;
        // False asks the engine to quit. With quitAfter at 3 the third call returns false; the
        // default of -1 never matches, since the count starts at 0 and grows.
        return ++pumped != quitAfter;
    }
    // A null renderer tells the engine that nothing can be drawn; it then skips both the clear and
    // the draw callback.
    engine::Renderer* GetRenderer() override { return draws ? &renderer : nullptr; }
    engine::AudioDevice& Audio() override { return audio; }
    void Present() override { journal.push_back("present"); }
    bool SaveScreenshot(const std::string&) override { return false; }
    bool ReadFrame(engine::FrameImage&) override { return false; }
    void SetTextInput(bool) override {}
    std::shared_ptr<engine::Texture> LoadTexture(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Texture> RenderText(const std::string&, int, engine::Color, int) override
    {
        return nullptr;
    }

    Journal& journal;
    bool draws;
    bool pressEveryFrame = false;
    int pumped = 0;
    int quitAfter = -1;
    CountingRenderer renderer;
    NullAudio audio;
};

// Notes every per-frame hook and destroys itself in its second Update.
class StageProbe : public engine::Component
{
public:
    explicit StageProbe(Journal& journal_) : journal(journal_) {}
    void FixedUpdate() override { journal.push_back("fixed"); }
    void Update() override { journal.push_back("update"); }
    void LateUpdate() override { journal.push_back("late"); }
    void OnDestroy() override { journal.push_back("destroy"); }
    Journal& journal;
};

// Suspends at each co_await and notes the stage in which it is resumed. The journal is held by
// pointer, so it must outlive the routine.
engine::Routine NoteStages(Journal* journal_)
{
    co_await engine::FixedStep{};
    journal_->push_back("routine fixed");
    co_await engine::NextFrame{};
    journal_->push_back("routine next frame");
    co_await engine::EndOfFrame{};
    journal_->push_back("routine end of frame");
}

TEST(EngineFrameTest, OneStepRunsTheStagesInOrder)
{
    Journal journal;
    engine::EngineOptions options;
    options.backend = std::make_unique<FakeBackend>(journal, true);
    // A frame of 0.02 seconds holds exactly one fixed step, so "fixed" appears once.
    options.frameTime = std::make_unique<engine::FixedFrameTime>(0.02);
    engine::Engine engine(std::move(options));
    engine.SetDrawCallback(
        [&journal](engine::Renderer& renderer_)
        {
            EXPECT_EQ(renderer_.Width(), 1280);
            journal.push_back("draw");
        });
    engine::Object* probe = engine::Object::Create("Probe");
    probe->AddComponent<StageProbe>(journal);
    // Declared after the engine, so the host and its routine go first when the test ends.
    engine::RoutineHost host;
    // Registered before the frame: its FixedStep wait resumes after this frame's fixed step, and each
    // later wait is met in a later stage of the same frame.
    host.StartRoutine(NoteStages(&journal));
    // Requested before the frame, yet the probe lives through all of it: "destroy" comes last,
    // even after "present".
    engine::Object::Destroy(probe);
    engine.Step();
    EXPECT_EQ(journal, (Journal{"input", "fixed", "routine fixed", "update", "late", "clear", "draw",
                                "present", "destroy"}));
    journal.clear();
    // The NextFrame wait is met here, right after input, and the EndOfFrame wait just before
    // drawing. The probe is gone, so its hooks are missing.
    engine.Step();
    EXPECT_EQ(journal,
              (Journal{"input", "routine next frame", "routine end of frame", "clear", "draw", "present"}));
}

TEST(EngineFrameTest, HeadlessBackEndPresentsButNothingIsDrawn)
{
    Journal journal;
    engine::EngineOptions options;
    options.backend = std::make_unique<FakeBackend>(journal, false);
    engine::Engine engine(std::move(options));
    bool drew = false;
    engine.SetDrawCallback([&drew](engine::Renderer&) { drew = true; });
    engine.Step();
    EXPECT_FALSE(drew);
    // Present belongs to every frame, with or without a renderer.
    EXPECT_EQ(journal, (Journal{"input", "present"}));
    EXPECT_NE(engine.GetAudio(), nullptr);
}

TEST(EngineFrameTest, RunStopsAtTheFrameLimitOrWhenQuitIsAsked)
{
    {
        engine::Engine engine;
        // Run returns the number of frames it ran, here the limit itself.
        EXPECT_EQ(engine.Run(7), 7u);
        EXPECT_EQ(engine.GetTime().frameCount(), 7u);
    }
    {
        Journal journal;
        auto backend = std::make_unique<FakeBackend>(journal, false);
        // Set before the move below, after which this pointer is null.
        backend->quitAfter = 3;
        engine::EngineOptions options;
        options.backend = std::move(backend);
        engine::Engine engine(std::move(options));
        // A limit of 0 means none. The third pump returns false, and that frame is still counted.
        EXPECT_EQ(engine.Run(0), 3u) << "the platform's quit ends an unlimited run";
    }
    {
        engine::Engine engine;
        struct Quitter : engine::Component
        {
            void Update() override
            {
                // The count is already 1 during the first frame, so this asks to quit within the
                // fourth. The frame is finished and counted, which gives 4 well before the limit
                // of 100.
                if (engine::Engine::Current().GetTime().frameCount() == 4)
                    engine::Engine::Current().RequestQuit();
            }
        };
        engine::Object::Create("Q")->AddComponent<Quitter>();
        EXPECT_EQ(engine.Run(100), 4u);
    }
}

// Reads the pointer in Update, as game code does.
class PointerWatcher : public engine::Component
{
public:
    void Update() override
    {
        const engine::InputState& input = engine::Engine::Current().Input();
        // Keeps the frame number of each event, so a flag left set for a second frame would show
        // up as an extra entry.
        const uint64_t frame = engine::Engine::Current().GetTime().frameCount();
        if (input.pointerPressed)
            presses.push_back(frame);
        if (input.pointerReleased)
            releases.push_back(frame);
        if (input.backPressed)
            backs.push_back(frame);
        for (const auto& text : input.textInput)
            typed += text;
        lastX = input.pointerX;
    }
    std::vector<uint64_t> presses, releases, backs;
    std::string typed;
    float lastX = 0;
};

TEST(EngineFrameTest, ScriptedInputArrivesInItsFrameOnly)
{
    engine::Engine engine;
    auto* watcher = engine::Object::Create("W")->AddComponent<PointerWatcher>();
    // One tap takes two frames: pressed in 3, released in 4.
    engine.Script().Tap(3, 640, 360);
    engine.Script().Back(5);
    // Added after the later events although it is due first: the frame number decides, not the
    // order of the calls. Two texts for one frame keep their order and arrive together.
    engine.Script().Text(2, "한글");
    engine.Script().Text(2, "abc");
    // Six frames reach past the last event in frame 5, so the script must be empty afterwards.
    engine.Run(6);
    EXPECT_EQ(watcher->presses, (std::vector<uint64_t>{3}));
    EXPECT_EQ(watcher->releases, (std::vector<uint64_t>{4}));
    EXPECT_EQ(watcher->backs, (std::vector<uint64_t>{5}));
    EXPECT_EQ(watcher->typed, "한글abc");
    EXPECT_FLOAT_EQ(watcher->lastX, 640) << "the pointer stays where it was released";
    EXPECT_TRUE(engine.Script().empty());
}

TEST(EngineFrameTest, EngineCanBeMadeAgainWithNothingLeftOver)
{
    // The second round is the real check: it finds whatever the first one left behind.
    for (int round = 0; round < 2; ++round)
    {
        // The journal is declared before the engine so that the hooks run by the teardown can
        // still write to it.
        Journal journal;
        engine::Engine engine;
        EXPECT_EQ(&engine::Engine::Current(), &engine);
        EXPECT_EQ(engine.GetTime().frameCount(), 0u);
        EXPECT_EQ(engine.GetScene().rootCount(), 0u);
        engine::Object* object = engine::Object::Create("O");
        object->AddComponent<enginetest::Recorder>(journal, "o");
        engine::RoutineHost host;
        host.StartRoutine(NoteStages(&journal));
        engine.Run(3);
    }
    // Engine::Current gives a reference and so cannot report that there is none; Exists answers
    // that. The other two return pointers that become null.
    EXPECT_FALSE(engine::Engine::Exists());
    EXPECT_EQ(engine::Scene::Current(), nullptr);
    EXPECT_EQ(engine::RoutineScheduler::Current(), nullptr);
}

} // namespace
