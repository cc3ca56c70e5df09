// Scene objects: hierarchy and ownership, transforms, finding, weak handles and deferred destruction.

#include "EngineTestSupport.h"
#include "engine/Engine.h"

#include <cmath>
#include <gtest/gtest.h>

using enginetest::LogCapture;
using enginetest::Recorder;

namespace
{

class ObjectTest : public ::testing::Test
{
protected:
    // Object::Create puts new objects into this engine's scene, so it must exist before a test
    // makes any.
    engine::Engine engine;
};

::testing::AssertionResult Near(const engine::Vector3& a_, const engine::Vector3& b_)
{
    // An absolute tolerance, since sines and cosines leave small errors. A NaN fails each
    // comparison and so never counts as near.
    constexpr float tolerance = 1e-4f;
    if (std::fabs(a_.x - b_.x) < tolerance && std::fabs(a_.y - b_.y) < tolerance &&
        std::fabs(a_.z - b_.z) < tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a_.x << ", " << a_.y << ", " << a_.z << ") != (" << b_.x
                                         << ", " << b_.y << ", " << b_.z << ")";
}

TEST_F(ObjectTest, WorldPositionComposesParentTranslationRotationAndScale)
{
    engine::Object* parent = engine::Object::Create("Parent");
    parent->SetLocalPosition({100, 50, 0});
    parent->SetLocalRotation({0, 0, 90});
    parent->SetLocalScale({2, 2, 1});
    engine::Object* child = engine::Object::Create("Child", parent);
    child->SetLocalPosition({10, 0, 0});

    // Scaled to 20, turned a quarter counter-clockwise onto +y, then moved.
    EXPECT_TRUE(Near(child->position(), {100, 70, 0}));
    // The child's own position seen from the child is its origin, so this undoes the whole chain
    // of parent and child transforms.
    EXPECT_TRUE(Near(child->InverseTransformPoint(child->position()), {0, 0, 0}));
    EXPECT_TRUE(Near(child->lossyScale(), {2, 2, 1}));

    child->SetPosition({0, 0, 0});
    EXPECT_TRUE(Near(child->position(), {0, 0, 0}));
    // The way back into the parent's space: the offset (-100, -50) turned a quarter clockwise is
    // (-50, 100), and halved by the scale it is (-25, 50).
    EXPECT_TRUE(Near(child->localPosition(), {-25, 50, 0}));
}

TEST_F(ObjectTest, RotationAboutTheVerticalAxisNarrowsByItsCosine)
{
    engine::Object* card = engine::Object::Create("Card");
    card->SetLocalRotation({0, 60, 0});
    const engine::Vector3 edge = card->TransformPoint({100, 0, 0});
    // 100 times the cosine of 60 degrees is 50; the rest of the length goes into z. Heights lie
    // along the axis and do not change.
    EXPECT_NEAR(edge.x, 50.0f, 1e-3f);
    EXPECT_NEAR(card->TransformPoint({0, 100, 0}).y, 100.0f, 1e-3f);
}

TEST_F(ObjectTest, SetParentMovesOwnershipAndCanKeepTheWorldPosition)
{
    engine::Object* a = engine::Object::Create("A");
    engine::Object* b = engine::Object::Create("B");
    b->SetLocalPosition({5, 0, 0});
    engine::Object* child = engine::Object::Create("Child", a);
    child->SetLocalPosition({1, 2, 0});

    // With true the world position stays (1, 2), so the local one becomes (-4, 2) under B, which
    // stands at x = 5.
    ASSERT_TRUE(child->SetParent(b, true));
    EXPECT_EQ(a->childCount(), 0u);
    EXPECT_EQ(b->GetChild(0), child);
    EXPECT_TRUE(Near(child->position(), {1, 2, 0}));

    ASSERT_TRUE(child->SetParent(a));
    // The local value computed under B is carried over as it is, so this time the child moves in
    // the world.
    EXPECT_TRUE(Near(child->localPosition(), {-4, 2, 0})) << "the local transform is kept by default";

    ASSERT_TRUE(child->SetParent(nullptr));
    EXPECT_EQ(child->parent(), nullptr);
    // A, B and the detached child are all roots now.
    EXPECT_EQ(engine.GetScene().rootCount(), 3u);
}

TEST_F(ObjectTest, SetParentRefusesCycles)
{
    LogCapture log;
    engine::Object* a = engine::Object::Create("A");
    engine::Object* b = engine::Object::Create("B", a);
    engine::Object* c = engine::Object::Create("C", b);
    // C lies below A through B, so this would close a loop. A refusal returns false and leaves the
    // tree as it was, which the two checks after it confirm.
    EXPECT_FALSE(a->SetParent(c));
    EXPECT_FALSE(a->SetParent(a));
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->root(), a);
    EXPECT_TRUE(log.Contains("Object::SetParent"));
}

TEST_F(ObjectTest, FindChildFollowsPathsAndSceneFindStartsAtRoots)
{
    engine::Object* root = engine::Object::Create("UIRoot");
    engine::Object* panel = engine::Object::Create("Panel", root);
    engine::Object* button = engine::Object::Create("Button", panel);
    EXPECT_EQ(root->FindChild("Panel"), panel);
    EXPECT_EQ(root->FindChild("Panel/Button"), button);
    EXPECT_EQ(root->FindChild("Button"), nullptr) << "only direct children without a path";
    EXPECT_EQ(root->FindChild("Panel/Missing"), nullptr);
    // An empty path finds nothing, not the object itself.
    EXPECT_EQ(root->FindChild(""), nullptr);
    EXPECT_EQ(root->FindInDescendants("Button"), button);
    EXPECT_EQ(engine.GetScene().Find("UIRoot/Panel/Button"), button);
    // The first name of a scene path must be a root, and Panel is not one.
    EXPECT_EQ(engine.GetScene().Find("Panel"), nullptr);
}

TEST_F(ObjectTest, SiblingIndexReorders)
{
    engine::Object* parent = engine::Object::Create("P");
    engine::Object* a = engine::Object::Create("a", parent);
    engine::Object* b = engine::Object::Create("b", parent);
    engine::Object* c = engine::Object::Create("c", parent);
    // C moves to the front and the others shift back: c, a, b.
    c->SetSiblingIndex(0);
    EXPECT_EQ(parent->GetChild(0), c);
    EXPECT_EQ(parent->GetChild(1), a);
    // An index past the end is cut to the last place, giving c, b, a. B ends up at 1 without being
    // moved itself.
    a->SetSiblingIndex(99);
    EXPECT_EQ(parent->GetChild(2), a);
    EXPECT_EQ(b->siblingIndex(), 1u);
}

class Marker : public engine::Component
{
public:
    explicit Marker(int id_ = 0) : id(id_) {}
    int id;
};
class SpecialMarker : public Marker
{
public:
    // The id 99 tells this marker from the plain one in the searches below.
    SpecialMarker() : Marker(99) {}
};

TEST_F(ObjectTest, ComponentSearchesLookDownTheTreeAndSkipInactiveUnlessAsked)
{
    engine::Object* root = engine::Object::Create("Root");
    engine::Object* shown = engine::Object::Create("Shown", root);
    engine::Object* hidden = engine::Object::Create("Hidden", root);
    hidden->SetActive(false);
    shown->AddComponent<Marker>(1);
    hidden->AddComponent<SpecialMarker>();

    // GetComponent looks at the object alone, and the root has no marker of its own.
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 1);
    EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>(), nullptr);
    // The flag admits components on inactive objects.
    EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>(true)->id, 99);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u) << "derived types match too";
    // This search begins at the object itself, so it finds its own marker before going up.
    EXPECT_EQ(shown->GetComponentInParent<Marker>()->id, 1);
    EXPECT_EQ(engine.GetScene().FindComponent<SpecialMarker>(true), hidden->GetComponent<SpecialMarker>());
}

