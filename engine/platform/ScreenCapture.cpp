/*
 * Collects screenshot requests in one shared queue and serves them as a batch: the frame is read
 * back a single time, saved as a PNG under each requested path, and each request's callback is
 * told the outcome.
 */
#include "engine/platform/ScreenCapture.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/gfx/RenderDevice.h"

namespace eng {
namespace {

struct Pending {
    std::string path;
    ScreenCapture::Done done;
};

std::vector<Pending>& Queue() {
    return EngineState<std::vector<Pending>>();
}

}  // namespace

void ScreenCapture::Request(std::string path, Done done) {
    Queue().push_back({std::move(path), std::move(done)});
}

bool ScreenCapture::HasPending() {
    return !Queue().empty();
}

void ScreenCapture::ServePending() {
    if (Queue().empty()) return;
    // The batch leaves the queue before any callback runs, so a callback may request another
    // capture: it waits for the next call and cannot disturb this loop.
    auto pending = std::move(Queue());
    Queue().clear();
    RenderDevice* device = RenderDevice::Current();
    Image frame;
    if (device) frame = device->ReadPixels();
    for (auto& p : pending) {
        std::string error;
        if (!device) {
            error = "there is no screen to capture";
        } else if (frame.empty()) {
            error = "the frame could not be read";
        } else {
            std::filesystem::path file(p.path);
            std::error_code ec;
            // With ec a failed folder creation does not throw; the save below then reports the
            // failure.
            if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
            if (!frame.SavePng(p.path)) error = "cannot write " + p.path;
        }
        if (p.done) p.done(error.empty(), error);
    }
}

}  // namespace eng
