#include "game/ads/BannerSafeArea.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdSize.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace {
// The scale of the element's root canvas for the current screen, also before its first layout.
float CanvasScale(const eng::GameObject& object) {
    eng::Canvas* canvas = object.GetComponentInParent<eng::Canvas>();
    if (!canvas) return 1;
    eng::Canvas* root = canvas->rootCanvas();
    if (auto* scaler = root->gameObject().GetComponent<eng::CanvasScaler>())
        return scaler->ScaleFactorFor(eng::Screen::width(), eng::Screen::height());
    return root->scaleFactor();
}
}  // namespace

float BannerSafeArea::StripHeight() const {
    const float scale = CanvasScale(gameObject());
    return static_cast<float>(eng::ads::SmartBannerHeightPixels()) / (scale > 0 ? scale : 1.f);
}

float BannerSafeArea::FitScale(float height, float parentHeight, float strip, float margin) {
    if (height <= 0) return 1;
    return std::clamp((parentHeight - strip - 2 * margin) / height, 0.1f, 1.f);
}

void BannerSafeArea::Start() {
    if (auto* rect = gameObject().GetComponent<eng::RectTransform>())
        authoredPosition_ = rect->anchoredPosition();
    Apply();
}

void BannerSafeArea::LateUpdate() {
    Apply();
}

void BannerSafeArea::Apply() {
    auto* rect = gameObject().GetComponent<eng::RectTransform>();
    if (!rect) return;
    const float strip = StripHeight();
    if (mode == Mode::Raise) {
        rect->SetAnchoredPosition({authoredPosition_.x, authoredPosition_.y + strip});
        return;
    }
    const float raw = CanvasScale(gameObject());
    const float scale = raw > 0 ? raw : 1.f;
    const float parentHeight = static_cast<float>(eng::Screen::height()) / scale;
    const float s = FitScale(rect->size().y, parentHeight, strip, margin);
    // On whole screen pixels, so that sliced images keep their seams closed.
    const float y = std::round((strip / 2 + authoredPosition_.y * s) * scale) / scale;
    rect->SetAnchoredPosition({authoredPosition_.x * s, y});
    // Only a change of fit touches the scale, relative to what it is, so a popup's opening tween of an
    // element that fits goes on undisturbed.
    if (s != appliedScale_ && appliedScale_ > 0) {
        eng::Vec3& scale3 = transform().localScale;
        const float ratio = s / appliedScale_;
        scale3 = {scale3.x * ratio, scale3.y * ratio, scale3.z};
        appliedScale_ = s;
    }
}
