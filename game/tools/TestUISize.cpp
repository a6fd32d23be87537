#include "game/tools/TestUISize.h"

#include <charconv>

#include "engine/core/Screen.h"

namespace {
// A float in its shortest decimal form (400, 2.25).
std::string Shortest(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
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
