#pragma once
// A loaded scene: its root objects and its template store. Scenes are made by the scene manager from
// the build list; the persistent scene holds the objects that survive scene loads.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

class Scene {
  public:
    Scene(std::string name, int buildIndex, bool persistent = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool persistent() const { return persistent_; }
    bool building() const { return building_; }

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    const std::vector<std::unique_ptr<GameObject>>& templates() const { return templates_; }

    // While building, lifecycle calls wait; EndBuild wakes every active object, parent-first.
    void BeginBuild() { building_ = true; }
    void EndBuild();
    // Disables and destroys every object, children-first.
    void Unload();
    // Checks that every object's parent, scene and component owners agree with who holds it; a broken
    // tree stops the program at once. Costly, so only the test build calls it each frame.
    void Validate() const;

  private:
    friend class GameObject;
    std::string name_;
    int buildIndex_;
    bool persistent_;
    bool building_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<GameObject>> templates_;
};

}  // namespace eng
