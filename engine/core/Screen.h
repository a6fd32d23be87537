#pragma once
// Size of the screen (window or offscreen surface) in pixels. Screen coordinates used by input and the
// UI have their origin at the bottom-left corner with y up; the platform converts from the window's.
namespace eng {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static void Set(int w, int h, float dpi = 96.f) {
        width_ = w;
        height_ = h;
        dpi_ = dpi;
    }

private:
    static inline int width_ = 1920;
    static inline int height_ = 1080;
    static inline float dpi_ = 96.f;
};

}  // namespace eng
