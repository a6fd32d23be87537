#pragma once
// Draws the world: every active camera of the loaded scenes, lowest depth first, each showing the
// active sprite renderers on the layers it sees, back to front.
#include <vector>

namespace eng {

class Camera;
class RenderDevice;
class SpriteRenderer;

class WorldRenderer {
  public:
    static void RenderAllCameras(RenderDevice& device);
    // One camera over the given renderers (any order; sorted here). Leaves the device drawing to the screen.
    static void RenderCamera(RenderDevice& device, const Camera& camera,
                             const std::vector<SpriteRenderer*>& renderers);
    // Runs RenderAllCameras in the engine's render stage, before the UI; returns the hook's handle. Once
    // per process: the first camera to wake installs it, further calls return the same handle.
    static int InstallInRenderStage();
};

}  // namespace eng
