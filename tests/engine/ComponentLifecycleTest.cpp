// Component hooks: their order, which frame they run in, and what enabling, deactivating and
// destroying do to them.

#include "EngineTestSupport.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

using enginetest::Recorder;
using Journal = std::vector<std::string>;

namespace
{

// Drives real frames and compares the whole journal each time, so an extra, missing or misplaced
// hook fails the test.
class ComponentLifecycleTest : public ::testing::Test
{
protected:
    // Declared first: the engine's teardown still writes into it.
    Journal journal;
    // 0.02 s frames: exactly one fixed step in the first frame, so every hook shows up.
    engine::Engine engine{[]
                          {
                              // The options own the frame time through a unique_ptr that has to be
                              // set by a statement, hence the lambda called on the spot in the
                              // member initializer.
                              engine::EngineOptions options;
                              options.frameTime = std::make_unique<engine::FixedFrameTime>(0.02);
                              return options;
                          }()};
};

TEST_F(ComponentLifecycleTest, HooksRunInOrderAcrossTheFirstFramesAndDestruction)
{
    engine::Object* object = engine::Object::Create("A");
    object->AddComponent<Recorder>(journal, "a");
    // No frame has run yet: both hooks are called from within AddComponent.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));

    journal.clear();
    engine.Step();
    EXPECT_EQ(journal, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    journal.clear();
    engine::Object::Destroy(object);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    engine.Step();
    // The object still takes part in the whole frame, and its two closing hooks come after
    // LateUpdate.
    EXPECT_EQ(journal, (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(ComponentLifecycleTest, AwakeWaitsForTheObjectToBecomeActiveAndStartForEnabling)
{
    engine::Object* parent = engine::Object::Create("Parent");
    parent->SetActive(false);
    engine::Object* child = engine::Object::Create("Child", parent);
    auto* recorder = child->AddComponent<Recorder>(journal, "c");
    // Two separate conditions now hold the component back: the inactive parent blocks Awake, and
    // the disabled flag blocks OnEnable, Start and the per-frame hooks. The steps below lift them
    // one at a time.
    recorder->SetEnabled(false);
    engine.Step();
    EXPECT_TRUE(journal.empty()) << "an object under an inactive parent is not awake";

    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.Awake"})) << "Awake runs even for a disabled component";
    engine.Step();
    EXPECT_EQ(journal, (Journal{"c.Awake"})) << "a disabled component neither starts nor updates";

    journal.clear();
    recorder->SetEnabled(true);
    engine.Step();
    EXPECT_EQ(journal, (Journal{"c.OnEnable", "c.Start", "c.FixedUpdate", "c.Update", "c.LateUpdate"}));
}

TEST_F(ComponentLifecycleTest, DeactivatingAParentDisablesTheWholeSubtreeAndBack)
{
    engine::Object* parent = engine::Object::Create("Parent");
    engine::Object* child = engine::Object::Create("Child", parent);
    child->AddComponent<Recorder>(journal, "c");
    engine.Step();

    journal.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // activeSelf is the object's own flag and stays as it was; activeInHierarchy also depends on
    // the ancestors. Keeping them apart lets the child come back by itself when the parent does.
    EXPECT_TRUE(child->activeSelf());
    engine.Step();
    // The frame in between added nothing, so a disabled subtree gets no per-frame hooks.
    EXPECT_EQ(journal, (Journal{"c.OnDisable"}));

    journal.clear();
    parent->SetActive(true);
    engine.Step();
    EXPECT_EQ(journal, (Journal{"c.OnEnable", "c.FixedUpdate", "c.Update", "c.LateUpdate"}))
        << "Start and Awake run only once";
}

TEST_F(ComponentLifecycleTest, ReparentingUnderAnInactiveObjectDisables)
{
    engine::Object* hidden = engine::Object::Create("Hidden");
    hidden->SetActive(false);
    engine::Object* object = engine::Object::Create("Object");
    object->AddComponent<Recorder>(journal, "o");
    // Drops the Awake and OnEnable entries that AddComponent caused.
    journal.clear();
    object->SetParent(hidden);
    // No frame runs in this test, so the hooks must be called from within SetParent.
    EXPECT_EQ(journal, (Journal{"o.OnDisable"}));
    object->SetParent(nullptr);
    EXPECT_EQ(journal, (Journal{"o.OnDisable", "o.OnEnable"}));
}

// Adds another component from its Update; the new one starts in the next frame.
class Spawner : public engine::Component
{
public:
    explicit Spawner(Journal& journal_) : journal(journal_) {}
    void Update() override
    {
        // Without this guard each Update would add one more Recorder.
        if (!spawned)
            spawned = GetObject().AddComponent<Recorder>(journal, "late");
    }
    Journal& journal;
    Recorder* spawned = nullptr;
};

TEST_F(ComponentLifecycleTest, ComponentAddedDuringUpdateStartsNextFrame)
{
    engine::Object::Create("S")->AddComponent<Spawner>(journal);
    engine.Step();
    // Awake and OnEnable run at once even in the middle of a frame. LateUpdate of that same frame
    // is still to come when the component is added, yet it is left out because Start has not run.
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
    journal.clear();
    engine.Step();
    EXPECT_EQ(journal, (Journal{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

// Destroys a sibling component in its Update; the sibling still finishes the frame.
class Killer : public engine::Component
{
public:
    void Update() override
    {
        if (victim)
            engine::Object::Destroy(victim);
        // Asks only once and drops the pointer, which would dangle after the frame in which the
        // victim goes.
        victim = nullptr;
    }
    engine::Component* victim = nullptr;
};

TEST_F(ComponentLifecycleTest, DestroyedComponentLeavesTheObjectAtTheEndOfTheFrame)
{
    engine::Object* object = engine::Object::Create("O");
    // The killer is added before its victim, so the request comes before the victim's own Update.
    auto* killer = object->AddComponent<Killer>();
    auto* recorder = object->AddComponent<Recorder>(journal, "r");
    killer->victim = recorder;
    // The raw pointer must not be followed after the frame, so the handle is what tells whether
    // the component is gone.
    engine::Handle<Recorder> handle(recorder);
    engine.Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    // Only the victim is removed; the killer stays on the object.
    EXPECT_EQ(object->componentCount(), 1u);
    EXPECT_EQ(journal.back(), "r.OnDestroy");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.LateUpdate"), 1);
}

// In its Update, destroys at once the object of a component later in the list, and itself.
class Wrecker : public engine::Component
{
public:
    void Update() override
    {
        engine::Object::DestroyImmediate(target);
        engine::Object::DestroyImmediate(&GetObject());
        // Runs after the component's own object was destroyed, so it relies on the storage being
        // kept until the hook has returned.
        ++updates;
    }
    engine::Object* target = nullptr;
    int updates = 0;
};

TEST_F(ComponentLifecycleTest, DestroyImmediateDuringUpdateSkipsTheRestOfTheVictimsFrame)
{
    // The wrecker is made before its target so that its Update comes first and the target's is
    // still ahead when the target dies.
    engine::Object* wreckerObject = engine::Object::Create("Wrecker");
    auto* wrecker = wreckerObject->AddComponent<Wrecker>();
    engine::Object* target = engine::Object::Create("Target");
    target->AddComponent<Recorder>(journal, "t");
    wrecker->target = target;
    engine::Handle<Wrecker> handle(wrecker);
    journal.clear();
    engine.Step();
    // Start and FixedUpdate belong to stages before Update and had already run. Update and
    // LateUpdate are missing because the target died in between.
    EXPECT_EQ(journal, (Journal{"t.Start", "t.FixedUpdate", "t.OnDisable", "t.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(engine.GetScene().rootCount(), 0u);
    // One more frame must cope with both components having left in the middle of a pass.
    engine.Step();
}

// Only overridden per-frame hooks put a component into that phase's list.
class OnlyLate : public engine::Component
{
public:
    void LateUpdate() override { ++lateCalls; }
    int lateCalls = 0;
};
class HiddenUpdate : public engine::Component
{
public:
    int calls = 0;

private:
    // Access is checked against the base class through which the hook is called, so a private
    // override is reached too. Telling whether the hook is overridden must not need access to it
    // either.
    void Update() override { ++calls; }
};

TEST_F(ComponentLifecycleTest, PhaseListsHoldOnlyComponentsThatOverrideTheHook)
{
    engine::Object* object = engine::Object::Create("O");
    auto* late = object->AddComponent<OnlyLate>();
    auto* hidden = object->AddComponent<HiddenUpdate>();
    // A plain component overrides nothing and must add to none of the counts below.
    object->AddComponent<engine::Component>();
    engine.Step();
    engine::Scene& scene = engine.GetScene();
    EXPECT_EQ(scene.phaseListSize(engine::Component::Phase::UPDATE), 1u);
    EXPECT_EQ(scene.phaseListSize(engine::Component::Phase::LATE_UPDATE), 1u);
    EXPECT_EQ(scene.phaseListSize(engine::Component::Phase::FIXED_UPDATE), 0u);
    EXPECT_EQ(late->lateCalls, 1);
    EXPECT_EQ(hidden->calls, 1) << "a private override still runs";

    late->SetEnabled(false);
    engine.Step();
    // Disabling takes the component out of the list instead of skipping it on each pass.
    EXPECT_EQ(scene.phaseListSize(engine::Component::Phase::LATE_UPDATE), 0u);
    EXPECT_EQ(late->lateCalls, 1);
}

// Disables itself in OnEnable: the nested disable must win.
class Shy : public engine::Component
{
public:
    // This call arrives while the component is still being enabled. The outer enabling must notice
    // it on return and not enter the component into the phase lists.
    void OnEnable() override { SetEnabled(false); }
    void Update() override { ++updates; }
    int updates = 0;
};

TEST_F(ComponentLifecycleTest, DisablingInsideOnEnableKeepsItOutOfTheFrame)
{
    auto* shy = engine::Object::Create("O")->AddComponent<Shy>();
    engine.Step();
    EXPECT_FALSE(shy->isActiveAndEnabled());
    EXPECT_EQ(shy->updates, 0);
}

TEST_F(ComponentLifecycleTest, SceneTeardownRunsOnDisableAndOnDestroy)
{
    Journal local;
    {
        // A scene of its own, apart from the engine's: leaving the block destroys it while the
        // local journal is still alive. No frame runs, hence no Start.
        engine::Scene scene;
        scene.CreateObject("X")->AddComponent<Recorder>(local, "x");
    }
    EXPECT_EQ(local, (Journal{"x.Awake", "x.OnEnable", "x.OnDisable", "x.OnDestroy"}));
}

} // namespace
