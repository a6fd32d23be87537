#pragma once
// The one drawing surface of the program: a window with a hardware renderer (software if none), or, when
// headless, the software renderer drawing into an off-screen surface with byte-identical output every run.
// Coordinates are pixels of the current target, origin top-left, y down.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/TextureBase.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class RenderTexture;

struct RenderDeviceSettings {
    bool headless = false;
    int width = 1920;
    int height = 1080;
    std::string title = "Double Take";
    bool resizable = true;
    bool highDpi = true;
};

enum class BlendMode { Alpha, Additive, Multiply, None };

struct Vertex {
    Vec2 position;  // pixels
    Color color = Color::White();
    Vec2 uv;  // 0..1 over the texture, v down
};

struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

class RenderDevice {
  public:
    // Null (and one log line) when neither a window nor a renderer can be made. Becomes the current device.
    static std::unique_ptr<RenderDevice> Create(const RenderDeviceSettings& settings = {});
    // The live device, or null when there is none.
    static RenderDevice* Current();
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    bool headless() const;
    std::string RendererName() const;
    // The screen in pixels (on high-DPI windows larger than WindowSize); follows window resizes.
    PixelSize OutputSize() const;
    // The window in the desktop's units (mouse coordinates); equals OutputSize when headless.
    PixelSize WindowSize() const;
    // Size of whatever is drawn into now (the screen or a render texture).
    PixelSize TargetSize() const;

    // Null draws to the screen. Switching target starts with no clipping.
    void SetTarget(std::shared_ptr<RenderTexture> target);
    const std::shared_ptr<RenderTexture>& target() const;

    // Fills the whole target, ignoring the clip.
    void Clear(const Color& color);

    // Rectangular clipping in target pixels; a pushed rectangle is intersected with the enclosing ones.
    void PushClip(const Rect& rect);
    void PopClip();
    bool ClipActive() const;

    // Triangles; a null texture draws vertex colours only. Indices of three per triangle.
    void DrawGeometry(const TextureBase* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices, BlendMode blend = BlendMode::Alpha);
    // An axis-aligned rectangle showing the `uv` part of the texture (or a flat colour without one); a uv
    // rectangle of negative width or height mirrors the picture.
    void DrawQuad(const TextureBase* texture, const Rect& dst, const Color& color = Color::White(),
                  const Rect& uv = {0, 0, 1, 1}, BlendMode blend = BlendMode::Alpha);

    // The current target's pixels (call before Present: a window's back buffer is undefined after it).
    Image ReadPixels();
    void Present();

    // After SDL reports a lost device (SDL_RENDER_DEVICE_RESET, e.g. an Android app brought back): drops
    // every device copy, so each texture is uploaded afresh when next drawn.
    void HandleDeviceReset();

    // For the platform layer (events, window id); valid while the device lives.
    SDL_Window* window() const;
    SDL_Renderer* renderer() const;

    // Device copies of textures, used by TextureBase::Prepare.
    SDL_Texture* UploadTexture(uint64_t id, const Image& image, uint64_t version, FilterMode filter);
    SDL_Texture* TargetTexture(uint64_t id, int width, int height, FilterMode filter);
    void ForgetTexture(uint64_t id);
    Image ReadTexturePixels(const RenderTexture& texture);
    size_t DeviceTextureCount() const;

  private:
    struct Impl;
    explicit RenderDevice(std::unique_ptr<Impl> impl);
    void ApplyClip();

    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
