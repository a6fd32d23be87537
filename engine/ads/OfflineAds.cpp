/*
 * Serves test banners and rewarded ads, delivering their results from a queue timed in game time.
 * The provider and the ads it creates share one Core, which holds the settings, the queue, both
 * views and the rewarded ad on screen. An end-of-frame hook runs Core::Frame, which advances the
 * countdown, runs what is due and refreshes the banner strip. Calls on the ads change state at
 * once but queue their callbacks, and each entry is dropped if its owner has gone. A rewarded ad
 * has to finish loading before Show, and one object can be shown once.
 */
#include "engine/ads/OfflineAds.h"

#include <utility>
#include <vector>

#include "engine/ads/OfflineAdViews.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng::ads {

// Matching is exact and case-sensitive, so "Fill" or an empty text gives nullopt and the caller
// picks the fallback.
std::optional<OfflineAdsMode> ParseOfflineAdsMode(const std::string& text) {
    if (text == "fill") return OfflineAdsMode::Fill;
    if (text == "no-fill") return OfflineAdsMode::NoFill;
    if (text == "fail-show") return OfflineAdsMode::FailShow;
    if (text == "slow") return OfflineAdsMode::Slow;
    return std::nullopt;
}

namespace {
// Kept apart from the banner object so that Core's list and queued loads can refer to it weakly
// and notice when the banner is deleted.
struct BannerState {
    bool loaded = false, visible = true, destroyed = false;
};
}  // namespace

// Declared outside the unnamed namespace because Core, defined first, keeps a pointer to it.
class OfflineRewarded;

// Ads hold this strongly and may outlive the provider; they then still have valid state, but with
// the hook removed no queued callback runs.
struct OfflineAds::Core {
    OfflineAdsSettings settings;
    RequestConfiguration configuration;
    bool initialized = false;
    // Things that fall due at a game time; `alive` ties each to the object it belongs to.
    struct Due {
        double at;
        std::weak_ptr<void> alive;
        std::function<void()> run;
    };
    std::vector<Due> queue;
    std::vector<std::weak_ptr<BannerState>> banners;
    OfflineBannerStrip strip;
    OfflineRewardedScreen screen;
    // The rewarded ad on screen and its count.
    OfflineRewarded* shown = nullptr;
    float countdownLeft = 0;
    // Reset by each successful Show, so one showing earns at most one reward.
    bool rewardGiven = false;
    int hook = 0;

    // A delay of 0 means the next run of Frame, which is still this frame's if the hook has not
    // run yet.
    void Later(float delay, std::weak_ptr<void> alive, std::function<void()> run) {
        queue.push_back({Time::timeExact() + delay, std::move(alive), std::move(run)});
    }
    float LoadTime() const {
        return settings.mode == OfflineAdsMode::Slow ? settings.slowLoadTime : settings.loadTime;
    }
    void Frame();
    void CloseShown();
    // All banners share the one strip: it is up as long as at least one of them is loaded, visible
    // and not destroyed.
    void RefreshBanner() {
        bool onScreen = false;
        std::erase_if(banners, [](const auto& b) { return b.expired(); });
        for (const auto& weak : banners)
            if (auto b = weak.lock(); b && b->loaded && b->visible && !b->destroyed) onScreen = true;
        // House() may decode the picture, so it is called only when the strip is really to be
        // shown.
        strip.Present(onScreen ? House() : settings.house, onScreen);
    }
    // The house advertisement with its picture, loaded the first time one shows.
    const HouseAd& House() {
        HouseAd& house = settings.house;
        // The loader is cleared before it runs, so a load that returns null is not tried again
        // every frame.
        if (!house.picture && house.loadPicture) house.picture = std::exchange(house.loadPicture, nullptr)();
        return house;
    }
};

