#pragma once
// The build list and scene loading. A load is asynchronous: it is requested now, gets ready after a
// number of frames (the stand-in for loading in the background), and replaces the active scene in the
// scene-activation stage of a frame once its activation is allowed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Scene;

struct SceneBuilder {
    std::string name;
    std::function<void(Scene&)> build;
};

class AsyncOperation {
  public:
    // Held activation: the load gets ready (progress 0.9) but does not replace the scene until allowed.
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Runs once the new scene is active.
    std::function<void()> completed;

  private:
    friend class SceneManager;
    int buildIndex_ = -1;
    int framesLeft_ = 0;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
  public:
    static void SetBuildList(std::vector<SceneBuilder> list);
    static int SceneCount();
    static int BuildIndexOf(const std::string& name);  // -1 when not in the build list
    // Frames a load takes before it is ready (default 1); tests use it to model slow loads.
    static void SetLoadFrames(int frames);

    // Empty (with a log line) for a scene that is not in the build list.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Replaces the active scene at once (start-up and tests).
    static void LoadScene(int buildIndex);

    static Scene* ActiveScene();
    static Scene& PersistentScene();
    // Active scene first, then the persistent one.
    static std::vector<Scene*> LoadedScenes();
    // Runs after each scene activation with the new scene.
    static int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    static void RemoveSceneLoadedListener(int handle);

    // A load is under way (or waiting for leave to activate).
    static bool LoadPending();
    // The scene-activation stage of the frame.
    static void ProcessLoads();
    // Unloads everything, persistent scene included (shutdown and test teardown).
    static void Reset();
};

}  // namespace eng
