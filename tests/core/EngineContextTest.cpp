/*
 * Checks that the state behind static calls such as Time, SceneManager, Scheduler and Prefs
 * belongs to an Engine and not to the process. Making an engine also makes it current, so static
 * calls reach it from then on. RunFrames works in its own engine's state and leaves the current
 * engine as it was, while MakeCurrent changes which engine the static calls reach.
 */
#include "engine/core/EngineContext.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

// Does nothing itself; it is the owner that a delayed action is scheduled on.
struct Host : Component {
    ENG_COMPONENT(Host)
};

class EngineContextTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetEcho(false); }
    LogCapture log;
};

// One engine leaves state everywhere; the next one starts with none of it.
TEST_F(EngineContextTest, ANewEngineStartsWithNothingOfTheLastOne) {
    int ran = 0;
    float firstDraw = 0;
    {
        Engine first;
        // Taken before any other draw, because it is compared with the second engine's first draw.
        firstDraw = Random::value();
        SceneManager::SetBuildList({{"Left", nullptr}});
        SceneManager::LoadScene(0);
        auto& host = GameObject::Create("Host").AddComponent<Host>();
        Scheduler::Schedule(host, 5.f, [&] { ++ran; });
        Prefs::SetInt("left", 1);
        Application::Quit();
        Application::OverrideLanguage("de");
        Input::ReleaseKey(Key::Escape);
        first.RunFrames(3);
        // Left pending by a run that ends abruptly.
        Input::ReleaseKey(Key::C);
    }
    Engine second;
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.f);
    EXPECT_EQ(Scheduler::PendingCount(), 0u);
    EXPECT_EQ(SceneManager::SceneCount(), 0);
    EXPECT_EQ(SceneManager::ActiveScene(), nullptr);
    EXPECT_FALSE(Prefs::HasKey("left"));
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_NE(Application::SystemLanguage(), "de");
    EXPECT_FALSE(Input::GetKeyUp(Key::C));
    EXPECT_EQ(Random::value(), firstDraw) << "the same seed gives the same first draw";
    // With frames of 1/30 s this is about 6.7 s, past the 5 s delay, so an action that had
    // survived would have run.
    second.RunFrames(200);
    EXPECT_EQ(ran, 0);
}

// Two engines in one process: each frame runs in its own engine's state.
TEST_F(EngineContextTest, TwoEnginesKeepTheirOwnTimeScenesAndDelayedActions) {
    Engine a;
    SceneManager::SetBuildList({{"A", nullptr}});
    SceneManager::LoadScene(0);
    int ranA = 0;
    // Has to come before b is made, since Create and Schedule act on the current engine.
    Scheduler::Schedule(GameObject::Create("HostA").AddComponent<Host>(), 0.1f, [&] { ++ranA; });

    Engine b;  // made last: calls between frames reach it
    EXPECT_EQ(SceneManager::ActiveScene(), nullptr);
    SceneManager::SetBuildList({{"B", nullptr}});
    SceneManager::LoadScene(0);

    b.RunFrames(10);
    EXPECT_EQ(ranA, 0) << "b's frames do not run a's delayed actions";
    EXPECT_EQ(Time::frameCount(), 10);
    // Enough for the 0.1 s delay to pass in a's own time; b's ten frames counted for nothing
    // there.
    a.RunFrames(4);
    EXPECT_EQ(ranA, 1);
    EXPECT_EQ(Time::frameCount(), 10) << "a's frames leave b's time alone";
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "B");
    a.MakeCurrent();
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "A");
}

}  // namespace
}  // namespace eng
