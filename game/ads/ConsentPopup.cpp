/*
 * Turns the stored advertising answer into either a direct jump to the menu or a visible question,
 * and stores the new answer on accept. Start reads the preference through StoredConsent. Accept
 * hands the choice to ZqAdManager first, then saves it, renews the banner and loads the menu after
 * a short delay.
 */
#include "game/ads/ConsentPopup.h"

#include <climits>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "game/ads/ZqAdManager.h"
#include "game/content/LevelBank.h"
#include "game/core/InvokeUtility.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"

int ConsentPopup::StoredConsent() {
    if (!eng::Prefs::HasKey(kAdsKey)) return kNotAsked;
    // INT_MIN stands for a value that cannot be read as a number. The warning then shows the
    // stored text in quotes, while a plain 7 appears as 7.
    const int value = eng::Prefs::GetInt(kAdsKey, INT_MIN);
    if (value == 0 || value == 1 || value == kNotAsked) return value;
    std::string shown = std::to_string(value);
    if (value == INT_MIN) {
        shown = eng::Prefs::GetString(kAdsKey, "?");
        shown.insert(shown.begin(), '"');
        shown.push_back('"');
    }
    eng::Log::Warning("Preference \"ADS\" in " + eng::Prefs::Path() + " holds " + shown +
                      ", not 0, 1 or 2: the advertising consent counts as not asked");
    return kNotAsked;
}

void ConsentPopup::Awake() {
    eng::Ref<ConsentPopup> self(this);
    if (acceptButton)
        acceptButton->onClick.AddListener([self] {
            if (self) self->Accept();
        });
    if (exitButton)
        exitButton->onClick.AddListener([self] {
            if (self) self->Exit();
        });
}

void ConsentPopup::Start() {
    const int value = StoredConsent();
    if (value != kNotAsked && !LevelBank::Instance()) {
        // A later start: the answer is known, the menu comes at once.
        ZqAdManager::SetPersonalizedAdsStatus(value == 1);
        eng::SceneManager::LoadSceneAsync("MainMenu");
        gameObject().SetActive(false);
        eng::Destroy(gameObject());
    }
    if (ZqAdManager::AdsInitialized()) ZqEventManager::TriggerEvent(ZqEvents::HideBannerAd);
    // Set silently, so no toggle listener takes this for a player's choice. Stored 1 and 2 give
    // on, 0 gives off.
    if (personalizedAdsToggle) personalizedAdsToggle->SetIsOnWithoutNotify(value == 1 || value == kNotAsked);
}

void ConsentPopup::Update() {
    // The device's back key leaves the game from here.
    if (eng::Input::GetKeyUp(eng::Key::Escape)) Exit();
}

void ConsentPopup::Accept() {
    // The menu loads only after kMenuDelay, and a second press in that time would schedule another
    // load.
    if (accepted_) return;
    accepted_ = true;
    const bool choice = personalizedAdsToggle && personalizedAdsToggle->isOn();
    // Must come before the banner request below, which reads this status when it builds its ad
    // request.
    ZqAdManager::SetPersonalizedAdsStatus(choice);
    eng::Prefs::SetInt(kAdsKey, choice ? 1 : 0);
    if (!eng::Prefs::Save())
        eng::Log::Warning("The advertising consent could not be saved to " + eng::Prefs::Path());
    if (blackoutObject) blackoutObject->SetActive(true);
    // A banner requested earlier still carries the old choice, so it is replaced. While the SDK is
    // still starting this is skipped, and PostInit requests the first banner.
    if (ZqAdManager::AdsInitialized()) {
        ZqEventManager::TriggerEvent(ZqEvents::ShowBannerAd);
        if (ZqAdManager* ads = ZqAdManager::instance()) ads->RequestBanner();
    }
    InvokeUtility::Invoke(
        *this, [] { eng::SceneManager::LoadSceneAsync("MainMenu"); }, kMenuDelay);
}

void ConsentPopup::Exit() {
    eng::Application::Quit();
}
