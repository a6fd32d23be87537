#include "engine/gfx/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/internal/DrawList.h"
#include "engine/gfx/internal/FlatCover.h"
#include "engine/gfx/internal/LinearStretch.h"
#include "engine/gfx/internal/SdlPtr.h"

namespace eng {

struct DeviceTexture {
    SdlTexturePtr texture;
    uint64_t version = 0;
    int width = 0, height = 0;
    bool target = false;
};

// A device copy whose texture went, kept for a frame: the next scene's textures are mostly the sizes the
// last one's were (a level's two pictures and views), and SDL zeroes every new texture's memory, which
// the system must first map, before it is written whole again.
struct SpareTexture {
    SdlTexturePtr texture;
    int width = 0, height = 0;
    bool target = false;
    uint64_t frame = 0;
};

namespace {

RenderDevice* currentDevice = nullptr;

// SDL's software blitters have fast paths for this layout (ARGB8888 on little-endian machines); images
// are converted to it on upload, pictures decoded into it.
constexpr Uint32 kDeviceFormat = SDL_PIXELFORMAT_BGRA32;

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

uint32_t Packed(Rgba8 c) {
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
}

SDL_ScaleMode ToSdl(FilterMode filter) {
    return filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

// What a prescalable draw stretches, to what size and how: the name of its stretched copy.
using PrescaleKey =
    std::tuple<uint64_t, uint64_t, int, int, float, float, float, float, uint32_t, FilterMode>;

// The tint of an opaque picture is stretched in with it; a translucent one is stretched plain and tinted
// and blended as it is copied, as the device would do it in one draw.
Color StretchedTint(const DrawList& list, const DrawCommand& c) {
    return c.blend == BlendMode::None ? list.Vertices(c)[0].color : Color::White();
}

PrescaleKey PrescaleKeyOf(const DrawList& list, const DrawCommand& c, const PixelRect& area) {
    auto vs = list.Vertices(c);
    return {c.textureId,        c.textureVersion, area.x1 - area.x0,
            area.y1 - area.y0,  vs[0].uv.x,       vs[0].uv.y,
            vs[2].uv.x,         vs[2].uv.y,       Packed(Rgba8::From(StretchedTint(list, c))),
            c.texture->filter()};
}

// Linear pictures on the CPU whose every row is one colour; a photo stops at its first row.
bool RowsOfOneColour(const TextureBase& texture) {
    if (texture.filter() != FilterMode::Linear) return false;
    const auto* cpu = dynamic_cast<const Texture*>(&texture);
    // A picture kept as its file is a photo: looking at its rows would decode it a second time.
    if (!cpu || cpu->keptAsFile()) return false;
    const Image& image = cpu->image();
    const uint8_t* px = image.pixels().data();
    const size_t rowBytes = static_cast<size_t>(image.width()) * 4;
    if (image.width() < 1 || image.height() < 1) return false;
    for (int y = 0; y < image.height(); ++y) {
        const uint8_t* row = px + y * rowBytes;
        for (size_t x = 4; x < rowBytes; x += 4)
            if (!std::equal(row, row + 4, row + x)) return false;
    }
    return true;
}

// Two triangles over an axis-aligned rectangle, every corner of one opaque colour: its rectangle.
bool OpaqueFlatRect(std::span<const Vertex> v, std::span<const int> ix, SDL_FRect* rect) {
    static constexpr int kFan[6] = {0, 1, 2, 0, 2, 3}, kStrip[6] = {0, 1, 2, 2, 3, 0};
    if (v.size() != 4 || ix.size() != 6) return false;
    if (!std::equal(ix.begin(), ix.end(), kFan) && !std::equal(ix.begin(), ix.end(), kStrip)) return false;
    if (ToSdl(v[0].color).a != 255 ||
        !std::all_of(v.begin(), v.end(), [&](const Vertex& w) { return w.color == v[0].color; }))
        return false;
    Vec2 a = v[0].position, b = v[1].position, c = v[2].position, d = v[3].position;
    bool turnsX = b.x == c.x && a.x == d.x && a.y == b.y && c.y == d.y;  // a b along x, then down
    bool turnsY = a.x == b.x && c.x == d.x && b.y == c.y && a.y == d.y;  // a b along y, then across
    if (!turnsX && !turnsY) return false;
    float x0 = std::min(a.x, c.x), x1 = std::max(a.x, c.x), y0 = std::min(a.y, c.y), y1 = std::max(a.y, c.y);
    if (x1 <= x0 || y1 <= y0) return false;
    *rect = {x0, y0, x1 - x0, y1 - y0};
    return true;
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
    std::vector<SpareTexture> spares;
    std::shared_ptr<RenderTexture> target;
    std::vector<Rect> clips;  // each already intersected with the one below

    DrawList frame, last;     // this frame's drawing so far, and the last frame's
    size_t executed = 0;      // commands of `frame` already drawn
    bool immediate = false;   // pixels were read this frame: the rest is drawn as it comes
    bool redrawAll = true;    // the next frame draws everything
    bool presented = false;   // the last Present showed a new frame
    bool sdlClipped = false;  // the clip SDL has now
    Rect sdlClip;
    FrameStats stats, lastStats;
    // Opaque pictures stretched once to the size they are shown at, by what was stretched how; an
    // entry not drawn for a few frames goes.
    struct Prescaled {
        std::shared_ptr<RenderTexture> texture;
        uint64_t usedInFrame = 0;
    };
    std::map<PrescaleKey, Prescaled> prescaled;
    // The row colours of opaque pictures of one colour a row, by what was stretched how (none: the
    // picture is not one colour a row); let go as the stretched copies are.
    struct RowColours {
        std::vector<uint8_t> colours;  // R, G, B, A of each row shown
        uint64_t usedInFrame = 0;
    };
    std::map<PrescaleKey, RowColours> rowColours;
    uint64_t frameNumber = 0;
    bool finished = false;                       // FinishFrame drew this frame
    bool shown = false;                          // and the screen changed
    size_t finishedAt = 0;                       // commands recorded by then
    std::optional<PixelRect> scissor;            // while redrawing part of the screen: that part
    std::shared_ptr<RenderTexture> screenCache;  // a window's screen between presents
    // Where this frame's overlay and last frame's began (commands), and the screen as drawn up to there,
    // kept while what lies under the overlay draws the same.
    std::optional<size_t> overlayAt, lastOverlayAt;
    SdlTexturePtr underOverlay;
    PixelSize underOverlaySize;
    bool underOverlayKept = false;  // underOverlay holds what last frame drew under its overlay
    bool software = false;  // SDL's software renderer (flat triangles are covered here, see FlatCover)
    FlatCover cover;
    SdlTexturePtr coverTexture;  // the cover's pixels, grown to the largest cover so far
    PixelSize coverSize;
    bool keptInVain = false;  // the screen kept last frame changed too much to be drawn over
    // Where StretchOwn stretches before the copy; let go at the end of a frame that did not use it.
    SdlTexturePtr stretchScratch;
    PixelSize stretchScratchSize;
    bool stretchScratchUsed = false;
};

// Columns of the narrow stretch that finds a picture's row colours.
constexpr int kNarrowStretch = 2;

// Test drawing that never presents must not pile up without end.
constexpr size_t kMaxRecorded = 1 << 18;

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
    SDL_RendererInfo info{};
    impl->software =
        SDL_GetRendererInfo(impl->renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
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
    BeginRecording();
    impl_->target = std::move(target);
    impl_->clips.clear();
    impl_->frame.AddTarget(impl_->target);
    ApplyClip();
}

SDL_Texture* RenderDevice::SdlTarget(const RenderTexture* target) {
    if (target) return target->Prepare(*this);
    return impl_->screenCache ? impl_->screenCache->Prepare(*this) : nullptr;
}

void RenderDevice::BeginRecording() {
    Impl& d = *impl_;
    if (!d.frame.empty()) return;
    if (d.window) {
        PixelSize out = OutputSize();
        if (!d.screenCache || d.screenCache->width() != out.width || d.screenCache->height() != out.height) {
            d.screenCache = RenderTexture::Create(out.width, out.height);
            d.screenCache->SetFilter(FilterMode::Point);
            d.redrawAll = true;
        }
    }
    // Every frame starts from the target and clip in force, so that it can be drawn on its own.
    d.frame.AddTarget(d.target);
    d.frame.AddClip(d.clips.empty() ? nullptr : &d.clips.back());
}

void RenderDevice::DrawRecordedNow() {
    Impl& d = *impl_;
    for (; d.executed < d.frame.size(); ++d.executed) Execute(d.executed, false);
    d.immediate = true;
}

void RenderDevice::ApplySdlClip(const Rect* clip) {
    Impl& d = *impl_;
    d.sdlClipped = clip != nullptr;
    if (clip) d.sdlClip = *clip;
    if (!clip && !d.scissor) {
        SDL_RenderSetClipRect(d.renderer.get(), nullptr);
        return;
    }
    PixelRect p = d.scissor ? *d.scissor : PixelRect{0, 0, 1 << 20, 1 << 20};
    if (clip) {
        // Pixels whose centres lie inside the rectangle are kept.
        const Rect& c = *clip;
        p = p.Intersect({static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)),
                         static_cast<int>(std::lround(c.xMax())), static_cast<int>(std::lround(c.yMax()))});
    }
    SDL_Rect r{p.x0, p.y0, std::max(0, p.x1 - p.x0), std::max(0, p.y1 - p.y0)};
    SDL_RenderSetClipRect(d.renderer.get(), &r);
}

void RenderDevice::Execute(size_t index, bool skip) {
    Impl& d = *impl_;
    const DrawCommand& c = d.frame[index];
    SDL_Renderer* r = d.renderer.get();
    switch (c.kind) {
        case DrawCommand::Kind::Target:
            SDL_SetRenderTarget(r, SdlTarget(c.target.get()));
            ApplySdlClip(nullptr);
            break;
        case DrawCommand::Kind::Clear: {
            if (skip) break;
            SDL_Color col = ToSdl(c.color);
            // SDL clears through the clip rectangle on some renderers; lift it for the clear.
            bool clipped = d.sdlClipped;
            Rect clip = d.sdlClip;
            SDL_RenderSetClipRect(r, nullptr);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, col.r, col.g, col.b, col.a);
            if (d.scissor) {
                SDL_Rect area{d.scissor->x0, d.scissor->y0, d.scissor->x1 - d.scissor->x0,
                              d.scissor->y1 - d.scissor->y0};
                SDL_RenderFillRect(r, &area);
            } else {
                SDL_RenderClear(r);
            }
            ApplySdlClip(clipped ? &clip : nullptr);
            break;
        }
        case DrawCommand::Kind::Clip:
            ApplySdlClip(c.clipped ? &c.clip : nullptr);
            break;
        case DrawCommand::Kind::Draw:
            if (skip) {
                ++d.stats.leftOut;
                break;
            }
            if (d.frame.Prescalable(c) && DrawPrescaled(c)) break;
            // A texture the frame could not keep was drawn when it came (textureId without texture).
            if (c.texture || c.textureId == 0)
                ExecuteDraw(c.texture.get(), d.frame.Vertices(c), d.frame.Indices(c), c.blend);
            break;
    }
}

