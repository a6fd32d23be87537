#include "game/content/SaveProblemNotice.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/core/LangManager.h"

namespace {
// Above every page and popup, below nothing: the loading curtain is at 1000.
constexpr int kSortingOrder = 2000;
}  // namespace

void SaveProblemNotice::Update() {
    if (!shown_ && !eng::Prefs::SaveProblem().empty()) Show();
    if (eng::GameObject* n = notice_.get(); n && eng::Time::time() >= hideAt_) {
        eng::Destroy(*n);
        notice_.Reset();
    }
}

void SaveProblemNotice::Show() {
    shown_ = true;
    hideAt_ = eng::Time::time() + kShowSeconds;
    const LangManager* lang = LangManager::instance.get();
    const std::string text = lang ? lang->GetString(kTextKey) : kTextKey;
    eng::Log::Info("Notice shown: " + text);

    // A child of the bank's object, so that the notice too survives a scene change while it is up.
    eng::GameObject& root = eng::GameObject::Create("SaveProblemNotice", &gameObject());
    root.AddComponent<eng::Canvas>().sortingOrder = kSortingOrder;
    root.AddComponent<eng::CanvasScaler>();
    eng::GameObject& band = eng::GameObject::Create("Band", &root);
    auto& bandRect = band.AddComponent<eng::RectTransform>();
    bandRect.SetAnchors({0.1f, 0.04f}, {0.9f, 0.14f});
    bandRect.SetSizeDelta({0, 0});
    auto& back = band.AddComponent<eng::UiImage>();
    back.color = {0.1f, 0.1f, 0.14f, 0.88f};
    // Play goes on under it: the notice takes no taps.
    back.raycastTarget = false;
    eng::GameObject& label = eng::GameObject::Create("Text", &band);
    auto& labelRect = label.AddComponent<eng::RectTransform>();
    labelRect.SetAnchors({0.03f, 0}, {0.97f, 1});
    labelRect.SetSizeDelta({0, 0});
    auto& t = label.AddComponent<eng::TextLabel>();
    t.text = text;
    t.fontSize = 40;
    t.bestFit = true;
    t.color = eng::Color::White();
    t.alignment = eng::TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    notice_ = &root;
}