TEST_F(ObjectTest, DestroyIsDeferredAndHandlesGoNullAfterwards)
{
    engine::Object* parent = engine::Object::Create("Parent");
    engine::Object* child = engine::Object::Create("Child", parent);
    auto* marker = child->AddComponent<Marker>();
    engine::Handle<engine::Object> parentHandle(parent);
    engine::Handle<engine::Object> childHandle(child);
    engine::Handle<Marker> markerHandle(marker);
    // A handle converted to the base type must follow the same component and go null with it.
    engine::Handle<engine::Component> asBase = markerHandle;

    engine::Object::Destroy(parent);
    EXPECT_TRUE(parentHandle) << "the object lives until the end of the frame";
    // The request is visible at once, although the object lives on until the frame ends.
    EXPECT_TRUE(parent->isDestroyRequested());
    engine.Step();
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle) << "children go with their parent";
    EXPECT_FALSE(markerHandle);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(markerHandle.Get(), nullptr);
    EXPECT_EQ(engine.GetScene().rootCount(), 0u);
}

TEST_F(ObjectTest, DestroyingTwiceOrAChildThenItsParentIsHarmless)
{
    // This journal dies before the fixture's engine, so the recorder has to be destroyed within
    // the test.
    std::vector<std::string> journal;
    engine::Object* parent = engine::Object::Create("Parent");
    engine::Object* child = engine::Object::Create("Child", parent);
    child->AddComponent<Recorder>(journal, "c");
    engine::Object::Destroy(child);
    engine::Object::Destroy(child);
    // The child is now due twice by itself and once more through its parent, yet OnDestroy must
    // run only once.
    engine::Object::Destroy(parent);
    engine.Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.OnDestroy"), 1);
    EXPECT_EQ(engine.GetScene().rootCount(), 0u);
}

TEST_F(ObjectTest, DestroyImmediateDetachesAtOnce)
{
    engine::Object* parent = engine::Object::Create("Parent");
    engine::Object* child = engine::Object::Create("Child", parent);
    engine::Handle<engine::Object> handle(child);
    engine::Object::DestroyImmediate(child);
    EXPECT_FALSE(handle);
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_EQ(parent->FindChild("Child"), nullptr);
    // Reads the dead object, so its storage has to outlast DestroyImmediate.
    EXPECT_EQ(engine::Handle<engine::Object>(child).Get(), nullptr)
        << "a new handle to a dead object is null";
}

TEST_F(ObjectTest, DeadObjectsRefuseNewComponentsAndChildren)
{
    LogCapture log;
    engine::Object* object = engine::Object::Create("O");
    engine::Object::DestroyImmediate(object);
    // A dead object answers with null and a logged error instead of taking on something that
    // nobody would destroy.
    EXPECT_EQ(object->AddComponent<Marker>(), nullptr);
    EXPECT_EQ(engine::Object::Create("Child", object), nullptr);
    EXPECT_TRUE(log.Contains("destroyed"));
    // A frame after an immediate destruction must pass without touching the object as if it were
    // alive.
    engine.Step();
}

} // namespace
