#include "game/tools/TestUISize.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Screen.h"

namespace {
// A float in its shortest decimal form (400, 2.25): the fewest decimals that read back as the same float.
// Not std::to_chars: the browser build's C++ library has it for integers only.
std::string Shortest(float v) {
    char buf[64];
    for (int decimals = 0; decimals <= 9; ++decimals) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) return buf;
    }
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}
}  // namespace

std::string TestUISize::Report() const {
    eng::RectTransform* rect = btn.get();
    if (!rect) return "";
    const eng::Vec2 size = rect->size();
    std::string text = "(" + Shortest(size.x) + " x " + Shortest(size.y) + ")";
    if (eng::Canvas* canvas = can.get())
        text = "canvas.ScaleFactor = " + Shortest(canvas->scaleFactor()) + "\n" + text;
    return "Screen size = (" + std::to_string(eng::Screen::width()) + " x " +
           std::to_string(eng::Screen::height()) + ")\n" + text;
}

void TestUISize::Update() {
    if (!btn) return;
    const std::string text = Report();
    if (eng::TextLabel* label = txt.get()) label->text = text;
}
