#pragma once
// What the offline provider puts on the screen: the banner strip and the full-screen rewarded ad, built
// from plain UI elements on canvases of their own in the persistent scene, above every scene's canvases.
#include <functional>

#include "engine/ads/OfflineAds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace eng::ads {

class OfflineBannerStrip {
  public:
    static constexpr int kSortingOrder = 2000;

    // Builds the strip when it is missing (or gone with an unloaded scene) and sizes it to the smart-banner
    // height of the current screen; shows it or hides it.
    void Present(const HouseAd& house, bool onScreen);
    bool onScreen() const;

  private:
    void Build(const HouseAd& house, int height);
    Ref<GameObject> root_;
    int builtHeight_ = 0;
    int builtWidth_ = 0;
};

class OfflineRewardedScreen {
  public:
    static constexpr int kSortingOrder = 3000;

    void Open(const HouseAd& house, std::function<void()> onClose);
    void Close();
    bool open() const { return static_cast<bool>(root_); }
    // Seconds left to show; at 0 the count gives way to the close button.
    void SetCountdown(const HouseAd& house, float secondsLeft);

  private:
    Ref<GameObject> root_;
    Ref<GameObject> timer_;
    Ref<GameObject> closeButton_;
    Ref<TextLabel> timerNumber_;
    Ref<TextLabel> caption_;
};

}  // namespace eng::ads
