#include "game/scenes/LoadingPopupTemplate.h"

#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/content/MaskedLoadingTransition.h"
#include "game/ui/IrisCurtain.h"

namespace {
constexpr int kSortingOrder = 1000;
const eng::Color kCurtain = eng::Color::Rgb8(24, 28, 44);

eng::Graphic& Curtain(eng::GameObject& parent, const char* name, bool closing) {
    eng::GameObject& o = eng::GameObject::Create(name, &parent);
    auto& rect = o.AddComponent<eng::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& g = o.AddComponent<IrisCurtain>();
    g.closing = closing;
    g.color = kCurtain;
    // The curtain stops pointers from reaching the scene below while it is up.
    g.raycastTarget = true;
    // The iris reads its place from the material the transition animates.
    g.material = eng::Material::Create(eng::ShadingMode::Plain, closing ? "IrisClose" : "IrisOpen");
    g.material->SetFloat("_Softness", 0.08f);
    g.material->SetFloat(MaskedLoadingTransition::kCompletion, 0);
    eng::GameObject& edge = eng::GameObject::Create("Rim", &o);
    auto& edgeRect = edge.AddComponent<eng::RectTransform>();
    edgeRect.SetAnchors({0, 0}, {1, 1});
    edgeRect.SetSizeDelta({0, 0});
    auto& rim = edge.AddComponent<IrisRim>();
    rim.curtain = &g;
    rim.color = kCurtain;
    rim.raycastTarget = false;
    return g;
}
}  // namespace

eng::GameObject& BuildLoadingPopupTemplate(eng::Scene& scene) {
    eng::GameObject& root = eng::GameObject::CreateTemplate("LoadingPopup", &scene);
    auto& canvas = root.AddComponent<eng::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    // Only the iris moves while it is up: the screen under it is drawn once.
    canvas.overlay = true;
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