void RenderDevice::BeginOverlay() {
    Impl& d = *impl_;
    if (d.target || d.overlayAt || d.finished) return;
    BeginRecording();
    d.overlayAt = d.frame.size();
}

const std::shared_ptr<RenderTexture>& RenderDevice::target() const {
    return impl_->target;
}

void RenderDevice::Clear(const Color& color) {
    BeginRecording();
    impl_->frame.AddClear(color);
    if (impl_->immediate) DrawRecordedNow();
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
    BeginRecording();
    impl_->frame.AddClip(impl_->clips.empty() ? nullptr : &impl_->clips.back());
    if (impl_->immediate) DrawRecordedNow();
}

void RenderDevice::DrawGeometry(const TextureBase* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices, BlendMode blend) {
    if (vertices.empty() || indices.size() < 3) return;
    // An empty clip rectangle would switch clipping off in SDL; nothing can show, so draw nothing.
    if (!impl_->clips.empty() && (impl_->clips.back().w < 0.5f || impl_->clips.back().h < 0.5f)) return;
    // Opaque over anything is a copy; SDL's copy paths are several times faster than its blending ones.
    if (blend == BlendMode::Alpha && texture && texture->IsOpaque() &&
        std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.color.a >= 1.f; }))
        blend = BlendMode::None;
    Impl& d = *impl_;
    BeginRecording();
    std::shared_ptr<const TextureBase> kept = texture ? texture->weak_from_this().lock() : nullptr;
    if (texture && !kept) {
        // Not shared, so it may be gone by the end of the frame: draw it now, record that it was drawn.
        DrawRecordedNow();
        ExecuteDraw(texture, vertices, indices, blend);
        d.frame.AddDraw(nullptr, vertices, indices, blend);
        d.executed = d.frame.size();
        return;
    }
    d.frame.AddDraw(std::move(kept), vertices, indices, blend);
    if (d.immediate || d.frame.size() > kMaxRecorded) DrawRecordedNow();
}