namespace {

void LogRequest(const char* kind, const AdRequest& request) {
    Log::Info(std::string("Ad request: ") + kind + ", extras: " + request.ExtrasText());
}

class OfflineBanner : public BannerView {
  public:
    explicit OfflineBanner(std::shared_ptr<OfflineAds::Core> core) : core_(std::move(core)) {
        core_->banners.push_back(state_);
    }
    ~OfflineBanner() override {
        state_->destroyed = true;
        // Releasing the state first lets RefreshBanner find the entry expired and remove it.
        state_.reset();
        core_->RefreshBanner();
    }
    void LoadAd(const AdRequest& request) override {
        LogRequest("banner", request);
        if (state_->destroyed) return;
        std::weak_ptr<BannerState> weak = state_;
        // The mode is read at the request, so a later change does not affect a load under way.
        const bool fills = core_->settings.mode != OfflineAdsMode::NoFill;
        core_->Later(core_->LoadTime(), weak, [weak, fills] {
            // A load without fill leaves an already loaded banner loaded. The strip follows in the
            // RefreshBanner that ends the same Frame.
            if (auto s = weak.lock()) s->loaded = s->loaded || fills;
        });
    }
    void Show() override { Set(true); }
    void Hide() override { Set(false); }
    void Destroy() override {
        // Nothing clears this flag, so a later Show or load cannot bring the banner back.
        state_->destroyed = true;
        core_->RefreshBanner();
    }

  private:
    void Set(bool visible) {
        state_->visible = visible;
        core_->RefreshBanner();
    }
    std::shared_ptr<OfflineAds::Core> core_;
    std::shared_ptr<BannerState> state_ = std::make_shared<BannerState>();
};

}  // namespace

class OfflineRewarded : public RewardedAd {
  public:
    explicit OfflineRewarded(std::shared_ptr<OfflineAds::Core> core) : core_(std::move(core)) {}
    ~OfflineRewarded() override {
        // Expires the queued entries, whose lambdas hold a bare `this`.
        alive_.reset();
        // An ad dropped while on screen leaves the screen with it, and says nothing more.
        if (core_->shown == this) {
            core_->shown = nullptr;
            core_->screen.Close();
        }
    }

    void LoadAd(const AdRequest& request) override {
        LogRequest("rewarded", request);
        // Numbers the loads: after two quick calls the first entry finds generation 2 instead of
        // its own 1 and returns without a callback. A load that falls due after the ad was shown
        // ends silently too.
        ++generation_;
        loaded_ = false;
        const int generation = generation_;
        const bool fills = core_->settings.mode != OfflineAdsMode::NoFill;
        core_->Later(core_->LoadTime(), alive_, [this, generation, fills] {
            // A newer load of the same ad replaces this one.
            if (generation != generation_ || shownOnce_) return;
            if (fills) {
                loaded_ = true;
                Call(OnAdLoaded);
            } else {
                Call(OnAdFailedToLoad, AdError{"No fill"});
            }
        });
    }
    bool IsLoaded() const override { return loaded_; }

    void Show() override {
        std::string refusal;
        if (!loaded_)
            refusal = "The ad is not ready to be shown";
        else if (core_->shown)
            refusal = "Another ad is being shown";
        else if (core_->settings.mode == OfflineAdsMode::FailShow)
            refusal = "The test ad failed to show (fail-show mode)";
        if (!refusal.empty()) {
            // A refused show leaves loaded_ as it was, so a loaded ad can be tried again once the
            // other one has closed.
            core_->Later(0, alive_, [this, refusal] { Call(OnAdFailedToShow, AdError{refusal}); });
            return;
        }
        loaded_ = false;
        shownOnce_ = true;
        core_->shown = this;
        core_->countdownLeft = core_->settings.countdown;
        core_->rewardGiven = false;
        // Core owns the screen whose button keeps this lambda; a strong pointer here would make a
        // cycle.
        std::weak_ptr<OfflineAds::Core> weakCore = core_;
        core_->screen.Open(core_->House(), [weakCore] {
            if (auto c = weakCore.lock()) c->CloseShown();
        });
        // Fills in the counter now, since Open leaves its texts empty.
        core_->screen.SetCountdown(core_->settings.house, core_->countdownLeft);
        core_->Later(0, alive_, [this] { Call(OnAdOpening); });
    }

    void Earned() {
        Reward reward{core_->settings.rewardAmount, core_->settings.rewardType};
        core_->Later(0, alive_, [this, reward] { Call(OnUserEarnedReward, reward); });
    }
    void Closed() {
        core_->Later(0, alive_, [this] { Call(OnAdClosed); });
    }

