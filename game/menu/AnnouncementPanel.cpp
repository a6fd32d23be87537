/*
 * Turns the list of announcements into popups and runs their whole life on timers that are set
 * once, in Start. Start filters the list, works out each position and time, and schedules the
 * panel's own closing; CreatePopup builds one hidden copy and schedules its showing and closing.
 * The callbacks hold references that they test first, since a popup or the panel may be gone by
 * then.
 */
#include "game/menu/AnnouncementPanel.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/content/LevelBank.h"
#include "game/core/InvokeUtility.h"
#include "game/menu/AnnouncementPopup.h"

void AnnouncementPanel::Start() {
    if (!popupTweenComponent) popupTweenComponent = gameObject().GetComponent<PopupTween>();
    LevelBank* bank = LevelBank::Instance();
    // Positions and times are counted over the kept announcements only, so one left out makes no
    // gap.
    std::vector<AnnouncementPack> shown;
    for (const AnnouncementPack& a : announcements) {
        if (bank && bank->GetPackDisplayName(a.packID)) {
            shown.push_back(a);
            continue;
        }
        eng::Log::Warning("Warning! Announcement for pack " + a.packID +
                          ", which the level bank does not hold; it is left out.");
    }
    const int n = static_cast<int>(shown.size());
    for (int i = 0; i < n; ++i) {
        // Three popups get 380, 40 and -300, the first being highest; a single one gets 40.
        const float offset = kCentre + kSpacing * (static_cast<float>(n - 1) * 0.5f - static_cast<float>(i));
        // With the default times, three popups appear at 0.8, 1.3 and 1.8 seconds.
        CreatePopup(shown[static_cast<size_t>(i)], offset, globalDelay + static_cast<float>(i + 1) * delay);
    }
    eng::Ref<PopupTween> own = popupTweenComponent;
    eng::Ref<eng::GameObject> self(&gameObject());
    // The last popup appears at globalDelay + n * delay, so this is when it closes: 4.8 seconds
    // for three. With nothing to show, the panel still closes, after 3.3 seconds.
    InvokeUtility::Invoke(
        *this,
        [own, self] {
            if (PopupTween* tween = own.get())
                tween->CloseAll();
            else if (self)
                eng::Destroy(*self);
        },
        globalDelay + static_cast<float>(n) * delay + displayTime);
}

void AnnouncementPanel::CreatePopup(const AnnouncementPack& pack, float offset, float appearDelay) {
    eng::GameObject* prefab = AnnouncementPopupPrefab.get();
    if (!prefab) return;
    eng::GameObject& copy = eng::GameObject::Instantiate(*prefab, &gameObject());
    if (auto* rect = copy.GetComponent<eng::RectTransform>())
        rect->SetAnchoredPosition(rect->anchoredPosition() + eng::Vec2{0, offset});
    else
        copy.transform().localPosition.y += offset;
    if (auto* popup = copy.GetComponent<AnnouncementPopup>()) popup->Setup(pack.type, pack.packID);
    copy.SetActive(false);
    eng::Ref<eng::GameObject> shown(&copy);
    InvokeUtility::Invoke(
        *this,
        [shown] {
            if (shown) shown->SetActive(true);
        },
        appearDelay);
    InvokeUtility::Invoke(
        *this,
        [shown] {
            if (!shown) return;
            if (auto* tween = shown->GetComponent<PopupTween>())
                tween->CloseAll();
            else
                eng::Destroy(*shown);
        },
        appearDelay + displayTime);
}
