/*
 * Checks the order in which the engine calls components and runs the stages of a frame. Recorder
 * components append to one shared list, which most tests empty after the setup and compare whole,
 * so that an extra or missing call fails as well as a wrong order. Labels are given after
 * AddComponent, and on an active object Awake and OnEnable have run by then, which is why some
 * expected entries have no name before the colon.
 */
#include <string>
#include <vector>

#include "engine/core/Scheduler.h"
#include "tests/support/EngineTest.h"

namespace eng {
namespace {

// Shared by all recorders, so that calls of different objects keep their relative order.
std::vector<std::string> calls;

// Records every lifecycle call as "name:Event".
class Recorder : public Component {
  public:
    ENG_COMPONENT(Recorder)
    std::string label;
    std::function<void(Recorder&)> onUpdate;
    void Awake() override { calls.push_back(label + ":Awake"); }
    void OnEnable() override { calls.push_back(label + ":OnEnable"); }
    void Start() override { calls.push_back(label + ":Start"); }
    void Update() override {
        calls.push_back(label + ":Update");
        // Runs after the entry is written, so what it causes is listed after this Update.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { calls.push_back(label + ":LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ":OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ":OnDestroy"); }
};

// Needs an active object: there AddComponent has just written ":Awake" and ":OnEnable". The last
// entry is renamed, ":OnEnable" becoming "d:OnEnable" for the label d, while ":Awake" stays
// without a name. An inactive object writes nothing, so there would be no entry of its own to
// rename.
Recorder& AddRecorder(GameObject& o, std::string label) {
    auto& r = o.AddComponent<Recorder>();
    r.label = std::move(label);
    // Awake ran before the label was set; record it now under the label.
    calls.back() = r.label + ":" + calls.back().substr(1);
    return r;
}

class LifecycleTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

TEST_F(LifecycleTest, ComponentAddedAtRuntimeWakesAtOnceAndStartsNextFrame) {
    auto& o = GameObject::Create("A");
    auto& r = o.AddComponent<Recorder>();
    r.label = "a";
    EXPECT_EQ(calls, (std::vector<std::string>{":Awake", ":OnEnable"}));
    calls.clear();
    Frames(2);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, SceneBuildWaitsUntilHierarchyIsComplete) {
    std::string seenInAwake;
    struct Reader : Component {
        ENG_COMPONENT(Reader)
        std::string* out = nullptr;
        std::string value;
        // out is still null while the builder is in AddComponent; writing through it works because
        // Awake waits for the whole scene.
        void Awake() override { *out = value; }
    };
    UseScenes({{"Built", [&](Scene& s) {
                    auto& o = GameObject::CreateIn(s, "Root");
                    auto& r = o.AddComponent<Reader>();
                    r.out = &seenInAwake;
                    r.value = "authored";  // set after AddComponent, as a scene builder does
                }}});
    EXPECT_EQ(seenInAwake, "authored");
}

TEST_F(LifecycleTest, EnableIsParentFirstAndDisableChildrenFirst) {
    auto& parent = GameObject::Create("P");
    auto& child = GameObject::Create("C", &parent);
    // Makes the child inactive in the hierarchy too, so neither recorder wakes when added and both
    // have labels by the time they do.
    parent.SetActive(false);
    calls.clear();
    auto& rp = parent.AddComponent<Recorder>();
    rp.label = "p";
    auto& rc = child.AddComponent<Recorder>();
    rc.label = "c";
    EXPECT_TRUE(calls.empty()) << "inactive objects do not wake";
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
    calls.clear();
    parent.SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c:OnDisable", "p:OnDisable"}));
}

TEST_F(LifecycleTest, DestroyRunsAtEndOfFrameAndHandleEmpties) {
    auto& o = GameObject::Create("Doomed");
    auto& r = AddRecorder(o, "d");
    Ref<GameObject> handle(o);
    Ref<Recorder> compHandle(r);
    Frames(1);
    calls.clear();
    // Destroy only marks the object here; the recorder still exists until the frame ends. After
    // that r is dead and the handles are what can be asked.
    r.onUpdate = [](Recorder& self) { Destroy(self.gameObject()); };
    Frames(1);
    // Destroyed during Update: its own LateUpdate is skipped, OnDisable and OnDestroy follow at frame end.
    EXPECT_EQ(calls, (std::vector<std::string>{"d:Update", "d:OnDisable", "d:OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(compHandle);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    auto& spawner = GameObject::Create("Spawner");
    auto& r = AddRecorder(spawner, "s");
    Frames(1);
    r.onUpdate = [](Recorder& self) {
        self.onUpdate = nullptr;
        auto& o = GameObject::Create("Spawned");
        auto& n = o.AddComponent<Recorder>();
        n.label = "n";
    };
    calls.clear();
    // The new object misses the Update and LateUpdate of the frame it is made in. In the next
    // frame its Start comes before the updates, even that of the older spawner.
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"s:Update", ":Awake", ":OnEnable", "s:LateUpdate", "n:Start",
                                               "s:Update", "n:Update", "s:LateUpdate", "n:LateUpdate"}));
}

TEST_F(LifecycleTest, FrameStagesRunInDocumentedOrder) {
    std::vector<std::string> order;
    struct Doomed : Component {
        ENG_COMPONENT(Doomed)
        std::vector<std::string>* out = nullptr;
        void OnDestroy() override { out->push_back("destroy"); }
    };
    struct Probe : Component {
        ENG_COMPONENT(Probe)
        std::vector<std::string>* out = nullptr;
        Ref<GameObject> victim;
        int updates = 0;
        void Start() override { out->push_back("start"); }
        void Update() override {
            out->push_back("update");
            // A delay of 0 does not mean at once: scheduled in frame 1's Update, the action runs
            // in frame 2, after the updates and before the tweens.
            if (++updates == 1) Scheduler::Schedule(*this, 0, [o = out] { o->push_back("delayed"); });
            // Destroyed in frame 2's Update, yet "destroy" comes after "render" and just before
            // the end-of-frame hook.
            if (updates == 2) Destroy(*victim);
        }
        void LateUpdate() override { out->push_back("late"); }
    };
    int h1 = Engine::AddStageHook(FrameStage::Input, [&] { order.push_back("input"); });
    int h2 = Engine::AddStageHook(FrameStage::Tweens, [&] { order.push_back("tweens"); });
    int h3 = Engine::AddStageHook(FrameStage::Render, [&] { order.push_back("render"); });
    int h4 = Engine::AddStageHook(FrameStage::EndOfFrame, [&] { order.push_back("end"); });
    auto& victim = GameObject::Create("Victim");
    victim.AddComponent<Doomed>().out = &order;
    auto& probe = GameObject::Create("Probe").AddComponent<Probe>();
    probe.out = &order;
    probe.victim = victim;
    Frames(2);
    // The hooks hold a reference to the local order, so they must go before it does.
    for (int h : {h1, h2, h3, h4}) Engine::RemoveStageHook(h);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "start", "update", "tweens", "late", "render", "end",
                                               // the delayed action of frame 1 runs after frame 2's ticks
                                               "input", "update", "delayed", "tweens", "late", "render",
                                               "destroy", "end"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoTicksButKeepsItsStart) {
    auto& o = GameObject::Create("O");
    auto& r = AddRecorder(o, "r");
    // Disabled before its first frame, so Start is still owed; it is held back until the first
    // frame after enabling.
    r.SetEnabled(false);
    calls.clear();
    Frames(1);
    EXPECT_TRUE(calls.empty());
    r.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

}  // namespace
}  // namespace eng
