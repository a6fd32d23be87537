/*
 * Builds and clears away what engine tests share: a quiet, captured log, an engine with one empty
 * scene, and uniquely named scratch folders.
 */
#include "tests/support/EngineTest.h"

#include <random>

namespace eng::test {

ScratchDir::ScratchDir() {
    std::random_device rd;
    path_ =
        std::filesystem::temp_directory_path() / ("dt-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void EngineTest::SetUp() {
    Log::SetEcho(false);
    log = std::make_unique<LogCapture>();
    engine = std::make_unique<Engine>();
    UseScenes({{"Test", nullptr}});
}

void EngineTest::TearDown() {
    engine.reset();
    log.reset();
}

void EngineTest::UseScenes(std::vector<SceneBuilder> scenes) {
    SceneManager::SetBuildList(std::move(scenes));
    SceneManager::LoadScene(0);
}

}  // namespace eng::test
