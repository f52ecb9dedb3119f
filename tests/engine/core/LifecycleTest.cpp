// The lifecycle of components: waking, enabling, starting, disabling and
// destroying, on every path the game takes (AddComponent, SetActive, Destroy,
// Instantiate of templates and live trees).
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "tests/engine/core/EventLog.h"

using namespace engine;
using coretest::EventLog;
using Names = std::vector<std::string>;

namespace {

// Logs each callback with the name of its object, so one list shows the order across several
// objects. The two pointers let a test ask for a destroy from inside a callback.
class Probe : public Component {
public:
    STORY_COMPONENT(Probe)
    Probe() = default;
    explicit Probe(EventLog& log) : log_(&log) {}
    GameObject* destroyInUpdate = nullptr;
    GameObject* destroyOnDestroy = nullptr;

protected:
    // A copy reports to the same log.
    void CopyUnreflected(const Component& original) override { log_ = static_cast<const Probe&>(original).log_; }
    void Awake() override { log_->Add("awake " + name()); }
    void OnEnable() override { log_->Add("enable " + name()); }
    void Start() override { log_->Add("start " + name()); }
    void Update() override {
        log_->Add("update " + name());
        // The pointer is emptied before the call, so the next update doesn't pass on an object
        // that has been freed by then.
        if (destroyInUpdate) Destroy(std::exchange(destroyInUpdate, nullptr));
    }
    void OnDisable() override { log_->Add("disable " + name()); }
    void OnDestroy() override {
        log_->Add("destroy " + name());
        if (destroyOnDestroy) Destroy(destroyOnDestroy);
    }

private:
    // Null in a probe made by the default constructor. CopyUnreflected has to fill it before
    // Awake, which already writes to it.
    EventLog* log_ = nullptr;
};

// Counts the probes it can see below itself when it wakes, as a controller
// collecting its parts in Awake does.
class PartCounter : public Component {
public:
    STORY_COMPONENT(PartCounter)
    size_t partsSeenOnAwake = 0;
    // Tells whether the first child was already active when this component was enabled, which
    // shows if the tree is switched on as a whole or object by object.
    bool childActiveOnEnable = false;

protected:
    void Awake() override { partsSeenOnAwake = gameObject()->GetComponentsInChildren<Probe>().size(); }
    void OnEnable() override {
        // The count is checked first, since an object without children has no child 0 to ask for.
        childActiveOnEnable = transform()->childCount() > 0 && transform()->GetChild(0)->gameObject()->activeInHierarchy();
    }
};

// Holds one reference and a list of them, both listed in Reflect, so a test can see where they
// point after a copy.
class Pointer : public Component {
public:
    STORY_COMPONENT(Pointer)
    WeakRef<GameObject> target;
    std::vector<WeakRef<GameObject>> targets;
    void Reflect(FieldVisitor& v) override {
        v.Field("target", target);
        v.Field("targets", targets);
    }
};

// Gives each test a fresh engine and log; objects come from Make, and Take hands over what they
// have logged since the last look.
class Lifecycle : public ::testing::Test {
protected:
    // The probe is added after the parent is set, so it wakes, or waits, according to the place it
    // has in the tree.
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        auto* go = world.CreateGameObject(name, parent ? parent->transform() : nullptr);
        go->AddComponent<Probe>(log);
        return go;
    }
    // Empties the log as it reads it, so each expectation covers just the events since the last
    // call. Tests also call it to drop the events of their setup.
    Names Take() {
        Names n = log.Names();
        log.Clear();
        return n;
    }

    // The order of these members matters: the log is made first and destroyed last, so probes have
    // somewhere to write while the engine goes down, and the world reference needs the engine to
    // exist.
    EventLog log;
    Engine engine{std::make_unique<HeadlessBackend>()};
    World& world = engine.world();
};

TEST_F(Lifecycle, AddComponentWakesAtOnceAndStartsBeforeTheFirstUpdate) {
    Make("a");
    EXPECT_EQ(Take(), (Names{"awake a", "enable a"}));
    engine.Step();
    EXPECT_EQ(Take(), (Names{"start a", "update a"}));
    engine.Step();
    EXPECT_EQ(Take(), (Names{"update a"}));
}

