/*
 * Runs the two halves of the loading mask and reports the end to the level bank. Awake starts the
 * first image's animation; the first scene-loaded call waits out what is left of transitionTime
 * and then calls Close, which swaps the images and animates the second. The end of that animation,
 * or Close itself when there is no second image, calls EndLoadingTransition and destroys the
 * popup.
 */
#include "game/content/MaskedLoadingTransition.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "game/content/LevelBank.h"

namespace {
void SetCompletion(eng::Graphic& image, float value) {
    if (image.material) image.material->SetFloat(MaskedLoadingTransition::kCompletion, value);
}
}  // namespace

void MaskedLoadingTransition::Awake() {
    eng::DontDestroyOnLoad(gameObject());
    // OnSceneLoaded measures phase one from this moment.
    animationStartTime = eng::Time::time();
    // Every popup animates materials of its own; the template's stay untouched.
    for (eng::Graphic* image : {PhaseOneImage.get(), PhaseTwoImage.get()})
        if (image && image->material) image->material = image->material->Clone();
    if (eng::Graphic* one = PhaseOneImage.get()) AnimatePhase(*one, false);
}

void MaskedLoadingTransition::OnEnable() {
    eng::Ref<MaskedLoadingTransition> self(this);
    sceneLoadedListener_ = eng::SceneManager::AddSceneLoadedListener([self](eng::Scene&) {
        if (MaskedLoadingTransition* t = self.get()) t->OnSceneLoaded();
    });
}

void MaskedLoadingTransition::OnDisable() {
    eng::SceneManager::RemoveSceneLoadedListener(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
}

void MaskedLoadingTransition::OnSceneLoaded() {
    // Phase two follows the first scene load after creation only.
    if (sceneLoaded_) return;
    sceneLoaded_ = true;
    // With 0.6 s and a scene ready 0.25 s after Awake, 0.35 s are left to wait; a scene ready
    // after 0.9 s gives -0.3, and Close runs at once.
    float remaining = transitionTime - (eng::Time::time() - animationStartTime);
    if (remaining > 0) {
        eng::Ref<MaskedLoadingTransition> self(this);
        eng::Sequence::Create()
            .PrependInterval(remaining)
            .AppendCallback([self] {
                if (MaskedLoadingTransition* t = self.get()) t->Close();
            })
            .SetLink(gameObject());
    } else {
        Close();
    }
}

void MaskedLoadingTransition::Close() {
    // Close is public and also runs after a scene load, so a second call must not restart phase
    // two.
    if (closing_) return;
    closing_ = true;
    if (eng::Graphic* one = PhaseOneImage.get()) one->gameObject().SetActive(false);
    eng::Graphic* two = PhaseTwoImage.get();
    if (two) {
        two->gameObject().SetActive(true);
        AnimatePhase(*two, true);
        return;
    }
    // Without a second image there is nothing to uncover with: end at once.
    if (LevelBank* bank = LevelBank::Instance()) bank->EndLoadingTransition();
    eng::Destroy(gameObject());
}

void MaskedLoadingTransition::AnimatePhase(eng::Graphic& image, bool last) {
    SetCompletion(image, 0);
    eng::Ref<eng::Graphic> target(&image);
    // Ease-in-cubic starts slowly: halfway through the time, 0.5 cubed times 1.5 gives a value of
    // only 0.1875.
    eng::Sequence seq = eng::Sequence::Create().Append(
        eng::Tween::Value(0, kEndCompletion, transitionTime, [target](float v) {
            if (eng::Graphic* g = target.get()) SetCompletion(*g, v);
        }).SetEase(eng::Ease::InCubic));
    if (last) {
        eng::Ref<eng::GameObject> self(&gameObject());
        // If the popup is destroyed before this step runs, LevelBank::WatchTransition clears the
        // guard instead.
        seq.AppendCallback([self] {
            if (LevelBank* bank = LevelBank::Instance()) bank->EndLoadingTransition();
            if (eng::GameObject* o = self.get()) eng::Destroy(*o);
        });
    }
    seq.SetLink(gameObject());
}