  private:
    // A copy of the handler runs, so a handler may drop this ad.
    template <class F, class... A>
    static void Call(const F& handler, A... args) {
        // Arguments are passed by value and nothing of the ad is touched after this copy, so its
        // deletion inside the handler does no harm.
        F copy = handler;
        if (copy) copy(args...);
    }
    std::shared_ptr<OfflineAds::Core> core_;
    // Its value means nothing; its lifetime tells the queue whether this ad still exists.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int generation_ = 0;
    bool loaded_ = false;
    bool shownOnce_ = false;
};

// The countdown comes before the queue, so a reward earned here is delivered in the same frame.
void OfflineAds::Core::Frame() {
    if (shown && countdownLeft > 0) {
        countdownLeft -= Time::deltaTime();
        // The tolerance keeps accumulated float error from costing one more frame.
        if (countdownLeft <= 1e-4f) {
            countdownLeft = 0;
            if (!rewardGiven) {
                rewardGiven = true;
                shown->Earned();
            }
        }
        screen.SetCountdown(settings.house, countdownLeft);
    }
    // What falls due now; whatever these calls queue waits for the next frame.
    const double now = Time::timeExact() + 1e-6;
    // Entries are moved out before any runs, because callbacks may append to `queue` and would
    // invalidate a loop over it. Those due run in the order they were queued, each checked just
    // before its turn, as an earlier one may have deleted its owner.
    std::vector<Due> due, later;
    for (auto& d : queue) (d.at <= now ? due : later).push_back(std::move(d));
    queue = std::move(later);
    for (auto& d : due)
        if (!d.alive.expired()) d.run();
    RefreshBanner();
}

void OfflineAds::Core::CloseShown() {
    // A second close finds nothing shown and so queues no second OnAdClosed.
    if (!shown) return;
    OfflineRewarded* ad = shown;
    // Clearing this stops the countdown, so closing early earns no reward, and another ad may be
    // shown before OnAdClosed arrives.
    shown = nullptr;
    countdownLeft = 0;
    screen.Close();
    ad->Closed();
}

OfflineAds::OfflineAds(OfflineAdsSettings settings) : core_(std::make_shared<Core>()) {
    core_->settings = std::move(settings);
    // Weak, so the hook does not keep Core alive; the lock holds it for the whole of Frame even if
    // a callback drops its last owner.
    std::weak_ptr<Core> weak = core_;
    core_->hook = Engine::AddStageHook(FrameStage::EndOfFrame, [weak] {
        if (auto c = weak.lock()) c->Frame();
    });
}

OfflineAds::~OfflineAds() {
    // Ads still holding Core would keep its views alive, so both are taken off the screen here.
    Engine::RemoveStageHook(core_->hook);
    core_->screen.Close();
    core_->strip.Present(core_->settings.house, false);
}

void OfflineAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    core_->configuration = configuration;
}

void OfflineAds::Initialize(std::function<void(const InitializationStatus&)> completed) {
    std::weak_ptr<Core> weak = core_;
    // Core is its own lifetime token, held weakly: a strong capture in its own queue would keep it
    // alive.
    core_->Later(0, core_, [weak, completed] {
        if (auto c = weak.lock()) c->initialized = true;
        if (completed) completed(InitializationStatus{});
    });
}

// The unit id, size and position are ignored, since every banner appears on the same bottom strip.
std::unique_ptr<BannerView> OfflineAds::CreateBannerView(const std::string&, AdSize, AdPosition) {
    return std::make_unique<OfflineBanner>(core_);
}

std::unique_ptr<RewardedAd> OfflineAds::CreateRewardedAd(const std::string&) {
    return std::make_unique<OfflineRewarded>(core_);
}

const RequestConfiguration& OfflineAds::requestConfiguration() const {
    return core_->configuration;
}
bool OfflineAds::initialized() const {
    return core_->initialized;
}
bool OfflineAds::BannerOnScreen() const {
    return core_->strip.onScreen();
}
bool OfflineAds::RewardedAdOnScreen() const {
    return core_->screen.open();
}
float OfflineAds::CountdownLeft() const {
    return core_->shown ? core_->countdownLeft : 0.f;
}
void OfflineAds::CloseRewardedAd() {
    core_->CloseShown();
}

}  // namespace eng::ads
