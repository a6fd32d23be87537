/*
 * Follows an asynchronous scene load from request to activation. The fixture registers three
 * scenes, and the tests count frames to see when the active scene changes. Clearing
 * allowSceneActivation holds a finished load back, and a refused request returns an empty
 * operation and leaves the active scene alone.
 */
#include "engine/core/Scene.h"
#include "tests/support/EngineTest.h"

namespace eng {
namespace {

class SceneLoadTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The position in this list is the build index: Zero is 0, MainMenu 1 and GameLevel 2.
        UseScenes({{"Zero", nullptr},
                   {"MainMenu", [](Scene& s) { GameObject::CreateIn(s, "Menu"); }},
                   {"GameLevel", [](Scene& s) { GameObject::CreateIn(s, "Level"); }}});
    }
};

TEST_F(SceneLoadTest, HeldActivationWaitsThenReplacesScene) {
    std::vector<std::string> loaded;
    int h = SceneManager::AddSceneLoadedListener([&](Scene& s) { loaded.push_back(s.name()); });
    SceneManager::SetLoadFrames(3);
    auto op = SceneManager::LoadSceneAsync("GameLevel");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    // Ten frames are well past the three configured, so only the held activation keeps the load at
    // 0.9.
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveScene()->buildIndex(), 0);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "GameLevel");
    EXPECT_EQ(SceneManager::ActiveScene()->buildIndex(), 2);
    EXPECT_NE(GameObject::Find("/Level"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"GameLevel"}));
    // The listener captures the local vector by reference, so it must be removed before the vector
    // goes out of scope.
    SceneManager::RemoveSceneLoadedListener(h);
}

TEST_F(SceneLoadTest, LoadTakesConfiguredFrames) {
    SceneManager::SetLoadFrames(4);
    auto op = SceneManager::LoadSceneAsync(1);
    Frames(3);
    EXPECT_FALSE(op->isDone());
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "MainMenu");
}

TEST_F(SceneLoadTest, UnknownSceneIsRefusedWithLogLine) {
    EXPECT_FALSE(SceneManager::LoadSceneAsync("Nowhere"));
    // Valid indices here run from 0 to 2.
    EXPECT_FALSE(SceneManager::LoadSceneAsync(7));
    EXPECT_TRUE(log->Contains("Nowhere"));
    Frames(2);
    EXPECT_EQ(SceneManager::ActiveScene()->buildIndex(), 0);
}

}  // namespace
}  // namespace eng