TEST_F(Lifecycle, SetActiveOfParentAndChild) {
    GameObject* root = Make("root");
    GameObject* child = Make("child", root);
    engine.Step();
    Take();

    struct Case {
        GameObject* target;
        bool active;
        Names events;
    };
    // The cases build on each other and can't be reordered. Switching the child off in the second
    // logs nothing but still changes its own flag, which is why the third enables the root alone
    // and the fourth is needed to enable the child.
    const std::vector<Case> cases = {
        {root, false, {"disable root", "disable child"}},
        {child, false, {}},  // already inactive through its parent
        {root, true, {"enable root"}},
        {child, true, {"enable child"}},
        {child, true, {}},
        {child, false, {"disable child"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        cases[i].target->SetActive(cases[i].active);
        EXPECT_EQ(Take(), cases[i].events) << "case " << i;
    }
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_FALSE(child->activeInHierarchy());
    engine.Step();
    // No "start root" here: switching an object off and on again doesn't start its components a
    // second time.
    EXPECT_EQ(Take(), (Names{"update root"}));
}

TEST_F(Lifecycle, NothingWakesOnAnInactiveObjectUntilItIsActivated) {
    GameObject* go = world.CreateGameObject("a");
    go->SetActive(false);
    auto* probe = go->AddComponent<Probe>(log);
    // Switching a component off and on under an inactive object must not wake it by a side door.
    probe->set_enabled(false);
    probe->set_enabled(true);
    engine.Step();
    EXPECT_EQ(Take(), Names{});
    EXPECT_FALSE(probe->isActiveAndEnabled());

    go->SetActive(true);
    EXPECT_EQ(Take(), (Names{"awake a", "enable a"}));
    EXPECT_TRUE(probe->isActiveAndEnabled());
}

TEST_F(Lifecycle, ADisabledComponentWakesButNeitherEnablesNorStartsUntilEnabled) {
    GameObject* go = world.CreateGameObject("a");
    // The object is switched off first because an added component would otherwise wake and enable
    // at once, before it could be disabled.
    go->SetActive(false);
    auto* probe = go->AddComponent<Probe>(log);
    probe->set_enabled(false);
    go->SetActive(true);
    engine.Step();
    // Waking depends on the object being active, enabling on the component's own flag as well, and
    // starting waits until it has been enabled.
    EXPECT_EQ(Take(), (Names{"awake a"}));

    probe->set_enabled(true);
    EXPECT_EQ(Take(), (Names{"enable a"}));
    engine.Step();
    EXPECT_EQ(Take(), (Names{"start a", "update a"}));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndThenFreesTheWholeTree) {
    GameObject* root = Make("root");
    GameObject* child = Make("child", root);
    WeakRef<GameObject> rootRef(root), childRef(child);
    WeakRef<Component> probeRef(child->GetComponent<Probe>());
    engine.Step();
    Take();

    Destroy(root);
    EXPECT_EQ(Take(), Names{});
    // Destroy just marks the tree, so the weak references still hold until the end of the frame.
    EXPECT_TRUE(rootRef && childRef && probeRef);
    EXPECT_TRUE(root->destroyPending());
    engine.Step();
    // Nothing updates once it is marked; the callbacks come at the end of the frame.
    EXPECT_EQ(Take(), (Names{"disable root", "destroy root", "disable child", "destroy child"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(world.Find("root"), nullptr);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(Lifecycle, DestroyDuringUpdateSkipsTheRestOfTheFrameForTheTarget) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    // The object made first updates first, so the mark lands on the second after its start but
    // before its update, and "update b" is missing from the list.
    a->GetComponent<Probe>()->destroyInUpdate = b;
    WeakRef<GameObject> bRef(b);
    Take();
    engine.Step();
    EXPECT_EQ(Take(), (Names{"start a", "start b", "update a", "disable b", "destroy b"}));
    EXPECT_FALSE(bRef);
    engine.Step();
    EXPECT_EQ(Take(), (Names{"update a"}));
}

// The end of the frame has to go on until no destroys are left, since the callback of one object
// can ask for another. The scene was marked before the step and so neither starts nor updates,
// while the spawned object still does both.
TEST_F(Lifecycle, DestroysAskedForByOnDestroyHappenInTheSameFrame) {
    GameObject* scene = Make("scene");
    GameObject* spawned = Make("spawned");
    scene->GetComponent<Probe>()->destroyOnDestroy = spawned;
    WeakRef<GameObject> ref(spawned);
    Take();
    Destroy(scene);
    engine.Step();
    EXPECT_EQ(Take(), (Names{"start spawned", "update spawned", "disable scene", "destroy scene", "disable spawned",
                             "destroy spawned"}));
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    GameObject* go = Make("a");
    auto* probe = go->GetComponent<Probe>();
    WeakRef<Component> ref(probe);
    engine.Step();
    Take();
    Destroy(probe);
    // The component is hidden from lookups before its callbacks have run; the object is freed from
    // it at the end of the frame.
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);  // gone for lookups at once
    engine.Step();
    EXPECT_EQ(Take(), (Names{"disable a", "destroy a"}));
    EXPECT_FALSE(ref);
    EXPECT_TRUE(go->alive());
    EXPECT_EQ(go->components().size(), 1u);  // the transform
}

TEST_F(Lifecycle, DestroyImmediateCallsBackAndFreesAtOnce) {
    GameObject* go = Make("a");
    WeakRef<GameObject> ref(go);
    Take();
    // Runs the callbacks and frees the object inside the call, with no step needed, so `go` must
    // not be used afterwards.
    world.DestroyImmediate(go);
    EXPECT_EQ(Take(), (Names{"disable a", "destroy a"}));
    EXPECT_FALSE(ref);
}

// Adds a template tree to the fixture, for tests that compare what a template does with what its
// copies do.
class Instantiation : public Lifecycle {
protected:
    // A template "Door" with a child "Knob" (active or not) and a pointer at the knob and at an outside object.
    GameObject* MakeTemplate(bool knobActive) {
        GameObject* door = world.CreateTemplate("Door");
        door->AddComponent<Probe>(log);
        GameObject* knob = world.CreateTemplate("Knob");
        knob->transform()->SetParent(door->transform(), false);
        knob->AddComponent<Probe>(log);
        knob->SetActive(knobActive);
        auto* pointer = door->AddComponent<Pointer>();
        pointer->target = knob;
        // The three kinds of target a copy must tell apart: a child in the tree, the root of the
        // tree itself, and an object outside it.
        pointer->targets = {knob, door, outside};
        return door;
    }
    // Made after the base fixture, so the world is ready. It has no probe and so adds nothing to
    // the log.
    GameObject* outside = world.CreateGameObject("Outside");
};

TEST_F(Instantiation, ATemplateNeverWakesAndItsCopyWakesParentFirst) {
    GameObject* door = MakeTemplate(true);
    engine.StepFrames(2);
    EXPECT_EQ(Take(), Names{});
    EXPECT_FALSE(door->activeInHierarchy());
    EXPECT_EQ(world.Find("Door"), nullptr);

    GameObject* copy = Instantiate(*door);
    // The suffix goes on the root of the copy alone; the child below keeps its plain name.
    EXPECT_EQ(copy->name(), "Door(Clone)");
    EXPECT_EQ(copy->transform()->GetChild(0)->name(), "Knob");
    EXPECT_FALSE(copy->isTemplate());
    // Each object wakes and enables before the next one wakes. The starts wait for the next step,
    // where all of them come before the first update.
    EXPECT_EQ(Take(), (Names{"awake Door(Clone)", "enable Door(Clone)", "awake Knob", "enable Knob"}));
    engine.Step();
    EXPECT_EQ(Take(), (Names{"start Door(Clone)", "start Knob", "update Door(Clone)", "update Knob"}));
}

TEST_F(Instantiation, ReferencesInsideTheTreePointAtTheCopies) {
    GameObject* door = MakeTemplate(true);
    GameObject* copy = Instantiate(*door);
    GameObject* copiedKnob = copy->transform()->GetChild(0)->gameObject();
    auto* pointer = copy->GetComponent<Pointer>();
    EXPECT_EQ(pointer->target.get(), copiedKnob);
    ASSERT_EQ(pointer->targets.size(), 3u);
    // References to the child and to the root now lead to the copied ones, while the outside
    // object has no copy and stays the target.
    EXPECT_EQ(pointer->targets[0].get(), copiedKnob);
    EXPECT_EQ(pointer->targets[1].get(), copy);
    EXPECT_EQ(pointer->targets[2].get(), outside);
    // The template keeps its own.
    EXPECT_EQ(door->GetComponent<Pointer>()->target.get(), door->transform()->GetChild(0)->gameObject());
}

TEST_F(Instantiation, TheWholeCopyIsActiveWhenItsFirstComponentWakes) {
    GameObject* door = MakeTemplate(true);
    auto* counter = door->AddComponent<PartCounter>();
    GameObject* copy = Instantiate(*door);
    // The two probes are the copied door's own and the knob's. The knob is already found although
    // it sits lower in the tree and wakes after its parent.
    EXPECT_EQ(copy->GetComponent<PartCounter>()->partsSeenOnAwake, 2u);
    EXPECT_TRUE(copy->GetComponent<PartCounter>()->childActiveOnEnable);
    // The template's own counter stays at 0 because a template doesn't wake.
    EXPECT_EQ(counter->partsSeenOnAwake, 0u);

    copy->SetActive(false);
    // Reset so that a true below can come just from the second enabling.
    copy->GetComponent<PartCounter>()->childActiveOnEnable = false;
    copy->SetActive(true);
    EXPECT_TRUE(copy->GetComponent<PartCounter>()->childActiveOnEnable);
}

TEST_F(Instantiation, InactivePartsWakeOnlyWhenActivated) {
    GameObject* door = MakeTemplate(false);
    GameObject* copy = Instantiate(*door);
    EXPECT_EQ(Take(), (Names{"awake Door(Clone)", "enable Door(Clone)"}));
    copy->transform()->GetChild(0)->gameObject()->SetActive(true);
    EXPECT_EQ(Take(), (Names{"awake Knob", "enable Knob"}));

    // The flag of the template's root is copied too, so this copy starts out switched off.
    door->SetActive(false);
    GameObject* hidden = Instantiate(*door);
    EXPECT_FALSE(hidden->activeSelf());
    engine.Step();
    // All four events belong to the first copy, whose knob was switched on by hand; the hidden
    // copy adds none.
    EXPECT_EQ(Take(), (Names{"start Door(Clone)", "start Knob", "update Door(Clone)", "update Knob"}));
    hidden->SetActive(true);
    // The knob stays silent, since it is switched off by its own flag and not just through its
    // parent.
    EXPECT_EQ(Take(), (Names{"awake Door(Clone)", "enable Door(Clone)"}));
}

TEST_F(Instantiation, UnderAnInactiveParentTheCopyWaitsForIt) {
    GameObject* door = MakeTemplate(true);
    GameObject* shelf = Make("shelf");
    shelf->SetActive(false);
    Take();
    GameObject* copy = Instantiate(*door, shelf->transform());
    EXPECT_EQ(copy->transform()->parent(), shelf->transform());
    EXPECT_EQ(Take(), Names{});
    shelf->SetActive(true);
    // The shelf woke when it was made, so it is merely enabled, and that comes before the copy
    // below it wakes for the first time.
    EXPECT_EQ(Take(), (Names{"enable shelf", "awake Door(Clone)", "enable Door(Clone)", "awake Knob", "enable Knob"}));
}

TEST_F(Instantiation, ALiveTreeCopiesLikeATemplate) {
    GameObject* root = Make("root");
    // Disabled after it has woken, so the live child has a state that differs from a new
    // component's.
    Make("child", root)->GetComponent<Probe>()->set_enabled(false);
    Take();
    GameObject* copy = Instantiate(*root);
    EXPECT_EQ(copy->name(), "root(Clone)");
    EXPECT_FALSE(copy->transform()->GetChild(0)->GetComponent<Probe>()->enabled());
    // The disabled flag has to reach the copy before it wakes, or "enable child" would follow. The
    // copied child does wake, as its object is active.
    EXPECT_EQ(Take(), (Names{"awake root(Clone)", "enable root(Clone)", "awake child"}));
}

}  // namespace
