#pragma once
// A headless engine with no tweens left over from earlier tests.
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "tests/support/EngineTest.h"

namespace eng::test {

class TweenTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        TweenRunner::KillAll();
    }
    void TearDown() override {
        TweenRunner::KillAll();
        EngineTest::TearDown();
    }
    static long Frame() { return Time::frameCount(); }
};

}  // namespace eng::test
