#pragma once
// A headless engine with the event bus in the scene and a recorder of what the level scene raises.
#include <string>
#include <utility>
#include <vector>

#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"
#include "tests/support/EngineTest.h"

namespace play_test {

class PlayTest : public eng::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::GameObject::Create("EventManager").AddComponent<ZqEventManager>();
        for (const char* name :
             {ZqEvents::PlaySound, ZqEvents::DiffFound, ZqEvents::DiffMiss, ZqEvents::ShowHint,
              ZqEvents::ResetZoom, ZqEvents::HideBannerAd, ZqEvents::ShowBannerAd}) {
            std::string event = name;
            ZqEventManager::StartListening(
                event, ZqStringListener::Make(this, name, [this, event](const std::string& payload) {
                    raised.emplace_back(event, payload);
                }));
        }
    }
    // Payloads raised under one event name, in order.
    std::vector<std::string> Raised(const std::string& event) const {
        std::vector<std::string> out;
        for (const auto& [e, p] : raised)
            if (e == event) out.push_back(p);
        return out;
    }
    std::vector<std::string> Sounds() const { return Raised(ZqEvents::PlaySound); }

    std::vector<std::pair<std::string, std::string>> raised;
};

}  // namespace play_test
