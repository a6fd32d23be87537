// What the device keeps for a texture goes when the texture does, stretched copies included.
#include <gtest/gtest.h>

#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/Texture.h"

namespace eng {
namespace {

TEST(TextureRelease, AStretchedCopyGoesWithItsPicture) {
    auto device = RenderDevice::Create({.headless = true, .width = 64, .height = 48});
    ASSERT_TRUE(device);
    // Not of one colour a row (those are filled row by row, with no copy).
    auto picture = std::make_shared<Texture>(4, 4, Rgba8{40, 80, 120, 255});
    auto other = std::make_shared<Texture>(4, 4, Rgba8{200, 10, 10, 255});
    picture->SetPixel(1, 2, {250, 250, 250, 255});
    other->SetPixel(3, 0, {0, 0, 0, 255});
    // Unchanged for a few frames, an opaque picture shown larger is stretched once into a copy (each
    // frame drawn whole, as a changing screen would be).
    for (int frame = 0; frame < 4; ++frame) {
        device->Invalidate();
        device->Clear(Color::Black());
        device->DrawQuad(picture.get(), {0, 0, 64, 24});
        device->DrawQuad(other.get(), {0, 24, 64, 24});
        device->Present();
    }
    size_t withBoth = device->DeviceTextureCount();
    ASSERT_GE(withBoth, 4u) << "each picture and its stretched copy";
    picture.reset();
    EXPECT_EQ(device->DeviceTextureCount(), withBoth - 2) << "the picture's copy and its stretch, at once";
    device->Invalidate();
    device->Clear(Color::Black());
    device->DrawQuad(other.get(), {0, 24, 64, 24});
    device->Present();
    EXPECT_EQ(device->DeviceTextureCount(), withBoth - 2) << "the other picture's stretch stays in use";
}

}  // namespace
}  // namespace eng
