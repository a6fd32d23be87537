/*
 * Exercises a static event bus that delivers string or vector payloads to listeners by event name.
 * Tests subscribe methods of Recorder components or plain callables, raise events and compare what
 * was recorded, and in which order. The bus is a component in the scene, so it has to exist before
 * a subscription can take hold. The last fixture therefore runs without one and checks the logged
 * errors. Listeners are tied to engine objects, which lets tests destroy a target or reload a
 * scene and see which subscriptions remain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"
#include "tests/support/EngineTest.h"

namespace {

// Keeps one list per method, so a test can tell which of the subscribed methods was called. On
// takes its string by reference and Other by value, covering both ways of binding a string
// listener.
class Recorder : public eng::Component {
  public:
    ENG_COMPONENT(Recorder)
    std::vector<std::string> got;
    std::vector<std::string> other;
    std::vector<eng::Vec4> vectors;
    void On(const std::string& s) { got.push_back(s); }
    void Other(std::string s) { other.push_back(std::move(s)); }
    void OnVector(const eng::Vec4& v) { vectors.push_back(v); }
};

class EventBusTest : public eng::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The bus comes first: subscribing without one logs an error and registers nothing.
        eng::GameObject::Create("EventManager").AddComponent<ZqEventManager>();
        a = &eng::GameObject::Create("A").AddComponent<Recorder>();
        b = &eng::GameObject::Create("B").AddComponent<Recorder>();
    }
    Recorder* a = nullptr;
    Recorder* b = nullptr;
};

TEST_F(EventBusTest, PayloadIsTheStringOrTheEventNameWhenNone) {
    ZqEventManager::StartListening(ZqEvents::ShowHint, a, &Recorder::On);
    ZqEventManager::StartListening(ZqEvents::PlaySound, a, &Recorder::On);
    ZqEventManager::TriggerEvent(ZqEvents::ShowHint);
    // A null C string counts as no payload, so the event's name is delivered. An empty
    // std::string, as in the last call, is a real payload and arrives empty.
    ZqEventManager::TriggerEvent(ZqEvents::ShowHint, static_cast<const char*>(nullptr));
    ZqEventManager::TriggerEvent(ZqEvents::PlaySound, "SoundClick");
    ZqEventManager::TriggerEvent(ZqEvents::PlaySound, std::string());
    EXPECT_EQ(a->got, (std::vector<std::string>{"ShowHint", "ShowHint", "SoundClick", ""}));
}

TEST_F(EventBusTest, RaisingWithoutListenersDoesNothingAndLogsNothing) {
    ZqEventManager::TriggerEvent("NobodyListens", "x");
    ZqEventManager::TriggerEvent("NobodyListens", eng::Vec4{1, 2, 3, 4});
    EXPECT_TRUE(log->Lines().empty());
    // Raising an event must not create an entry for its name; only subscribing does.
    EXPECT_TRUE(ZqEventManager::instance()->stringEventDictionary.empty());
}

TEST_F(EventBusTest, ListenerIdentityIsTargetAndMethod) {
    ZqEventManager::StartListening(ZqEvents::DiffFound, a, &Recorder::On);
    // Subscribing the same pair twice is not merged, so one event reaches this method twice.
    ZqEventManager::StartListening(ZqEvents::DiffFound, a, &Recorder::On);
    ZqEventManager::StartListening(ZqEvents::DiffFound, a, &Recorder::Other);
    ZqEventManager::StartListening(ZqEvents::DiffFound, b, &Recorder::On);
    ZqEventManager::TriggerEvent(ZqEvents::DiffFound, "DIFF-1");
    EXPECT_EQ(a->got.size(), 2u);

    // A freshly built listener for the same target and method removes both subscriptions, and only those.
    ZqEventManager::StopListening(ZqEvents::DiffFound, ZqStringListener::Bind(a, &Recorder::On));
    ZqEventManager::TriggerEvent(ZqEvents::DiffFound, "DIFF-2");
    EXPECT_EQ(a->got, (std::vector<std::string>{"DIFF-1", "DIFF-1"}));
    EXPECT_EQ(a->other, (std::vector<std::string>{"DIFF-1", "DIFF-2"}));
    EXPECT_EQ(b->got, (std::vector<std::string>{"DIFF-1", "DIFF-2"}));

    // Not subscribed, or a name never seen: nothing happens.
    ZqEventManager::StopListening(ZqEvents::DiffFound, a, &Recorder::On);
    // Removing from a name that was never subscribed is as quiet as removing a listener that has
    // already gone.
    ZqEventManager::StopListening("Unknown", a, &Recorder::On);
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(EventBusTest, DeliveryFollowsSubscriptionOrder) {
    std::vector<std::string> order;
    int key1 = 0, key2 = 0;
    // Both listeners share the target and differ only in their key. key2 is subscribed before
    // key1, so delivery sorted by key or declaration order could not be mistaken for subscription
    // order.
    ZqEventManager::StartListening("E", ZqStringListener::Make(&order, &key2, [&](const std::string&) {
                                       order.push_back("second-key first");
                                   }));
    ZqEventManager::StartListening("E", ZqStringListener::Make(&order, &key1, [&](const std::string&) {
                                       order.push_back("first-key second");
                                   }));
    ZqEventManager::TriggerEvent("E");
    EXPECT_EQ(order, (std::vector<std::string>{"second-key first", "first-key second"}));
}

TEST_F(EventBusTest, StringAndVectorFamiliesAreSeparate) {
    ZqEventManager::StartListening("Same", a, &Recorder::On);
    // The method's parameter type selects the family, so the same name ends up with one string
    // listener and one vector listener that never see each other's events.
    ZqEventManager::StartListening("Same", b, &Recorder::OnVector);
    ZqEventManager::TriggerEvent("Same", eng::Vec4{1, 2, 3, 4});
    EXPECT_TRUE(a->got.empty());
    ASSERT_EQ(b->vectors.size(), 1u);
    EXPECT_EQ(b->vectors[0], (eng::Vec4{1, 2, 3, 4}));
    ZqEventManager::TriggerEvent("Same", "s");
    EXPECT_EQ(a->got, std::vector<std::string>{"s"});
    EXPECT_EQ(b->vectors.size(), 1u);
}

TEST_F(EventBusTest, EmptiedEntryStaysAndIsReused) {
    ZqEventManager::StartListening(ZqEvents::ShowHint, a, &Recorder::On);
    ZqEventManager::StopListening(ZqEvents::ShowHint, a, &Recorder::On);
    ZqEventManager::TriggerEvent(ZqEvents::ShowHint);
    EXPECT_TRUE(a->got.empty());
    auto& dict = ZqEventManager::instance()->stringEventDictionary;
    ASSERT_EQ(dict.size(), 1u);
    // The address is kept to prove that subscribing again fills the same entry instead of
    // replacing it.
    const ZqStringEvent* entry = &dict.at(ZqEvents::ShowHint);
    ZqEventManager::StartListening(ZqEvents::ShowHint, a, &Recorder::On);
    EXPECT_EQ(&dict.at(ZqEvents::ShowHint), entry);
    ZqEventManager::TriggerEvent(ZqEvents::ShowHint);
    EXPECT_EQ(a->got.size(), 1u);
}

TEST_F(EventBusTest, ListenerOfADestroyedComponentIsNeverCalled) {
    ZqEventManager::StartListening(ZqEvents::DiffMiss, a, &Recorder::On);
    ZqEventManager::StartListening(ZqEvents::DiffMiss, b, &Recorder::On);
    // The component never unsubscribes; the bus itself has to notice that the target is gone.
    eng::Destroy(a->gameObject());
    Frames(1);
    ZqEventManager::TriggerEvent(ZqEvents::DiffMiss);
    EXPECT_EQ(b->got, std::vector<std::string>{"DiffMiss"});
    // The dead listener is also left out of the count, not just skipped during delivery.
    EXPECT_EQ(ZqEventManager::instance()->stringEventDictionary.at(ZqEvents::DiffMiss).GetListenerCount(),
              1u);
}

TEST_F(EventBusTest, ListenerRemovedDuringDeliveryIsNotReached) {
    // The first listener unsubscribes the second while the event is being delivered. Changes made
    // during delivery must therefore take effect at once, and a copy of the list walked to its end
    // would still reach b.
    ZqEventManager::StartListening("E", ZqStringListener::Make(a, &a->got, [&](const std::string&) {
                                       ZqEventManager::StopListening("E", b, &Recorder::On);
                                   }));
    ZqEventManager::StartListening("E", b, &Recorder::On);
    ZqEventManager::TriggerEvent("E");
    EXPECT_TRUE(b->got.empty());
}

TEST_F(EventBusTest, BusOfAReloadedSceneGivesWayAndSubscriptionsSurvive) {
    auto withBus = [](eng::Scene& s) {
        eng::GameObject::CreateIn(s, "EventManager").AddComponent<ZqEventManager>();
    };
    // Both scenes bring their own bus, so loading the second puts a new one beside the bus already
    // in use.
    UseScenes({{"One", withBus}, {"Two", withBus}});
    eng::GameObject& keeper = eng::GameObject::Create("Keeper");
    Recorder& r = keeper.AddComponent<Recorder>();
    // The listener has to outlive the scene change as well, or its subscription would end with its
    // component.
    eng::DontDestroyOnLoad(keeper);
    ZqEventManager::StartListening(ZqEvents::ResetZoom, &r, &Recorder::On);
    ZqEventManager* first = ZqEventManager::instance();

    eng::SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_EQ(eng::FindObjectsOfType<ZqEventManager>().size(), 1u);
    EXPECT_EQ(ZqEventManager::instance(), first);
    ZqEventManager::TriggerEvent(ZqEvents::ResetZoom);
    // One entry shows that the subscription survived and was not doubled by the second bus.
    EXPECT_EQ(r.got, std::vector<std::string>{"ResetZoom"});
}

class NoBusTest : public eng::test::EngineTest {};

// One subscribe and two raises, string and vector, make the three errors. The total of three lines
// then proves that StopListening logged nothing.
TEST_F(NoBusTest, EverySubscribeAndRaiseLogsTheErrorAndUnsubscribeIsSilent) {
    eng::GameObject& o = eng::GameObject::Create("A");
    Recorder& r = o.AddComponent<Recorder>();
    ZqEventManager::StartListening("E", &r, &Recorder::On);
    ZqEventManager::TriggerEvent("E");
    ZqEventManager::TriggerEvent("E", eng::Vec4{});
    ZqEventManager::StopListening("E", &r, &Recorder::On);
    EXPECT_EQ(log->Count("No active ZqEventManager object found in the scene!"), 3);
    EXPECT_TRUE(log->Has(eng::LogLevel::Error, "No active ZqEventManager object found in the scene!"));
    EXPECT_EQ(log->Lines().size(), 3u);
    EXPECT_TRUE(r.got.empty());
}

TEST_F(NoBusTest, UnsubscribingAfterTheBusIsGoneNeitherSearchesNorLogs) {
    eng::GameObject& busObject = eng::GameObject::Create("EventManager");
    busObject.AddComponent<ZqEventManager>();
    eng::GameObject& o = eng::GameObject::Create("A");
    Recorder& r = o.AddComponent<Recorder>();
    // Subscribing makes the bus known to the static reference, which then goes dead when the bus
    // is destroyed.
    ZqEventManager::StartListening("E", &r, &Recorder::On);
    eng::Destroy(busObject);
    Frames(1);
    // A second bus that no one has asked for yet must not be picked up by an unsubscribe.
    eng::GameObject::Create("Late").AddComponent<ZqEventManager>();
    ZqEventManager::StopListening("E", &r, &Recorder::On);
    EXPECT_TRUE(log->Lines().empty());
    // The reference is still empty, so StopListening did not go looking for the late bus.
    EXPECT_FALSE(ZqEventManager::eventManager);
}

}  // namespace