bool RenderDevice::DrawPrescaled(const DrawCommand& c) {
    Impl& d = *impl_;
    PixelRect area;
    d.frame.Prescalable(c, &area);
    // Opaque and of one colour a row (a backdrop's gradient): filled row by row where it shows, with no
    // stretched copy of the screen's size to make, keep and copy.
    if (c.blend == BlendMode::None && DrawFilledRows(c, area)) return true;
    auto vs = d.frame.Vertices(c);
    int w = area.x1 - area.x0, h = area.y1 - area.y0;
    PrescaleKey key = PrescaleKeyOf(d.frame, c, area);
    auto found = d.prescaled.find(key);
    bool known = found != d.prescaled.end();
    Impl::Prescaled& entry = known ? found->second : d.prescaled[key];
    SDL_Renderer* r = d.renderer.get();
    // Stretched ahead only once it has shown unchanged for a frame: a picture that changes every frame
    // would cost a new texture every frame. Part of a screen is only redrawn when its draws were drawn
    // last frame too, and there the stretch must be made (a clip would resample it).
    bool seenBefore = known && entry.usedInFrame + 1 == d.frameNumber;
    // A picture whose every row is one colour (a vertical gradient) stretches to rows of one colour each,
    // which are filled in a fraction of a stretch's time: that copy is made at once.
    bool rowsFilled = !entry.texture && RowsOfOneColour(*c.texture);
    if (!entry.texture && !seenBefore && !d.scissor && !rowsFilled) {
        entry.usedInFrame = d.frameNumber;
        return false;
    }
    if (!entry.texture) {
        auto stretched = RenderTexture::Create(w, h);
        stretched->SetFilter(FilterMode::Point);
        SDL_Texture* sdl = stretched->Prepare(*this);
        if (!sdl) return false;
        // Stretched whole at the origin, as it would have been stretched where it is shown.
        SDL_Texture* previous = SDL_GetRenderTarget(r);
        bool clipped = d.sdlClipped;
        Rect clip = d.sdlClip;
        std::optional<PixelRect> scissor = d.scissor;
        d.scissor.reset();
        SDL_SetRenderTarget(r, sdl);
        ApplySdlClip(nullptr);
        std::vector<Vertex> moved(vs.begin(), vs.end());
        for (Vertex& v : moved) {
            v.position = {v.position.x - static_cast<float>(area.x0),
                          v.position.y - static_cast<float>(area.y0)};
            v.color = StretchedTint(d.frame, c);
        }
        std::vector<uint8_t> colours = rowsFilled
                                           ? StretchedRows(c.texture.get(), moved, d.frame.Indices(c), w, h)
                                           : std::vector<uint8_t>{};
        if (!colours.empty())
            FillRows(colours, {0, 0, w, h});
        else
            ExecuteDraw(c.texture.get(), moved, d.frame.Indices(c), BlendMode::None);
        --d.stats.drawn;  // made ready, not shown: the copy below is the draw
        ++d.stats.stretched;
        SDL_SetRenderTarget(r, previous);
        d.scissor = scissor;
        ApplySdlClip(clipped ? &clip : nullptr);
        entry.texture = std::move(stretched);
    }
    entry.usedInFrame = d.frameNumber;
    float x0 = static_cast<float>(area.x0), y0 = static_cast<float>(area.y0);
    float x1 = static_cast<float>(area.x1), y1 = static_cast<float>(area.y1);
    Color tint = c.blend == BlendMode::None ? Color::White() : vs[0].color;
    const Vertex copy[4] = {{{x0, y0}, tint, {0, 0}},
                            {{x1, y0}, tint, {1, 0}},
                            {{x1, y1}, tint, {1, 1}},
                            {{x0, y1}, tint, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    ExecuteDraw(entry.texture.get(), copy, indices, c.blend);
    return true;
}

std::vector<uint8_t> RenderDevice::StretchedRows(const TextureBase* texture, std::span<const Vertex> vertices,
                                                 std::span<const int> indices, int width, int height) {
    // The device stretches rows and columns apart, so a narrow stretch gives each row's colour exactly as
    // the whole one would.
    const int narrow = std::min(width, kNarrowStretch);
    auto strip = RenderTexture::Create(narrow, height);
    SDL_Texture* sdlStrip = strip->Prepare(*this);
    if (!sdlStrip) return {};
    SDL_Renderer* r = impl_->renderer.get();
    std::vector<uint8_t> rows(static_cast<size_t>(narrow) * height * 4);
    std::vector<Vertex> squeezed(vertices.begin(), vertices.end());
    for (Vertex& v : squeezed)
        v.position.x = v.position.x * static_cast<float>(narrow) / static_cast<float>(width);
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    bool clipped = impl_->sdlClipped;
    Rect clip = impl_->sdlClip;
    std::optional<PixelRect> scissor = impl_->scissor;
    impl_->scissor.reset();
    SDL_SetRenderTarget(r, sdlStrip);
    ApplySdlClip(nullptr);
    ExecuteDraw(texture, squeezed, indices, BlendMode::None);
    --impl_->stats.drawn;
    bool read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(), narrow * 4) == 0;
    SDL_SetRenderTarget(r, previous);
    impl_->scissor = scissor;
    ApplySdlClip(clipped ? &clip : nullptr);
    if (!read) return {};
    // One colour a row: the first column is enough.
    std::vector<uint8_t> colours(static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.data() + static_cast<size_t>(y) * narrow * 4, 4,
                    colours.data() + static_cast<size_t>(y) * 4);
    return colours;
}

void RenderDevice::FillRows(const std::vector<uint8_t>& colours, const PixelRect& area) {
    // Each run of equal rows is one fill, cut by the clip in force.
    SDL_Renderer* r = impl_->renderer.get();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const int height = area.y1 - area.y0;
    auto rowAt = [&](int y) { return colours.data() + static_cast<size_t>(y) * 4; };
    for (int y = 0; y < height;) {
        const uint8_t* p = rowAt(y);
        int end = y + 1;
        while (end < height && std::equal(p, p + 4, rowAt(end))) ++end;
        SDL_SetRenderDrawColor(r, p[0], p[1], p[2], p[3]);
        SDL_Rect band{area.x0, area.y0 + y, area.x1 - area.x0, end - y};
        SDL_RenderFillRect(r, &band);
        y = end;
    }
}

bool RenderDevice::DrawFilledRows(const DrawCommand& c, const PixelRect& area) {
    Impl& d = *impl_;
    PrescaleKey key = PrescaleKeyOf(d.frame, c, area);
    auto [found, added] = d.rowColours.try_emplace(key);
    Impl::RowColours& entry = found->second;
    if (added && RowsOfOneColour(*c.texture)) {
        std::vector<Vertex> moved(d.frame.Vertices(c).begin(), d.frame.Vertices(c).end());
        for (Vertex& v : moved)
            v.position = {v.position.x - static_cast<float>(area.x0),
                          v.position.y - static_cast<float>(area.y0)};
        entry.colours =
            StretchedRows(c.texture.get(), moved, d.frame.Indices(c), area.x1 - area.x0, area.y1 - area.y0);
        if (!entry.colours.empty()) ++d.stats.stretched;
    }
    entry.usedInFrame = d.frameNumber;
    if (entry.colours.empty()) return false;
    ++d.stats.drawn;
    FillRows(entry.colours, area);
    return true;
}

bool RenderDevice::BlendScaledNearest(const TextureBase& texture, std::span<const Vertex> v,
                                      std::span<const int> indices) {
    Impl& d = *impl_;
    SDL_Renderer* r = d.renderer.get();
    const auto* cpu = dynamic_cast<const Texture*>(&texture);
    if (!d.surface || !cpu || cpu->keptAsFile() || texture.filter() != FilterMode::Point || v.size() != 4 ||
        SDL_GetRenderTarget(r) != nullptr)
        return false;
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (!std::equal(indices.begin(), indices.end(), kQuad, kQuad + 6)) return false;
    // As DrawQuad lays it out, unmirrored and untinted: top left, top right, bottom right, bottom left.
    const Vec2 a = v[0].position, b = v[2].position;
    if (!(v[1].position.x == b.x && v[1].position.y == a.y && v[3].position.x == a.x &&
          v[3].position.y == b.y && a.x < b.x && a.y < b.y))
        return false;
    for (const Vertex& w : v)
        if (Packed(Rgba8::From(w.color)) != 0xFFFFFFFFu) return false;
    // The rectangles SDL makes of it: the texels cut towards zero, the destination's corner and size too.
    const int tw = texture.width(), th = texture.height();
    SDL_Rect src{static_cast<int>(v[0].uv.x * static_cast<float>(tw)),
                 static_cast<int>(v[0].uv.y * static_cast<float>(th)), 0, 0};
    src.w = static_cast<int>(v[2].uv.x * static_cast<float>(tw) - static_cast<float>(src.x));
    src.h = static_cast<int>(v[2].uv.y * static_cast<float>(th) - static_cast<float>(src.y));
    const SDL_Rect dst{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
                       static_cast<int>(b.y - a.y)};
    // Only where SDL stretches and blends the whole rectangle in one pass: inside the texture, the screen
    // and the clip, and of another size (a copy of the same size takes another blitter).
    PixelRect clip{0, 0, d.surface->w, d.surface->h};
    if (SDL_RenderIsClipEnabled(r)) {
        SDL_Rect c;
        SDL_RenderGetClipRect(r, &c);
        clip = clip.Intersect({c.x, c.y, c.x + c.w, c.y + c.h});
    }
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > tw || src.y + src.h > th ||
        dst.w <= 0 || dst.h <= 0 || (src.w == dst.w && src.h == dst.h) ||
        !clip.Contains({dst.x, dst.y, dst.x + dst.w, dst.y + dst.h}) || src.w > 65535 || src.h > 65535 ||
        dst.w > 65535 || dst.h > 65535)
        return false;
    // What SDL has queued is drawn first; then its nearest-texel blend, step for step, on the screen's
    // pixels: fully transparent texels leave the colour as it is, opaque ones replace it.
    SDL_RenderFlush(r);
    const Image& image = cpu->image();
    const uint8_t* texels = image.pixels().data();
    const uint32_t incy = (static_cast<uint32_t>(src.h) << 16) / static_cast<uint32_t>(dst.h);
    const uint32_t incx = (static_cast<uint32_t>(src.w) << 16) / static_cast<uint32_t>(dst.w);
    // The texel each column takes, the same in every row.
    std::vector<uint32_t> columns(static_cast<size_t>(dst.w));
    for (uint32_t x = 0, posx = incx / 2; x < columns.size(); ++x, posx += incx)
        columns[x] = (static_cast<uint32_t>(src.x) + (posx >> 16)) * 4;
    auto* screen = static_cast<uint8_t*>(d.surface->pixels);
    uint32_t posy = incy / 2;
    for (int y = 0; y < dst.h; ++y, posy += incy) {
        const uint8_t* row =
            texels + (static_cast<size_t>(src.y) + (posy >> 16)) * static_cast<size_t>(tw) * 4;
        auto* out =
            reinterpret_cast<uint32_t*>(screen + static_cast<size_t>(dst.y + y) * d.surface->pitch) + dst.x;
        for (int x = 0; x < dst.w; ++x) {
            const uint8_t* t = row + columns[static_cast<size_t>(x)];
            const uint32_t sa = t[3];
            if (sa == 255) {
                out[x] = uint32_t(t[0]) << 16 | uint32_t(t[1]) << 8 | t[2];
            } else if (sa == 0) {
                out[x] &= 0xFFFFFFu;
            } else {
                const uint32_t p = out[x];
                const uint32_t r = t[0] * sa / 255 + (255 - sa) * ((p >> 16) & 0xFF) / 255;
                const uint32_t g = t[1] * sa / 255 + (255 - sa) * ((p >> 8) & 0xFF) / 255;
                const uint32_t b = t[2] * sa / 255 + (255 - sa) * (p & 0xFF) / 255;
                out[x] = r << 16 | g << 8 | b;
            }
        }
    }
    return true;
}

