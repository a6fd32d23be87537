#include "game/scenes/LoadingPopupTemplate.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/content/MaskedLoadingTransition.h"

namespace {
constexpr int kMaskSize = 128;
constexpr int kSortingOrder = 1000;
const eng::Color kCurtain = eng::Color::Rgb8(24, 28, 44);

// Mask values by distance from the centre (0 there, 1 at the corners); `closing` flips them so that the
// edges pass first.
std::shared_ptr<eng::Texture> IrisMask(bool closing) {
    auto mask = std::make_shared<eng::Texture>(kMaskSize, kMaskSize);
    const float half = kMaskSize / 2.f, corner = std::sqrt(2.f) * half;
    for (int y = 0; y < kMaskSize; ++y)
        for (int x = 0; x < kMaskSize; ++x) {
            float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / corner;
            float m = std::clamp(closing ? 1.f - d : d, 0.f, 1.f);
            uint8_t v = eng::Rgba8::ToByte(m);
            mask->SetPixel(x, y, {v, v, v, 255});
        }
    return mask;
}

eng::Graphic& Curtain(eng::GameObject& parent, const char* name, bool closing) {
    eng::GameObject& o = eng::GameObject::Create(name, &parent);
    auto& rect = o.AddComponent<eng::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& g = o.AddComponent<eng::Graphic>();
    g.color = kCurtain;
    // The curtain stops pointers from reaching the scene below while it is up.
    g.raycastTarget = true;
    g.material = eng::Material::Create(eng::ShadingMode::Transition, closing ? "IrisClose" : "IrisOpen");
    g.material->SetTexture("_MaskTex", IrisMask(closing));
    g.material->SetFloat("_Softness", 0.08f);
    // Phase two shows the curtain where the iris has not opened yet.
    g.material->SetInt("_Invert", closing ? 0 : 1);
    g.material->SetFloat(MaskedLoadingTransition::kCompletion, 0);
    return g;
}
}  // namespace

eng::GameObject& BuildLoadingPopupTemplate(eng::Scene& scene) {
    eng::GameObject& root = eng::GameObject::CreateTemplate("LoadingPopup", &scene);
    auto& canvas = root.AddComponent<eng::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    root.AddComponent<eng::CanvasScaler>();
    eng::Graphic& one = Curtain(root, "PhaseOne", true);
    eng::Graphic& two = Curtain(root, "PhaseTwo", false);
    two.gameObject().SetActive(false);
    auto& transition = root.AddComponent<MaskedLoadingTransition>();
    transition.PhaseOneImage = &one;
    transition.PhaseTwoImage = &two;
    transition.transitionTime = 0.6f;
    return root;
}
