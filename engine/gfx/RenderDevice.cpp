#include "engine/gfx/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/internal/SdlPtr.h"

namespace eng {
namespace {

RenderDevice* currentDevice = nullptr;

// SDL's software blitters have fast paths for this layout; images are converted to it on upload.
constexpr Uint32 kDeviceFormat = SDL_PIXELFORMAT_ARGB8888;

struct DeviceTexture {
    SdlTexturePtr texture;
    uint64_t version = 0;
    int width = 0, height = 0;
};

SDL_BlendMode ToSdl(BlendMode blend) {
    switch (blend) {
        case BlendMode::Alpha:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Color ToSdl(const Color& c) {
    Rgba8 p = Rgba8::From(c);
    return {p.r, p.g, p.b, p.a};
}

SDL_ScaleMode ToSdl(FilterMode filter) {
    return filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

}  // namespace

struct RenderDevice::Impl {
    bool headless = false;
    bool videoStarted = false;
    // Declaration order is destruction order reversed: textures go before the renderer that owns them.
    WindowPtr window;
    SurfacePtr surface;
    RendererPtr renderer;
    std::unordered_map<uint64_t, DeviceTexture> textures;
    std::shared_ptr<RenderTexture> target;
    std::vector<Rect> clips;  // each already intersected with the one below
};

std::unique_ptr<RenderDevice> RenderDevice::Create(const RenderDeviceSettings& settings) {
    if (currentDevice) {
        Log::Error("A render device exists already; only one can be live");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->headless = settings.headless;
    int w = std::max(1, settings.width), h = std::max(1, settings.height);
    if (settings.headless) {
        // No alpha channel on the screen, as on a real display: captures come out opaque.
        impl->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
        if (impl->surface) impl->renderer.reset(SDL_CreateSoftwareRenderer(impl->surface.get()));
        if (!impl->renderer) {
            Log::Error(std::string("Cannot create the headless renderer: ") + SDL_GetError());
            return nullptr;
        }
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
            return nullptr;
        }
        impl->videoStarted = true;
        // Frames are paced by the game loop, not by the display.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        Uint32 flags = SDL_WINDOW_SHOWN;
        if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (settings.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        impl->window.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                            SDL_WINDOWPOS_CENTERED, w, h, flags));
        if (!impl->window) {
            Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
        impl->renderer.reset(SDL_CreateRenderer(impl->window.get(), -1,
                                                SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
        if (!impl->renderer)
            impl->renderer.reset(SDL_CreateRenderer(impl->window.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!impl->renderer) {
            Log::Error(std::string("Cannot create a renderer for the window: ") + SDL_GetError());
            impl->window.reset();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
    }
    auto device = std::unique_ptr<RenderDevice>(new RenderDevice(std::move(impl)));
    currentDevice = device.get();
    return device;
}

RenderDevice::RenderDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

RenderDevice::~RenderDevice() {
    if (currentDevice == this) currentDevice = nullptr;
    bool videoStarted = impl_->videoStarted;
    impl_.reset();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

RenderDevice* RenderDevice::Current() {
    return currentDevice;
}

bool RenderDevice::headless() const {
    return impl_->headless;
}

std::string RenderDevice::RendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl_->renderer.get(), &info) != 0 || !info.name) return "unknown";
    return info.name;
}

PixelSize RenderDevice::OutputSize() const {
    PixelSize s;
    SDL_GetRendererOutputSize(impl_->renderer.get(), &s.width, &s.height);
    return s;
}

PixelSize RenderDevice::WindowSize() const {
    if (!impl_->window) return OutputSize();
    PixelSize s;
    SDL_GetWindowSize(impl_->window.get(), &s.width, &s.height);
    return s;
}

PixelSize RenderDevice::TargetSize() const {
    if (impl_->target) return {impl_->target->width(), impl_->target->height()};
    return OutputSize();
}

void RenderDevice::SetTarget(std::shared_ptr<RenderTexture> target) {
    SDL_Texture* texture = target ? target->Prepare(*this) : nullptr;
    if (target && !texture) return;  // logged by TargetTexture; keep drawing where we were
    impl_->target = std::move(target);
    SDL_SetRenderTarget(impl_->renderer.get(), texture);
    impl_->clips.clear();
    ApplyClip();
}

const std::shared_ptr<RenderTexture>& RenderDevice::target() const {
    return impl_->target;
}

void RenderDevice::Clear(const Color& color) {
    SDL_Renderer* r = impl_->renderer.get();
    SDL_Color c = ToSdl(color);
    // SDL clears through the clip rectangle on some renderers; lift it for the clear.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderClear(r);
    ApplyClip();
}

void RenderDevice::PushClip(const Rect& rect) {
    Rect r = impl_->clips.empty() ? rect : Rect::Intersect(impl_->clips.back(), rect);
    if (r.w < 0 || r.h < 0) r.w = r.h = 0;
    impl_->clips.push_back(r);
    ApplyClip();
}

void RenderDevice::PopClip() {
    if (impl_->clips.empty()) {
        Log::Warning("PopClip without a matching PushClip");
        return;
    }
    impl_->clips.pop_back();
    ApplyClip();
}

bool RenderDevice::ClipActive() const {
    return !impl_->clips.empty();
}

void RenderDevice::ApplyClip() {
    if (impl_->clips.empty()) {
        SDL_RenderSetClipRect(impl_->renderer.get(), nullptr);
        return;
    }
    // Pixels whose centres lie inside the rectangle are kept.
    const Rect& c = impl_->clips.back();
    int x0 = static_cast<int>(std::lround(c.x)), y0 = static_cast<int>(std::lround(c.y));
    int x1 = static_cast<int>(std::lround(c.xMax())), y1 = static_cast<int>(std::lround(c.yMax()));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(impl_->renderer.get(), &r);
}

void RenderDevice::DrawGeometry(const TextureBase* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices, BlendMode blend) {
    if (vertices.empty() || indices.size() < 3) return;
    // An empty clip rectangle would switch clipping off in SDL; nothing can show, so draw nothing.
    if (!impl_->clips.empty() && (impl_->clips.back().w < 0.5f || impl_->clips.back().h < 0.5f)) return;
    SDL_Renderer* r = impl_->renderer.get();
    SDL_Texture* sdlTexture = texture ? texture->Prepare(*this) : nullptr;
    if (texture && !sdlTexture) return;
    // Opaque over anything is a copy; SDL's copy paths are several times faster than its blending ones.
    if (blend == BlendMode::Alpha && texture && texture->IsOpaque() &&
        std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.color.a >= 1.f; }))
        blend = BlendMode::None;
    if (sdlTexture)
        SDL_SetTextureBlendMode(sdlTexture, ToSdl(blend));
    else
        SDL_SetRenderDrawBlendMode(r, ToSdl(blend));

    std::vector<SDL_Vertex> sdlVertices;
    sdlVertices.reserve(vertices.size());
    for (const Vertex& v : vertices)
        sdlVertices.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    if (SDL_RenderGeometry(r, sdlTexture, sdlVertices.data(), static_cast<int>(sdlVertices.size()),
                           indices.data(), static_cast<int>(indices.size() - indices.size() % 3)) != 0)
        Log::Error(std::string("Drawing failed: ") + SDL_GetError());
}

namespace {

struct Span {
    float start, length;  // in pixels, or in uv units
};

// Trims one axis of a quad to [lo, hi). The cut falls on whole texels of a texture `texels` wide (0 for
// none): the software renderer copies whole-texel source rectangles, so a cut inside a texel would move
// the picture by a fraction of a texel.
void TrimAxis(Span& dst, Span& uv, float lo, float hi, float texels) {
    float visibleStart = std::max(dst.start, lo), visibleEnd = std::min(dst.start + dst.length, hi);
    if (visibleStart <= dst.start && visibleEnd >= dst.start + dst.length) return;
    auto uvAt = [&](float p) { return uv.start + (p - dst.start) / dst.length * uv.length; };
    auto pixelAt = [&](float u) { return dst.start + (u - uv.start) / uv.length * dst.length; };
    float u0 = uvAt(visibleStart), u1 = uvAt(visibleEnd);
    if (texels > 0 && uv.length != 0) {
        bool forward = uv.length > 0;
        float lowTexel = std::floor(std::min(u0, u1) * texels),
              highTexel = std::ceil(std::max(u0, u1) * texels);
        u0 = (forward ? lowTexel : highTexel) / texels;
        u1 = (forward ? highTexel : lowTexel) / texels;
        visibleStart = std::max(dst.start, pixelAt(u0));
        visibleEnd = std::min(dst.start + dst.length, pixelAt(u1));
        u0 = uvAt(visibleStart);
        u1 = uvAt(visibleEnd);
    }
    dst = {visibleStart, visibleEnd - visibleStart};
    uv = {u0, u1 - u0};
}

}  // namespace

void RenderDevice::DrawQuad(const TextureBase* texture, const Rect& dst, const Color& color, const Rect& uv,
                            BlendMode blend) {
    if (dst.w <= 0 || dst.h <= 0) return;
    // Cut the quad to what can show first: SDL's software scaler works over the whole destination
    // rectangle, so a picture zoomed far past the edges would cost many times its visible pixels.
    PixelSize target = TargetSize();
    Rect bounds{0, 0, static_cast<float>(target.width), static_cast<float>(target.height)};
    if (!impl_->clips.empty()) bounds = Rect::Intersect(bounds, impl_->clips.back());
    if (dst.x >= bounds.xMax() || dst.xMax() <= bounds.x || dst.y >= bounds.yMax() || dst.yMax() <= bounds.y)
        return;
    Span x{dst.x, dst.w}, y{dst.y, dst.h}, u{uv.x, uv.w}, v{uv.y, uv.h};
    TrimAxis(x, u, bounds.x, bounds.xMax(), texture ? static_cast<float>(texture->width()) : 0);
    TrimAxis(y, v, bounds.y, bounds.yMax(), texture ? static_cast<float>(texture->height()) : 0);
    const Vertex quad[4] = {
        {{x.start, y.start}, color, {u.start, v.start}},
        {{x.start + x.length, y.start}, color, {u.start + u.length, v.start}},
        {{x.start + x.length, y.start + y.length}, color, {u.start + u.length, v.start + v.length}},
        {{x.start, y.start + y.length}, color, {u.start, v.start + v.length}},
    };
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(texture, quad, indices, blend);
}

Image RenderDevice::ReadPixels() {
    PixelSize size = TargetSize();
    Image image(size.width, size.height);
    if (SDL_RenderReadPixels(impl_->renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(),
                             size.width * 4) != 0) {
        Log::Error(std::string("Reading the frame's pixels failed: ") + SDL_GetError());
        return {};
    }
    return image;
}

void RenderDevice::Present() {
    SDL_RenderPresent(impl_->renderer.get());
}

SDL_Window* RenderDevice::window() const {
    return impl_->window.get();
}
SDL_Renderer* RenderDevice::renderer() const {
    return impl_->renderer.get();
}

SDL_Texture* RenderDevice::UploadTexture(uint64_t id, const Image& image, uint64_t version,
                                         FilterMode filter) {
    if (image.empty()) return nullptr;
    DeviceTexture& entry = impl_->textures[id];
    if (!entry.texture || entry.width != image.width() || entry.height != image.height()) {
        entry.texture.reset(SDL_CreateTexture(impl_->renderer.get(), kDeviceFormat,
                                              SDL_TEXTUREACCESS_STREAMING, image.width(), image.height()));
        if (!entry.texture) {
            Log::Error("Cannot create a " + std::to_string(image.width()) + "x" +
                       std::to_string(image.height()) + " texture: " + SDL_GetError());
            impl_->textures.erase(id);
            return nullptr;
        }
        entry.width = image.width();
        entry.height = image.height();
        entry.version = 0;
    }
    if (entry.version != version) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(entry.texture.get(), nullptr, &pixels, &pitch) == 0) {
            SDL_ConvertPixels(image.width(), image.height(), SDL_PIXELFORMAT_RGBA32, image.pixels().data(),
                              image.width() * 4, kDeviceFormat, pixels, pitch);
            SDL_UnlockTexture(entry.texture.get());
        }
        entry.version = version;
    }
    SDL_SetTextureScaleMode(entry.texture.get(), ToSdl(filter));
    return entry.texture.get();
}

SDL_Texture* RenderDevice::TargetTexture(uint64_t id, int width, int height, FilterMode filter) {
    DeviceTexture& entry = impl_->textures[id];
    if (!entry.texture) {
        entry.texture.reset(
            SDL_CreateTexture(impl_->renderer.get(), kDeviceFormat, SDL_TEXTUREACCESS_TARGET, width, height));
        if (!entry.texture) {
            Log::Error("Cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                       " render texture: " + SDL_GetError());
            impl_->textures.erase(id);
            return nullptr;
        }
        entry.width = width;
        entry.height = height;
    }
    SDL_SetTextureScaleMode(entry.texture.get(), ToSdl(filter));
    return entry.texture.get();
}

void RenderDevice::ForgetTexture(uint64_t id) {
    // The target is held by shared_ptr, so it is never the texture being forgotten.
    impl_->textures.erase(id);
}

void RenderDevice::HandleDeviceReset() {
    impl_->textures.clear();
    // The target's texture went with them; draw to the screen until a target is set again.
    impl_->target.reset();
    impl_->clips.clear();
    SDL_SetRenderTarget(impl_->renderer.get(), nullptr);
    ApplyClip();
}

size_t RenderDevice::DeviceTextureCount() const {
    return impl_->textures.size();
}

Image RenderDevice::ReadTexturePixels(const RenderTexture& texture) {
    SDL_Texture* sdlTexture = texture.Prepare(*this);
    if (!sdlTexture) return {};
    SDL_Renderer* r = impl_->renderer.get();
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, sdlTexture);
    Image image(texture.width(), texture.height());
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(),
                                   texture.width() * 4) == 0;
    SDL_SetRenderTarget(r, previous);
    ApplyClip();
    if (!ok) {
        Log::Error(std::string("Reading a render texture failed: ") + SDL_GetError());
        return {};
    }
    return image;
}

}  // namespace eng
