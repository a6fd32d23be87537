// Checks that a screenshot of the level scene shows the win popup: win_check FILE. The popup's card is
// the only large off-white area of the scene: its margins left and right of the finished picture must
// be card-coloured. Exit 0 when they are, otherwise one line says what was found.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/gfx/Image.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: win_check FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    eng::Image image = eng::Image::Decode(bytes, argv[1]);
    if (image.empty()) {
        std::fprintf(stderr, "win_check: %s is missing or no picture\n", argv[1]);
        return 1;
    }
    // The card is 860 x 920 reference units about the middle of the screen, the picture 420 wide.
    float unit = image.height() / 1080.f;
    int cx = image.width() / 2, cy = image.height() / 2;
    for (int dx : {-370, 370}) {
        eng::Rgba8 p = image.GetPixel(cx + static_cast<int>(dx * unit), cy);
        if (std::abs(p.r - 250) > 8 || std::abs(p.g - 248) > 8 || std::abs(p.b - 242) > 8) {
            std::fprintf(stderr, "win_check: no win popup on %s (found %d,%d,%d where its card belongs)\n",
                         argv[1], p.r, p.g, p.b);
            return 1;
        }
    }
    return 0;
}
