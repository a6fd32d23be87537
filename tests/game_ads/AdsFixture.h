#pragma once
// The ad manager on the offline provider in a scene with the bus and the audio bank, over the level
// bank's test catalog. Each test starts a new run: the manager's run-wide state is forgotten.
#include <memory>
#include <string>

#include "engine/ads/AdsSdk.h"
#include "engine/ads/OfflineAds.h"
#include "engine/audio/AudioDevice.h"
#include "game/ads/ZqAdManager.h"
#include "game/core/AudioBank.h"
#include "game/core/ZqEventManager.h"
#include "tests/game_content/BankFixture.h"

class AdsFixture : public BankFixture {
  protected:
    void SetUp() override {
        BankFixture::SetUp();
        eng::AudioDevice::UseNullDevice();
        ZqAdManager::ResetForTests();
        UseMode(eng::ads::OfflineAdsMode::Fill);
        eng::GameObject::Create("EventManager").AddComponent<ZqEventManager>();
        audio = &eng::GameObject::Create("AudioBank").AddComponent<AudioBank>();
    }
    void TearDown() override {
        BankFixture::TearDown();
        eng::ads::MobileAds::Uninstall();
        ZqAdManager::ResetForTests();
        eng::AudioDevice::UseNullDevice();
    }
    void UseMode(eng::ads::OfflineAdsMode mode) {
        eng::ads::OfflineAdsSettings settings;
        settings.mode = mode;
        auto offline = std::make_unique<eng::ads::OfflineAds>(settings);
        sdk = offline.get();
        eng::ads::MobileAds::Install(std::move(offline));
    }
    ZqAdManager& AddManager() { return eng::GameObject::Create("AdManager").AddComponent<ZqAdManager>(); }
    // A manager started through its accessor, with its banner and first rewarded ad loaded.
    ZqAdManager& StartedManager() {
        AddManager();
        ZqAdManager* m = ZqAdManager::instance();
        Seconds(1);
        return *m;
    }
    float MusicVolume() const { return audio->musicAudioSource->volume(); }

    eng::ads::OfflineAds* sdk = nullptr;
    AudioBank* audio = nullptr;
};