bool RenderDevice::FillCovered(std::span<const Vertex> vertices, std::span<const int> indices) {
    Impl& d = *impl_;
    const Vertex& first = vertices[0];
    if (!std::all_of(vertices.begin(), vertices.end(), [&](const Vertex& v) {
            return Packed(Rgba8::From(v.color)) == Packed(Rgba8::From(first.color));
        }))
        return false;
    SDL_Renderer* r = d.renderer.get();
    // The pixels SDL lets through: the target's, within its clip rectangle.
    PixelSize size;
    if (SDL_Texture* target = SDL_GetRenderTarget(r))
        SDL_QueryTexture(target, nullptr, nullptr, &size.width, &size.height);
    else
        SDL_GetRendererOutputSize(r, &size.width, &size.height);
    PixelRect clip{0, 0, size.width, size.height};
    if (SDL_RenderIsClipEnabled(r)) {
        SDL_Rect c;
        SDL_RenderGetClipRect(r, &c);
        clip = clip.Intersect({c.x, c.y, c.x + c.w, c.y + c.h});
    }
    if (!d.cover.Build(vertices, indices, clip)) return false;
    const PixelRect& box = d.cover.box;
    if (box.empty()) return true;
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    if (!d.coverTexture || d.coverSize.width < w || d.coverSize.height < h) {
        PixelSize grown{std::max(w, d.coverSize.width), std::max(h, d.coverSize.height)};
        d.coverTexture.reset(
            SDL_CreateTexture(r, kDeviceFormat, SDL_TEXTUREACCESS_STREAMING, grown.width, grown.height));
        d.coverSize = d.coverTexture ? grown : PixelSize{};
        if (!d.coverTexture) return false;
    }
    // The colour SDL would fill each triangle's scratch surface with, blended by the same blitter.
    const SDL_Color c = ToSdl(first.color);
    const uint32_t colour = uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    const SDL_Rect area{0, 0, w, h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(d.coverTexture.get(), &area, &pixels, &pitch) != 0) return false;
    for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<size_t>(pitch) * y);
        const uint8_t* covered = d.cover.mask.data() + static_cast<size_t>(w) * y;
        for (int x = 0; x < w; ++x) row[x] = covered[x] ? colour : 0;
    }
    SDL_UnlockTexture(d.coverTexture.get());
    SDL_SetTextureBlendMode(d.coverTexture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(d.coverTexture.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(d.coverTexture.get(), 255);
    const SDL_Rect to{box.x0, box.y0, w, h};
    SDL_RenderCopy(r, d.coverTexture.get(), &area, &to);
    return true;
}

void RenderDevice::ExecuteDraw(const TextureBase* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices, BlendMode blend) {
    SDL_Renderer* r = impl_->renderer.get();
    // Blended or added at no alpha anywhere, a draw changes no pixel (a fade at its end, say).
    if ((blend == BlendMode::Alpha || blend == BlendMode::Additive) &&
        std::all_of(vertices.begin(), vertices.end(),
                    [](const Vertex& v) { return ToSdl(v.color).a == 0; })) {
        ++impl_->stats.leftOut;
        return;
    }
    if (texture && blend == BlendMode::Alpha && BlendScaledNearest(*texture, vertices, indices)) {
        ++impl_->stats.drawn;
        return;
    }
    SDL_Texture* sdlTexture = texture ? texture->Prepare(*this) : nullptr;
    if (texture && !sdlTexture) return;
    ++impl_->stats.drawn;
    // An opaque rectangle of one colour is a fill: the software renderer blends the same rectangle
    // given as triangles over every pixel, many times slower. It fills the pixels whose centres lie
    // inside (the same pixels on whole-pixel edges): an edge a rounding error short of a whole pixel,
    // as on a scaled canvas, loses no row or column.
    if (SDL_FRect f; !sdlTexture && blend == BlendMode::None && OpaqueFlatRect(vertices, indices, &f)) {
        auto pixel = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
        SDL_Rect fill{pixel(f.x), pixel(f.y), 0, 0};
        fill.w = pixel(f.x + f.w) - fill.x;
        fill.h = pixel(f.y + f.h) - fill.y;
        if (fill.w <= 0 || fill.h <= 0) return;
        SDL_Color c = ToSdl(vertices[0].color);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(r, &fill);
        return;
    }
    if (!sdlTexture && blend == BlendMode::Alpha && impl_->software && FillCovered(vertices, indices)) return;
    if (sdlTexture && StretchOwn(sdlTexture, vertices, indices, blend, texture->filter())) return;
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

bool RenderDevice::StretchOwn(SDL_Texture* texture, std::span<const Vertex> vertices,
                              std::span<const int> indices, BlendMode blend, FilterMode filter) {
    Impl& d = *impl_;
    if (!d.software || (blend != BlendMode::None && blend != BlendMode::Alpha) ||
        filter != FilterMode::Linear)
        return false;
    static constexpr int kFan[6] = {0, 1, 2, 0, 2, 3}, kStrip[6] = {0, 1, 2, 2, 3, 0};
    if (vertices.size() != 4 || indices.size() != 6) return false;
    if (!std::equal(indices.begin(), indices.end(), kFan) &&
        !std::equal(indices.begin(), indices.end(), kStrip))
        return false;
    // One tint, each corner at its own corner of the picture's part (no turn, no flip).
    const SDL_Color tint = ToSdl(vertices[0].color);
    float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
    for (const Vertex& v : vertices) {
        SDL_Color c = ToSdl(v.color);
        if (c.r != tint.r || c.g != tint.g || c.b != tint.b || c.a != tint.a) return false;
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    Vec2 uv0{}, uv1{};
    for (const Vertex& v : vertices) {
        bool right = v.position.x == x1, bottom = v.position.y == y1;
        if ((!right && v.position.x != x0) || (!bottom && v.position.y != y0)) return false;
        if (!right && !bottom) uv0 = v.uv;
        if (right && bottom) uv1 = v.uv;
    }
    for (const Vertex& v : vertices) {
        bool right = v.position.x == x1, bottom = v.position.y == y1;
        if (v.uv.x != (right ? uv1.x : uv0.x) || v.uv.y != (bottom ? uv1.y : uv0.y)) return false;
    }
    if (x0 < 0 || y0 < 0) return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        format != kDeviceFormat)
        return false;
    // The source rectangle as the software renderer takes it from the corners' texture coordinates.
    SDL_Rect src{static_cast<int>(uv0.x * static_cast<float>(tw)),
                 static_cast<int>(uv0.y * static_cast<float>(th)), 0, 0};
    src.w = static_cast<int>(uv1.x * static_cast<float>(tw) - static_cast<float>(src.x));
    src.h = static_cast<int>(uv1.y * static_cast<float>(th) - static_cast<float>(src.y));
    // And the target rectangle: the corner and the size each cut to whole pixels, as SDL cuts them.
    SDL_Rect dst{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                 static_cast<int>(y1 - y0)};
    if (src.x < 0 || src.y < 0 || src.w < 2 || src.h < 2 || src.x + src.w > tw || src.y + src.h > th)
        return false;
    if (dst.w < 1 || dst.h < 1 || dst.w > 0xFFFF || dst.h > 0xFFFF || (dst.w == src.w && dst.h == src.h))
        return false;
    // Wholly inside the target and its clip: where SDL clips, it resamples.
    SDL_Renderer* r = d.renderer.get();
    int outW = 0, outH = 0;
    if (SDL_Texture* into = SDL_GetRenderTarget(r)) {
        if (SDL_QueryTexture(into, nullptr, nullptr, &outW, &outH) != 0) return false;
    } else if (SDL_GetRendererOutputSize(r, &outW, &outH) != 0) {
        return false;
    }
    SDL_Rect bounds{0, 0, outW, outH};
    if (SDL_RenderIsClipEnabled(r)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(r, &clip);
        if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return false;
    }
    if (dst.x < bounds.x || dst.y < bounds.y || dst.x + dst.w > bounds.x + bounds.w ||
        dst.y + dst.h > bounds.y + bounds.h)
        return false;
    if (!d.stretchScratch || d.stretchScratchSize.width < dst.w || d.stretchScratchSize.height < dst.h) {
        PixelSize size{std::max(dst.w, d.stretchScratchSize.width),
                       std::max(dst.h, d.stretchScratchSize.height)};
        d.stretchScratch.reset(
            SDL_CreateTexture(r, kDeviceFormat, SDL_TEXTUREACCESS_STREAMING, size.width, size.height));
        d.stretchScratchSize = d.stretchScratch ? size : PixelSize{};
        if (!d.stretchScratch) return false;
    }
    void *from = nullptr, *to = nullptr;
    int fromPitch = 0, toPitch = 0;
    if (SDL_LockTexture(texture, &src, &from, &fromPitch) != 0) return false;
    SDL_Rect scratchPart{0, 0, dst.w, dst.h};
    if (SDL_LockTexture(d.stretchScratch.get(), &scratchPart, &to, &toPitch) != 0) {
        SDL_UnlockTexture(texture);
        return false;
    }
    StretchLinear(static_cast<const uint8_t*>(from), src.w, src.h, fromPitch, static_cast<uint8_t*>(to),
                  dst.w, dst.h, toPitch);
    SDL_UnlockTexture(d.stretchScratch.get());
    SDL_UnlockTexture(texture);
    d.stretchScratchUsed = true;
    // Tinted and blended as SDL tints and blends its own stretch of a tinted or translucent picture.
    SDL_SetTextureBlendMode(d.stretchScratch.get(), ToSdl(blend));
    SDL_SetTextureColorMod(d.stretchScratch.get(), tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(d.stretchScratch.get(), tint.a);
    if (SDL_RenderCopy(r, d.stretchScratch.get(), &scratchPart, &dst) != 0)
        Log::Error(std::string("Drawing failed: ") + SDL_GetError());
    return true;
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

// Each area of `damage` grown to take in whole every draw into the screen that a clip would resample (a
// stretched picture cut by a clip comes out differently), unless what it draws there is hidden;
// `hiddenIn(area)` says, per run of `now`, which of its draws are hidden within the area.
template <typename HiddenIn>
void GrowOverResampledDraws(const DrawList& frame, const std::vector<DrawSegment>& now,
                            const PixelRect& whole, Damage& damage, const HiddenIn& hiddenIn) {
    for (int round = 0; round < 8 && !damage.whole && !damage.areas.empty(); ++round) {
        Damage grown;
        bool changed = false;
        for (const PixelRect& area : damage.areas) {
            PixelRect part = area;
            std::vector<std::vector<bool>> hiddenHere = hiddenIn(area);
            for (size_t i = 0; i < now.size(); ++i) {
                if (now[i].targetId != 0) continue;
                for (size_t k = now[i].begin; k < now[i].end; ++k) {
                    const DrawCommand& c = frame[k];
                    if (c.kind != DrawCommand::Kind::Draw || hiddenHere[i][k - now[i].begin]) continue;
                    PixelRect reach = frame.Reach(c, whole);
                    if (reach.Intersect(area).empty() || area.Contains(reach) || frame.ClipsExactly(c))
                        continue;
                    part = part.Union(reach);
                    changed = true;
                }
            }
            grown.Add(part);
        }
        damage.areas = std::move(grown.areas);
        if (!changed) break;
    }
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
    // Once the frame is finished the screen holds it; before, draw what was recorded so far.
    BeginRecording();
    DrawRecordedNow();
    PixelSize size = TargetSize();
    Image image(size.width, size.height);
    if (SDL_RenderReadPixels(impl_->renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(),
                             size.width * 4) != 0) {
        Log::Error(std::string("Reading the frame's pixels failed: ") + SDL_GetError());
        return {};
    }
    return image;
}

bool RenderDevice::FinishFrame() {
    Impl& d = *impl_;
    if (d.finished) return d.shown;
    BeginRecording();
    if (d.immediate) {
        DrawRecordedNow();
        d.underOverlayKept = false;  // drawn as it came, over the overlay too
    } else {
        d.shown = DrawChanges();
    }
    if (d.immediate) d.shown = true;
    d.finished = true;
    // Anything drawn after this is drawn as it comes.
    d.immediate = true;
    d.executed = d.frame.size();
    d.finishedAt = d.executed;
    SDL_SetRenderTarget(d.renderer.get(), SdlTarget(d.target.get()));
    Rect clip = d.clips.empty() ? Rect{} : d.clips.back();
    ApplySdlClip(d.clips.empty() ? nullptr : &clip);
    return d.shown;
}

bool RenderDevice::Present() {
    Impl& d = *impl_;
    FinishFrame();
    bool show = d.shown || d.frame.size() > d.finishedAt;
    if (show) {
        if (d.screenCache) {
            // A window's back buffer holds nothing after a present: the screen is kept in a texture.
            SDL_SetRenderTarget(d.renderer.get(), nullptr);
            SDL_RenderSetClipRect(d.renderer.get(), nullptr);
            SDL_Texture* cache = d.screenCache->Prepare(*this);
            SDL_SetTextureBlendMode(cache, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(d.renderer.get(), cache, nullptr, nullptr);
        }
        SDL_RenderPresent(d.renderer.get());
    }
    d.presented = show;
    // A stretched copy stays while the frame still draws its picture, shown or not: a still screen later
    // redrawn in part around it needs the copy at once, and making it again costs a whole stretch.
    for (size_t k = 0; k < d.frame.size(); ++k) {
        const DrawCommand& c = d.frame[k];
        PixelRect area;
        if (c.kind != DrawCommand::Kind::Draw || !d.frame.Prescalable(c, &area)) continue;
        PrescaleKey key = PrescaleKeyOf(d.frame, c, area);
        auto found = d.prescaled.find(key);
        if (found != d.prescaled.end() && found->second.texture) found->second.usedInFrame = d.frameNumber;
        if (auto rows = d.rowColours.find(key); rows != d.rowColours.end())
            rows->second.usedInFrame = d.frameNumber;
    }
    ++d.frameNumber;
    std::erase_if(d.prescaled, [&](const auto& e) { return e.second.usedInFrame + 3 < d.frameNumber; });
    std::erase_if(d.rowColours, [&](const auto& e) { return e.second.usedInFrame + 3 < d.frameNumber; });
    std::erase_if(d.spares, [&](const SpareTexture& s) { return s.frame + 1 < d.frameNumber; });
    if (!d.stretchScratchUsed) {
        d.stretchScratch.reset();
        d.stretchScratchSize = {};
    }
    d.stretchScratchUsed = false;
    d.lastStats = d.stats;
    d.stats = {};
    d.redrawAll = false;
    d.immediate = false;
    d.finished = false;
    d.shown = false;
    d.lastOverlayAt = d.overlayAt;
    d.overlayAt.reset();
    std::swap(d.last, d.frame);
    d.last.ReleaseResources();
    d.frame.Reset();
    d.executed = 0;
    // Drawing between frames goes where the frame left off.
    SDL_SetRenderTarget(d.renderer.get(), SdlTarget(d.target.get()));
    Rect clip = d.clips.empty() ? Rect{} : d.clips.back();
    ApplySdlClip(d.clips.empty() ? nullptr : &clip);
    return show;
}

bool RenderDevice::DrawChanges() {
    Impl& d = *impl_;
    std::vector<DrawSegment> now = d.frame.Segments(0, 0), before = d.last.Segments(0, 0);
    auto drawsInto = [](const std::vector<DrawSegment>& segments, uint64_t id) {
        return std::count_if(segments.begin(), segments.end(), [&](auto& s) { return s.targetId == id; });
    };
    auto sizeOf = [&](const DrawList& list, const DrawSegment& s) {
        const DrawCommand& first = list[s.begin];
        return first.textureId ? first.targetSize : OutputSize();
    };
    // A render texture drawn by one run of commands, the same as last frame, still holds its pixels.
    std::vector<uint64_t> redrawn;
    std::vector<bool> run(now.size(), false);
    for (size_t i = 0; i < now.size(); ++i) {
        uint64_t id = now[i].targetId;
        if (id == 0) continue;
        bool kept = !d.redrawAll && i < before.size() && drawsInto(now, id) == 1 &&
                    drawsInto(before, id) == 1 && d.frame.SameDrawing(now[i], d.last, before[i], redrawn);
        run[i] = !kept;
        if (!kept) redrawn.push_back(id);
        if (kept) ++d.stats.targetsKept;
    }
    // The screen: what changed where it shows, from the runs of commands that draw into it. Its runs are
    // looked at together: a later one may cover what an earlier one drew.
    PixelSize screen = OutputSize();
    auto hiddenOnScreen = [&](const DrawList& list, const std::vector<DrawSegment>& segments,
                              const PixelRect* within) {
        std::vector<DrawSegment> onScreen;
        for (const DrawSegment& s : segments)
            if (s.targetId == 0) onScreen.push_back(s);
        std::vector<std::vector<bool>> found = list.HiddenInOrder(onScreen, screen, within);
        std::vector<std::vector<bool>> out(segments.size());
        for (size_t i = 0, j = 0; i < segments.size(); ++i)
            if (segments[i].targetId == 0) out[i] = std::move(found[j++]);
        return out;
    };
    // What lies under an overlay, when it draws as last frame's did, may be copied back from last frame.
    const bool overlaid = d.overlayAt.has_value();
    const size_t overlayAt = d.overlayAt.value_or(d.frame.size());
    const bool sameUnder = overlaid && !d.redrawAll && SameUnderOverlay(redrawn);
    const bool underKept = sameUnder && d.underOverlayKept && d.underOverlaySize == screen;
    // Last frame's screen under its overlay, kept whole: what changed under this frame's may be drawn over
    // it.
    const bool lastKept = d.underOverlayKept && d.underOverlaySize == screen && d.lastOverlayAt.has_value();
    d.underOverlayKept = underKept;
    std::vector<std::vector<bool>> hidden = hiddenOnScreen(d.frame, now, nullptr);
    std::vector<std::vector<bool>> hiddenBefore = hiddenOnScreen(d.last, before, nullptr);
    for (size_t i = 0; i < now.size(); ++i)
        if (run[i]) hidden[i] = d.frame.Hidden(now[i], sizeOf(d.frame, now[i]));
    Damage damage;
    damage.whole = d.redrawAll || drawsInto(now, 0) != drawsInto(before, 0);
    for (size_t i = 0, j = 0; i < now.size() && !damage.whole; ++i) {
        if (now[i].targetId != 0) continue;
        while (j < before.size() && before[j].targetId != 0) ++j;
        if (j >= before.size()) {
            damage.whole = true;
            break;
        }
        Damage part =
            d.frame.DamageAgainst(now[i], hidden[i], d.last, before[j], hiddenBefore[j], redrawn, screen);
        damage.whole = part.whole;
        for (const PixelRect& r : part.areas) damage.Add(r);
        ++j;
    }
    long screenArea = static_cast<long>(screen.width) * screen.height;
    bool show = damage.whole || !damage.areas.empty();
    // Only part of the screen is drawn again when the clip cannot change how any draw comes out there: a
    // stretched picture cut by a clip is resampled differently, so the part grows to take it in whole,
    // unless what it draws in the part is overwritten later (an opaque view over a frame's rim, say).
    const PixelRect whole{0, 0, screen.width, screen.height};
    GrowOverResampledDraws(d.frame, now, whole, damage,
                           [&](const PixelRect& area) { return hiddenOnScreen(d.frame, now, &area); });
    // Redrawing nearly all of the screen through clips saves nothing.
    bool partial = show && !damage.whole && damage.area() * 5 < screenArea * 4;
    d.stats.partial = partial;
    std::vector<PixelRect> parts = partial ? damage.areas : std::vector<PixelRect>{};
    // The overlay alone changed over a still screen: the screen under it is copied back where the
    // overlay's opaque parts leave it showing, and only the overlay is drawn.
    const bool fromKept = show && !partial && underKept;
    d.stats.overlayOnly = fromKept;
    // Drawn whole under an overlay that stayed the same for a frame: kept for the frames to come, so
    // drawn complete, what the overlay covers included.
    std::vector<DrawSegment> onScreen;
    for (const DrawSegment& s : now)
        if (s.targetId == 0) onScreen.push_back(s);
    // What lies under the overlay changed in a few places (a card's fading outline under a closing iris):
    // the kept screen is copied back, those places drawn again over it and the result kept anew, and the
    // overlay drawn over it all.
    std::vector<PixelRect> underParts;
    const bool patch = show && !partial && overlaid && !sameUnder && !d.redrawAll && lastKept &&
                       UnderOverlayChanges(redrawn, &underParts);
    // The same with nothing kept yet, when nearly all of the screen shows past the overlay: it is drawn
    // whole anyway, so it is kept as well.
    // (Not again straight after a kept screen that could not be used: a screen changing all over
    // would pay for a copy every frame.)
    if (!overlaid) d.keptInVain = false;
    if (lastKept && overlaid) d.keptInVain = !patch && !underKept;
    const bool keepChanging = show && !partial && overlaid && !sameUnder && !patch && !d.keptInVain &&
                              d.frame.Uncovered(onScreen, overlayAt, screen).area() * 5 >= screenArea * 4;
    const bool keep = show && !partial && !underKept && !patch && (sameUnder || keepChanging);
    if (keep) {
        std::vector<DrawSegment> under;
        std::vector<size_t> of;
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i].targetId == 0 && now[i].begin < overlayAt) {
                under.push_back({now[i].begin, std::min(now[i].end, overlayAt), 0});
                of.push_back(i);
            }
        std::vector<std::vector<bool>> found = d.frame.HiddenInOrder(under, screen);
        for (size_t j = 0; j < under.size(); ++j)
            for (size_t k = under[j].begin; k < under[j].end; ++k)
                hidden[of[j]][k - now[of[j]].begin] = found[j][k - under[j].begin];
    }
    d.stats.underPatched = patch;
    if (patch) {
        DrawUnderOverlayChanges(now, run, hidden, overlayAt, underParts);
        return show;
    }
    // Else, drawn whole under an overlay, what lies under it is drawn only where the overlay's opaque
    // parts leave it showing, within a rectangle grown as a part is grown.
    std::optional<PixelRect> underArea;
    std::vector<std::vector<bool>> hiddenUnder;
    if (show && !partial && overlaid && !fromKept && !keep) {
        PixelRect area = d.frame.Uncovered(onScreen, overlayAt, screen);
        bool grown = false;
        for (int round = 0; round < 8 && !grown; ++round) {
            bool changed = false;
            std::vector<std::vector<bool>> hiddenHere = hiddenOnScreen(d.frame, now, &area);
            for (size_t i = 0; i < now.size(); ++i) {
                if (now[i].targetId != 0) continue;
                for (size_t k = now[i].begin; k < std::min(now[i].end, overlayAt); ++k) {
                    const DrawCommand& c = d.frame[k];
                    if (c.kind != DrawCommand::Kind::Draw || hiddenHere[i][k - now[i].begin]) continue;
                    PixelRect reach = d.frame.Reach(c, whole);
                    if (reach.Intersect(area).empty() || area.Contains(reach) || d.frame.ClipsExactly(c))
                        continue;
                    area = area.Union(reach);
                    changed = true;
                }
            }
            grown = !changed;
        }
        if (grown && area.area() * 5 < screenArea * 4) {
            underArea = area;
            if (!area.empty()) hiddenUnder = hiddenOnScreen(d.frame, now, &area);
        }
    }
    bool overlayReached = false;
    // Just before the overlay's first command on the screen (or after the frame when it has none).
    auto reachOverlay = [&] {
        overlayReached = true;
        if (d.scissor) {
            d.scissor.reset();
            Rect clip = d.sdlClip;
            ApplySdlClip(d.sdlClipped ? &clip : nullptr);
        }
        if (keep) d.underOverlayKept = KeepUnderOverlay();
        if (fromKept) CopyUnderOverlay(d.frame.Uncovered(onScreen, overlayAt, screen));
    };
    std::vector<std::vector<std::vector<bool>>> hiddenInPart;
    for (const PixelRect& part : parts) hiddenInPart.push_back(hiddenOnScreen(d.frame, now, &part));
    for (size_t i = 0; i < now.size(); ++i) {
        bool toScreen = now[i].targetId == 0;
        if (toScreen) run[i] = show;
        if (!run[i]) continue;
        if (!toScreen || !partial) {
            const bool clipped = toScreen && underArea && !underArea->empty() && now[i].begin < overlayAt;
            if (clipped) d.scissor = *underArea;
            for (size_t k = now[i].begin; k < now[i].end; ++k) {
                const DrawCommand& c = d.frame[k];
                const bool under = toScreen && k < overlayAt;
                const bool paints = c.kind == DrawCommand::Kind::Draw || c.kind == DrawCommand::Kind::Clear;
                // Copied back, or covered by the overlay: only the target and clip in force are followed.
                if (under && paints && (fromKept || (underArea && underArea->empty()))) continue;
                if (toScreen && overlaid && !under && !overlayReached) reachOverlay();
                bool skip = hidden[i][k - now[i].begin];
                if (under && underArea && !underArea->empty())
                    skip = hiddenUnder[i][k - now[i].begin] ||
                           (c.kind == DrawCommand::Kind::Draw &&
                            d.frame.Reach(c, whole).Intersect(*underArea).empty());
                Execute(k, skip);
            }
            d.scissor.reset();
            continue;
        }
        // Each part on its own, clipped to it and drawn afresh from the clear up: a pixel in two parts
        // comes out the same from either.
        for (size_t p = 0; p < parts.size(); ++p) {
            const PixelRect& part = parts[p];
            d.scissor = part;
            for (size_t k = now[i].begin; k < now[i].end; ++k) {
                bool skip = hiddenInPart[p][i][k - now[i].begin];
                const DrawCommand& c = d.frame[k];
                if (c.kind == DrawCommand::Kind::Draw && !skip &&
                    d.frame.Reach(c, whole).Intersect(part).empty())
                    skip = true;
                Execute(k, skip);
            }
            d.scissor.reset();
        }
    }
    if (show && !partial && overlaid && !overlayReached) reachOverlay();
    return show;
}

namespace {
// The runs into the screen that start before `end`, cut there: what lies under an overlay beginning at
// command `end`.
std::vector<DrawSegment> ScreenRunsBefore(const DrawList& list, size_t end) {
    std::vector<DrawSegment> out;
    for (const DrawSegment& s : list.Segments(0, 0))
        if (s.targetId == 0 && s.begin < end) out.push_back({s.begin, std::min(s.end, end), 0});
    return out;
}
}  // namespace

bool RenderDevice::UnderOverlayChanges(const std::vector<uint64_t>& redrawn,
                                       std::vector<PixelRect>* parts) const {
    const Impl& d = *impl_;
    if (!d.overlayAt || !d.lastOverlayAt) return false;
    std::vector<DrawSegment> now = ScreenRunsBefore(d.frame, *d.overlayAt),
                             before = ScreenRunsBefore(d.last, *d.lastOverlayAt);
    if (now.size() != before.size()) return false;
    PixelSize screen = OutputSize();
    // Hidden only by what else lies under the overlay: the kept screen is whole, what the overlay covers too.
    std::vector<std::vector<bool>> hiddenNow = d.frame.HiddenInOrder(now, screen),
                                   hiddenBefore = d.last.HiddenInOrder(before, screen);
    Damage damage;
    for (size_t i = 0; i < now.size(); ++i) {
        Damage part =
            d.frame.DamageAgainst(now[i], hiddenNow[i], d.last, before[i], hiddenBefore[i], redrawn, screen);
        if (part.whole) return false;
        for (const PixelRect& r : part.areas) damage.Add(r);
    }
    // A part grows to take in whole every draw a clip would resample (as when part of the screen is redrawn).
    const PixelRect whole{0, 0, screen.width, screen.height};
    GrowOverResampledDraws(d.frame, now, whole, damage,
                           [&](const PixelRect& area) { return d.frame.HiddenInOrder(now, screen, &area); });
    long screenArea = static_cast<long>(screen.width) * screen.height;
    if (damage.whole || damage.area() * 5 >= screenArea * 4) return false;
    *parts = damage.areas;
    return true;
}

void RenderDevice::DrawUnderOverlayChanges(const std::vector<DrawSegment>& now, const std::vector<bool>& run,
                                           const std::vector<std::vector<bool>>& hidden, size_t overlayAt,
                                           const std::vector<PixelRect>& parts) {
    Impl& d = *impl_;
    const PixelSize screen = OutputSize();
    const PixelRect whole{0, 0, screen.width, screen.height};
    std::vector<DrawSegment> under = ScreenRunsBefore(d.frame, overlayAt);
    std::vector<std::vector<std::vector<bool>>> hiddenInPart;
    for (const PixelRect& part : parts) hiddenInPart.push_back(d.frame.HiddenInOrder(under, screen, &part));
    bool copied = false, overlayReached = false;
    auto reachOverlay = [&] {
        overlayReached = true;
        d.underOverlayKept = KeepUnderOverlay(&parts);
    };
    for (size_t i = 0, j = 0; i < now.size(); ++i) {
        const DrawSegment& s = now[i];
        if (s.targetId != 0) {
            if (!run[i]) continue;
            for (size_t k = s.begin; k < s.end; ++k) Execute(k, hidden[i][k - s.begin]);
            continue;
        }
        if (s.begin < overlayAt) {
            if (!copied) CopyUnderOverlay(whole);
            copied = true;
            const size_t end = std::min(s.end, overlayAt);
            for (size_t p = 0; p < parts.size(); ++p) {
                d.scissor = parts[p];
                for (size_t k = s.begin; k < end; ++k) {
                    const DrawCommand& c = d.frame[k];
                    bool skip = hiddenInPart[p][j][k - s.begin] ||
                                (c.kind == DrawCommand::Kind::Draw &&
                                 d.frame.Reach(c, whole).Intersect(parts[p]).empty());
                    Execute(k, skip);
                }
            }
            d.scissor.reset();
            Rect clip = d.sdlClip;
            ApplySdlClip(d.sdlClipped ? &clip : nullptr);
            ++j;
        }
        for (size_t k = std::max(s.begin, overlayAt); k < s.end; ++k) {
            if (!overlayReached) reachOverlay();
            Execute(k, hidden[i][k - s.begin]);
        }
    }
    if (!overlayReached) reachOverlay();
}

bool RenderDevice::SameUnderOverlay(const std::vector<uint64_t>& redrawn) const {
    const Impl& d = *impl_;
    if (!d.overlayAt || !d.lastOverlayAt) return false;
    auto under = [](const DrawList& list, size_t end) {
        std::vector<DrawSegment> out;
        for (const DrawSegment& s : list.Segments(0, 0))
            if (s.targetId == 0 && s.begin < end) out.push_back({s.begin, std::min(s.end, end), 0});
        return out;
    };
    std::vector<DrawSegment> now = under(d.frame, *d.overlayAt), before = under(d.last, *d.lastOverlayAt);
    if (now.size() != before.size()) return false;
    for (size_t i = 0; i < now.size(); ++i)
        if (!d.frame.SameDrawing(now[i], d.last, before[i], redrawn)) return false;
    return true;
}

bool RenderDevice::KeepUnderOverlay(const std::vector<PixelRect>* parts) {
    Impl& d = *impl_;
    SDL_Renderer* r = d.renderer.get();
    PixelSize size = OutputSize();
    // The screen's own layout, so that copying it back is a plain copy of rows.
    Uint32 format = d.surface ? d.surface->format->format : kDeviceFormat;
    if (!d.underOverlay || !(d.underOverlaySize == size)) {
        parts = nullptr;
        d.underOverlay.reset(
            SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STREAMING, size.width, size.height));
        d.underOverlaySize = d.underOverlay ? size : PixelSize{};
        if (!d.underOverlay) return false;  // the screen is then drawn whole, as without an overlay
    }
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, SdlTarget(nullptr));
    SDL_RenderSetClipRect(r, nullptr);
    // Only the parts that changed, when the rest is kept already; each part is written whole.
    std::vector<SDL_Rect> areas;
    if (parts)
        for (const PixelRect& p : *parts) areas.push_back({p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0});
    bool read = true;
    for (size_t i = 0; read && i < std::max<size_t>(areas.size(), parts ? 0 : 1); ++i) {
        const SDL_Rect* area = parts ? &areas[i] : nullptr;
        void* pixels = nullptr;
        int pitch = 0;
        read = SDL_LockTexture(d.underOverlay.get(), area, &pixels, &pitch) == 0;
        if (read) {
            read = SDL_RenderReadPixels(r, area, format, pixels, pitch) == 0;
            SDL_UnlockTexture(d.underOverlay.get());
        }
    }
    SDL_SetRenderTarget(r, previous);
    Rect clip = d.sdlClip;
    ApplySdlClip(d.sdlClipped ? &clip : nullptr);
    return read;
}

void RenderDevice::CopyUnderOverlay(const PixelRect& area) {
    Impl& d = *impl_;
    if (area.empty() || !d.underOverlay) return;
    SDL_Renderer* r = d.renderer.get();
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, SdlTarget(nullptr));
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetTextureBlendMode(d.underOverlay.get(), SDL_BLENDMODE_NONE);
    SDL_Rect rect{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
    SDL_RenderCopy(r, d.underOverlay.get(), &rect, &rect);
    SDL_SetRenderTarget(r, previous);
    Rect clip = d.sdlClip;
    ApplySdlClip(d.sdlClipped ? &clip : nullptr);
}

void RenderDevice::Invalidate() {
    impl_->redrawAll = true;
}

bool RenderDevice::presentedLastFrame() const {
    return impl_->presented;
}

const FrameStats& RenderDevice::lastFrameStats() const {
    return impl_->lastStats;
}

SDL_Window* RenderDevice::window() const {
    return impl_->window.get();
}
SDL_Renderer* RenderDevice::renderer() const {
    return impl_->renderer.get();
}

bool RenderDevice::NewTexture(DeviceTexture& entry, int width, int height, bool target) {
    Impl& d = *impl_;
    entry.target = target;
    auto spare = std::find_if(d.spares.begin(), d.spares.end(), [&](const SpareTexture& s) {
        return s.width == width && s.height == height && s.target == target;
    });
    if (spare == d.spares.end()) {
        entry.texture.reset(SDL_CreateTexture(d.renderer.get(), kDeviceFormat,
                                              target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STREAMING,
                                              width, height));
        return entry.texture != nullptr;
    }
    SdlTexturePtr texture = std::move(spare->texture);
    d.spares.erase(spare);
    SDL_SetTextureColorMod(texture.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.get(), 255);
    if (target) {
        // A new render texture starts clear, as SDL makes one; a streaming one is written whole first.
        SDL_Renderer* r = d.renderer.get();
        SDL_Texture* previous = SDL_GetRenderTarget(r);
        SDL_SetRenderTarget(r, texture.get());
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        SDL_SetRenderTarget(r, previous);
        Rect clip = d.sdlClip;
        ApplySdlClip(d.sdlClipped ? &clip : nullptr);
    }
    entry.texture = std::move(texture);
    return true;
}

// The entry's texture, made anew when there is none of that size; null (logged) when SDL refuses.
SDL_Texture* RenderDevice::StreamingTexture(DeviceTexture& entry, int width, int height) {
    if (!entry.texture || entry.width != width || entry.height != height) {
        if (!NewTexture(entry, width, height, false)) {
            Log::Error("Cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                       " texture: " + SDL_GetError());
            return nullptr;
        }
        entry.width = width;
        entry.height = height;
        entry.version = 0;
    }
    return entry.texture.get();
}

SDL_Texture* RenderDevice::UploadTexture(uint64_t id, const Image& image, uint64_t version,
                                         FilterMode filter) {
    if (image.empty()) return nullptr;
    static_assert(kDeviceFormat == SDL_PIXELFORMAT_BGRA32, "the copy below writes B, G, R, A");
    return WriteTexture(id, image.width(), image.height(), version, filter, [&](uint8_t* pixels, int pitch) {
        // R, G, B, A bytes to B, G, R, A: the first and third byte of each pixel swapped, in a loop the
        // compiler vectorises (SDL's general converter takes many times as long, at every upload).
        const int w = image.width(), h = image.height();
        const uint8_t* source = image.pixels().data();
        for (int y = 0; y < h; ++y) {
            const uint8_t* from = source + static_cast<size_t>(w) * 4 * y;
            uint8_t* to = pixels + static_cast<size_t>(pitch) * y;
            for (int x = 0; x < w; ++x) {
                uint32_t p;
                std::memcpy(&p, from + 4 * x, 4);
                p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
                std::memcpy(to + 4 * x, &p, 4);
            }
        }
    });
}

SDL_Texture* RenderDevice::WriteTexture(uint64_t id, int width, int height, uint64_t version,
                                        FilterMode filter,
                                        const std::function<void(uint8_t* pixels, int pitch)>& write) {
    if (width <= 0 || height <= 0) return nullptr;
    DeviceTexture& entry = impl_->textures[id];
    if (!StreamingTexture(entry, width, height)) {
        impl_->textures.erase(id);
        return nullptr;
    }
    if (entry.version != version) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(entry.texture.get(), nullptr, &pixels, &pitch) == 0) {
            write(static_cast<uint8_t*>(pixels), pitch);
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
        if (!NewTexture(entry, width, height, true)) {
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
    if (auto found = impl_->textures.find(id); found != impl_->textures.end()) {
        DeviceTexture& entry = found->second;
        // SDL's software renderer alone zeroes new textures in memory of its own; a few at a time.
        constexpr size_t kMaxSpares = 8;
        if (entry.texture && impl_->software && impl_->spares.size() < kMaxSpares)
            impl_->spares.push_back(
                {std::move(entry.texture), entry.width, entry.height, entry.target, impl_->frameNumber});
        impl_->textures.erase(found);
    }
    // Stretched copies of a picture that is gone can never be drawn again (ids are never reused): a
    // scene's backgrounds go with the scene, not some frames into the next one. They are let go after
    // the loop, since each one's own texture forgets itself here again.
    std::erase_if(impl_->rowColours, [&](const auto& e) { return std::get<0>(e.first) == id; });
    std::vector<std::shared_ptr<RenderTexture>> gone;
    std::erase_if(impl_->prescaled, [&](auto& e) {
        if (std::get<0>(e.first) != id) return false;
        gone.push_back(std::move(e.second.texture));
        return true;
    });
}

void RenderDevice::HandleDeviceReset() {
    // What the frame recorded may name textures that are gone; start the frame afresh.
    impl_->frame.Reset();
    impl_->last.Reset();
    impl_->overlayAt.reset();
    impl_->lastOverlayAt.reset();
    impl_->underOverlay.reset();
    impl_->underOverlayKept = false;
    impl_->executed = 0;
    impl_->immediate = false;
    impl_->redrawAll = true;
    impl_->textures.clear();
    impl_->coverTexture.reset();
    impl_->coverSize = {};
    impl_->spares.clear();
    // The target's texture went with them; draw to the screen until a target is set again.
    impl_->target.reset();
    impl_->clips.clear();
    SDL_SetRenderTarget(impl_->renderer.get(), nullptr);
    ApplySdlClip(nullptr);
}

size_t RenderDevice::DeviceTextureCount() const {
    return impl_->textures.size();
}

Image RenderDevice::ReadTexturePixels(const RenderTexture& texture) {
    BeginRecording();
    DrawRecordedNow();
    SDL_Texture* sdlTexture = texture.Prepare(*this);
    if (!sdlTexture) return {};
    SDL_Renderer* r = impl_->renderer.get();
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, sdlTexture);
    Image image(texture.width(), texture.height());
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(),
                                   texture.width() * 4) == 0;
    SDL_SetRenderTarget(r, previous);
    Rect clip = impl_->sdlClip;
    ApplySdlClip(impl_->sdlClipped ? &clip : nullptr);
    if (!ok) {
        Log::Error(std::string("Reading a render texture failed: ") + SDL_GetError());
        return {};
    }
    return image;
}

}  // namespace eng
