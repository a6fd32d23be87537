// Checks a screenshot the game wrote: png_check FILE WIDTH HEIGHT [--not-blank]. Exit 0 when the file
// decodes to that size (and, with --not-blank, holds more than one colour); otherwise one line says why.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Image.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT [--not-blank]\n");
        return 2;
    }
    std::string path = argv[1];
    int width = std::stoi(argv[2]), height = std::stoi(argv[3]);
    bool notBlank = argc > 4 && std::string(argv[4]) == "--not-blank";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "png_check: %s was not written\n", path.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    eng::Image image = eng::Image::Decode(bytes, path);
    if (image.width() != width || image.height() != height) {
        std::fprintf(stderr, "png_check: %s is %dx%d, expected %dx%d\n", path.c_str(), image.width(),
                     image.height(), width, height);
        return 1;
    }
    if (notBlank) {
        eng::Rgba8 first = image.GetPixel(0, 0);
        bool varied = false;
        for (int y = 0; y < height && !varied; ++y)
            for (int x = 0; x < width && !varied; ++x) varied = !(image.GetPixel(x, y) == first);
        if (!varied) {
            std::fprintf(stderr, "png_check: %s is blank (one colour everywhere)\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
