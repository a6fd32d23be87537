#pragma once
// A headless engine with one empty scene loaded, quiet logging and a scratch folder, for unit tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace eng::test {

// A fresh folder under the system's temporary folder, removed afterwards.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.f / 30.f;
    void SetUp() override;
    void TearDown() override;
    // Replaces the build list and loads scene 0 at once.
    void UseScenes(std::vector<SceneBuilder> scenes);
    void Frames(int n) { engine->RunFrames(n, kStep); }
    void Seconds(float s) { engine->RunFor(s, kStep); }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<LogCapture> log;
};

}  // namespace eng::test
