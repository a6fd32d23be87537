/*
 * Keeps the run's single SDK in a function-local static, constructed on first access; installing
 * another destroys the one before, and access after Uninstall() creates a fresh default.
 */
#include "engine/ads/AdsSdk.h"
#include "engine/ads/OfflineAds.h"

namespace eng::ads {
namespace {
std::unique_ptr<AdsSdk>& installed() {
    static std::unique_ptr<AdsSdk> sdk;
    return sdk;
}
}  // namespace

AdsSdk& MobileAds::Sdk() {
    if (!installed()) installed() = std::make_unique<OfflineAds>();
    return *installed();
}

void MobileAds::Install(std::unique_ptr<AdsSdk> sdk) {
    installed() = std::move(sdk);
}

void MobileAds::Uninstall() {
    installed().reset();
}

}  // namespace eng::ads
