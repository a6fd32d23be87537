#pragma once
// The one drawing surface of the program: a window with a hardware renderer (software if none), or, when
// headless, the software renderer drawing into an off-screen surface with byte-identical output every run.
// Coordinates are pixels of the current target, origin top-left, y down.
//
// Drawing is recorded, not done at once: Present() compares the frame with the one before and touches
// pixels only where something changed. An unchanged screen is neither drawn nor presented (the window
// keeps showing it); a render texture drawn exactly as last frame keeps its pixels; a draw that a later
// opaque rectangle or clear of the same target covers completely is left out. Reading pixels draws what
// was recorded so far at once, and the rest of that frame is drawn as it comes.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gfx/DrawTypes.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/TextureBase.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class RenderTexture;
struct DrawCommand;
struct DrawSegment;
struct DeviceTexture;
struct PixelRect;

struct RenderDeviceSettings {
    bool headless = false;
    int width = 1920;
    int height = 1080;
    std::string title = "Double Take";
    bool resizable = true;
    bool highDpi = true;
};

// What the last finished frame drew.
struct FrameStats {
    int drawn = 0;              // draws carried out
    int leftOut = 0;            // draws covered by later opaque ones, outside the part redrawn, or invisible
    int targetsKept = 0;        // render textures that kept last frame's pixels
    bool partial = false;       // only part of the screen was drawn again
    int stretched = 0;          // opaque pictures stretched ahead to the size they are shown at
    bool overlayOnly = false;   // the screen under the overlay was copied from last frame's, not drawn
    bool underPatched = false;  // it was copied from last frame's and drawn again only where it changed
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

    // What this frame draws to the screen from here on lies over the rest (a curtain or a popup moving
    // over a still page). While the rest draws exactly as it did the frame before, its pixels are kept
    // aside and copied back, and only what lies over them is drawn again; the screen comes out the same.
    // Only the first call of a frame counts, and only while drawing to the screen.
    void BeginOverlay();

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
    // Draws what changed since the last frame; the screen then holds the whole frame (for captures).
    // False when nothing on the screen changed. Drawing after it is done at once.
    bool FinishFrame();
    // Finishes the frame and shows it; false when nothing on the screen changed (nothing was shown).
    bool Present();
    // The next Present draws and shows everything (a window uncovered or resized, a full redraw measured).
    void Invalidate();
    // Whether the last Present showed a new frame.
    bool presentedLastFrame() const;
    const FrameStats& lastFrameStats() const;

    // After SDL reports a lost device (SDL_RENDER_DEVICE_RESET, e.g. an Android app brought back): drops
    // every device copy, so each texture is uploaded afresh when next drawn.
    void HandleDeviceReset();

    // For the platform layer (events, window id); valid while the device lives.
    SDL_Window* window() const;
    SDL_Renderer* renderer() const;

    // Device copies of textures, used by TextureBase::Prepare.
    SDL_Texture* UploadTexture(uint64_t id, const Image& image, uint64_t version, FilterMode filter);
    // A device copy written in place by `write`: width x height pixels of four bytes B, G, R, A, rows
    // `pitch` bytes apart (no CPU copy of the picture needed).
    SDL_Texture* WriteTexture(uint64_t id, int width, int height, uint64_t version, FilterMode filter,
                              const std::function<void(uint8_t* pixels, int pitch)>& write);
    SDL_Texture* TargetTexture(uint64_t id, int width, int height, FilterMode filter);
    void ForgetTexture(uint64_t id);
    Image ReadTexturePixels(const RenderTexture& texture);
    size_t DeviceTextureCount() const;

  private:
    struct Impl;
    explicit RenderDevice(std::unique_ptr<Impl> impl);
    void ApplyClip();
    void BeginRecording();
    // Draws every command recorded and not yet drawn; the rest of the frame is then drawn as it comes.
    void DrawRecordedNow();
    void Execute(size_t command, bool skip);
    void ExecuteDraw(const TextureBase* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices, BlendMode blend);
    void ApplySdlClip(const Rect* clip);
    bool DrawChanges();
    // Whether the screen's drawing ahead of this frame's overlay is the same as ahead of last frame's.
    bool SameUnderOverlay(const std::vector<uint64_t>& redrawn) const;
    // Where what lies under this frame's overlay differs from what lay under last frame's, in a few parts
    // of the screen; false when it differs nearly everywhere or cannot be told apart.
    bool UnderOverlayChanges(const std::vector<uint64_t>& redrawn, std::vector<PixelRect>* parts) const;
    // The frame drawn over last frame's kept screen: what lies under the overlay only within `parts`, the
    // result kept again, then the overlay.
    void DrawUnderOverlayChanges(const std::vector<DrawSegment>& now, const std::vector<bool>& run,
                                 const std::vector<std::vector<bool>>& hidden, size_t overlayAt,
                                 const std::vector<PixelRect>& parts);
    // The screen as drawn so far, kept aside for the frames to come (with `parts`, only those parts of
    // it, the rest being kept already); false when SDL refuses.
    bool KeepUnderOverlay(const std::vector<PixelRect>* parts = nullptr);
    // Copies the kept screen back within `area`.
    void CopyUnderOverlay(const PixelRect& area);
    bool DrawPrescaled(const DrawCommand& draw);
    // Untextured blended triangles of one colour, on the software renderer, blended in one pass over the
    // pixels SDL would cover; false (nothing drawn) where that would not give SDL's pixels.
    bool FillCovered(std::span<const Vertex> vertices, std::span<const int> indices);
    // A picture of the CPU shown larger or smaller with nearest texels and blended, onto the headless
    // screen: SDL's own stretch-and-blend, done on the screen's pixels without its device copy (a turned
    // card's corners are clear and its photo opaque, so most pixels are a skip or a copy). False (nothing
    // drawn) wherever SDL would take another way: clipped, mirrored, tinted, or copied texel for pixel.
    bool BlendScaledNearest(const TextureBase& texture, std::span<const Vertex> vertices,
                            std::span<const int> indices);
    // The colour of each row of a picture of one colour a row stretched to width x height (the vertices
    // placed at the origin), as the device stretches it; empty when SDL refuses.
    std::vector<uint8_t> StretchedRows(const TextureBase* texture, std::span<const Vertex> vertices,
                                       std::span<const int> indices, int width, int height);
    // Fills `area` of the current target with those rows, within the clip in force.
    void FillRows(const std::vector<uint8_t>& colours, const PixelRect& area);
    // An opaque prescalable picture of one colour a row, filled where it shows; false for other pictures.
    bool DrawFilledRows(const DrawCommand& draw, const PixelRect& area);
    // A picture stretched by the software renderer's rules, through our own stretch and then tinted and
    // copied or blended by SDL as its own stretch would be; false (nothing drawn) where SDL's own path
    // differs (clipped, turned, added or multiplied, a render texture read).
    bool StretchOwn(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                    BlendMode blend, FilterMode filter);
    // Gives the entry a texture of that size and kind: a spare one, or a new one; false when SDL refuses.
    bool NewTexture(DeviceTexture& entry, int width, int height, bool target);
    SDL_Texture* StreamingTexture(DeviceTexture& entry, int width, int height);
    // What SDL draws into for a target (null: the screen, or its cache in a window).
    SDL_Texture* SdlTarget(const RenderTexture* target);

    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
