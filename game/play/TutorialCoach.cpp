/*
 * Drives the coaching as a small state machine from the frame step. Update keeps calling Decide
 * until a level is known, and the answer, resting or coaching, then stands. While coaching, idle_
 * grows until StartHand picks a target; from there StepHand computes the hand's pose from
 * handTime_ until StopHand sets that back to -1. Finds and misses arrive over the event bus: both
 * send the prompt away, and a find also stops the hand and restarts the wait.
 */
#include "game/play/TutorialCoach.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLabel.h"
#include "game/content/LevelBank.h"
#include "game/core/LangManager.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"
#include "game/play/Difference.h"
#include "game/play/LevelManager.h"

namespace {

constexpr const char* kPromptKey = "Find the {0} differences";

std::string Translated(const std::string& key) {
    LangManager* lang = LangManager::instance.get();
    return lang ? lang->GetString(key) : key;
}

// Eases with a flat start and end: 0.25 gives 0.15625 and 0.5 gives 0.5. The clamp lets StepHand
// pass times before or after a phase and get 0 or 1.
float Smooth(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

void SetAlpha(const eng::Ref<eng::SpriteRenderer>& r, float a) {
    if (eng::SpriteRenderer* sr = r.get()) sr->color.a = a;
}

}  // namespace

void TutorialCoach::Awake() {
    if (eng::GameObject* p = prompt.get()) p->SetActive(false);
    if (eng::GameObject* h = hand.get()) h->SetActive(false);
}

void TutorialCoach::OnEnable() {
    ZqEventManager::StartListening(ZqEvents::DiffFound, this, &TutorialCoach::OnFound);
    ZqEventManager::StartListening(ZqEvents::DiffMiss, this, &TutorialCoach::OnTap);
}

void TutorialCoach::OnDisable() {
    ZqEventManager::StopListening(ZqEvents::DiffFound, this, &TutorialCoach::OnFound);
    ZqEventManager::StopListening(ZqEvents::DiffMiss, this, &TutorialCoach::OnTap);
}

bool TutorialCoach::PromptShown() const {
    eng::GameObject* p = prompt.get();
    return p && p->activeSelf() && !promptLeaving_;
}

bool TutorialCoach::HandShown() const {
    return handTime_ >= 0;
}

// Waits for the level manager to hold its level: the coach may start before the level is set up.
void TutorialCoach::Decide() {
    LevelManager* manager = LevelManager::CurrentLevelManager();
    // Leaves the mode Undecided, so Update asks again on the next frame.
    if (!manager || !manager->currentLevel) return;
    LevelBank* bank = LevelBank::Instance();
    bool first = bank && !bank->tutorialList.empty() && bank->tutorialList.front() &&
                 bank->tutorialList.front()->levelID == manager->currentLevel->levelID;
    if (!first || manager->IsLevelComplete()) {
        mode_ = Mode::Resting;
        return;
    }
    mode_ = Mode::Coaching;
    idle_ = 0;
    eng::GameObject* p = prompt.get();
    // The mode is already Coaching, so without a prompt the hand still works.
    if (!p) return;
    if (eng::TextLabel* label = promptText.get()) {
        std::string text = Translated(kPromptKey);
        size_t at = text.find("{0}");
        // The placeholder is three characters long; a translation without it is shown as it
        // stands.
        if (at != std::string::npos) text.replace(at, 3, std::to_string(manager->currentLevel->Count()));
        label->text = text;
    }
    p->SetActive(true);
    eng::Transform& t = p->transform();
    // Zero scale keeps the prompt from showing at full size during the 0.3 s wait.
    t.localScale = {0, 0, 0};
    promptSeq_ = eng::Sequence::Create()
                     .AppendInterval(0.3f)
                     .Append(eng::Tween::LocalScale(t, 1.f, 0.35f).SetEase(eng::Ease::OutBack))
                     .SetLink(*p);
}

// Leaves idle_ alone, so wrong taps do not put off the hand.
void TutorialCoach::OnTap(const std::string&) {
    if (mode_ == Mode::Coaching) HidePrompt();
}

void TutorialCoach::OnFound(const std::string&) {
    if (mode_ != Mode::Coaching) return;
    HidePrompt();
    idle_ = 0;
    StopHand();
}

void TutorialCoach::HidePrompt() {
    eng::GameObject* p = prompt.get();
    if (!p || !p->activeSelf() || promptLeaving_) return;
    // Stays set from here on: later taps cannot restart the exit, and PromptShown turns false at
    // once although the object stays active for the shrink.
    promptLeaving_ = true;
    // A pop-in still running would pull the scale up against the shrink.
    promptSeq_.Kill();
    eng::Ref<eng::GameObject> ref(p);
    promptSeq_ = eng::Sequence::Create()
                     .Append(eng::Tween::LocalScale(p->transform(), 0.f, 0.2f).SetEase(eng::Ease::InCubic))
                     .AppendCallback([ref] {
                         if (eng::GameObject* o = ref.get()) o->SetActive(false);
                     })
                     .SetLink(*p);
}

void TutorialCoach::Update() {
    if (mode_ == Mode::Undecided) Decide();
    if (mode_ != Mode::Coaching) return;
    LevelManager* manager = LevelManager::CurrentLevelManager();
    if (!manager || manager->IsLevelComplete()) {
        StopHand();
        return;
    }
    float dt = eng::Time::deltaTime();
    if (HandShown()) {
        StepHand(dt);
        return;
    }
    idle_ += dt;
    if (idle_ >= kIdleDelay) StartHand();
}

void TutorialCoach::StartHand() {
    // Reset ahead of the checks, so when there is nothing to point at, the next try comes a full
    // delay later.
    idle_ = 0;
    LevelManager* manager = LevelManager::CurrentLevelManager();
    eng::GameObject* h = hand.get();
    if (!manager || !h) return;
    // The first difference not found yet, so the hand keeps pointing the same way until it is found.
    for (const auto& [name, pair] : manager->AllDifferences()) {
        Difference* d = pair.LeftDiff.get();
        if (!d || d->IsFound()) continue;
        // Used as the hand's own local position, so the hand must hang under the same parent as
        // the difference.
        target_ = d->transform().localPosition;
        handTime_ = 0;
        h->SetActive(true);
        // A zero step sets the first pose, with alpha 0, before any time passes.
        StepHand(0);
        return;
    }
}

// The hand's one showing, timed by the frame step: glide in and fade in (0-0.45 s), press with a ripple
// (0.45-0.65 s), lift (0.65-0.85 s), rest, fade out (1.5-2 s).
void TutorialCoach::StepHand(float dt) {
    eng::GameObject* h = hand.get();
    if (!h) {
        handTime_ = -1;
        return;
    }
    handTime_ += dt;
    float t = handTime_;
    if (t >= kHandDuration) {
        StopHand();
        return;
    }
    float glide = Smooth(t / 0.45f);
    eng::Vec3 from = target_ + eng::Vec3{0.55f, -0.55f, 0};
    eng::Vec3 at = from + (target_ - from) * glide;
    // Peaks at 0.65 s and is back to 0 at 0.85 s; at 0.55 s it is 0.5, which makes the scale
    // 0.925.
    float press = t < 0.45f ? 0 : t < 0.65f ? Smooth((t - 0.45f) / 0.2f) : 1 - Smooth((t - 0.65f) / 0.2f);
    float scale = 1 - 0.15f * press;
    // Subtracting the scaled offset keeps the fingertip, not the origin, on the target while the
    // hand shrinks.
    h->transform().localPosition = at - fingertip * scale + eng::Vec3{0, 0, -1};
    h->transform().localScale = {scale, scale, 1};
    float alpha = std::min(Smooth(t / 0.3f), 1 - Smooth((t - 1.5f) / 0.5f));
    SetAlpha(handShadow, 0.75f * alpha);
    SetAlpha(handFill, alpha);
    if (eng::SpriteRenderer* r = ripple.get()) {
        float k = std::clamp((t - 0.5f) / 0.6f, 0.f, 1.f);
        r->color.a = t < 0.5f ? 0 : (1 - k) * alpha;
        // Dividing by the hand's scale cancels what the ripple inherits as its child, so it grows
        // from 0.3 to 1.2 regardless of the press.
        float s = (0.3f + 0.9f * k) / scale;
        r->transform().localScale = {s, s, 1};
        r->transform().localPosition = fingertip;
    }
}

void TutorialCoach::StopHand() {
    handTime_ = -1;
    if (eng::GameObject* h = hand.get()) h->SetActive(false);
}
