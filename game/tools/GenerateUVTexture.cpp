#include "game/tools/GenerateUVTexture.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

eng::Image GenerateUVTexture::Make() {
    constexpr float kStep = 0.0009765625f;  // 1/1024: the last column and row stop at 1023/1024
    eng::Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            // The image's rows run top to bottom; the texture's row 0 is the bottom one.
            img.SetPixel(
                x, kSize - 1 - y,
                eng::Rgba8::From({static_cast<float>(x) * kStep, static_cast<float>(y) * kStep, 0, 1}));
    return img;
}

std::string GenerateUVTexture::Target() const {
    return path.empty() ? eng::Resources::Root() + "/../UVTexture.png" : path;
}

void GenerateUVTexture::Start() {
    const std::string target = Target();
    if (Make().SavePng(target))
        eng::Log::Info("UV test image " + target);
    else
        eng::Log::Warning("Warning! UV test image " + target + " not written");
}
