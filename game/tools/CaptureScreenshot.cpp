/*
 * Keeps one capture component for the whole run and asks the engine for a numbered picture on each
 * key release.
 */
#include "game/tools/CaptureScreenshot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/ScreenCapture.h"

std::string CaptureScreenshot::NextFileName() const {
    return language + "-" + prefix + std::to_string(count) + ".png";
}

void CaptureScreenshot::Awake() {
    // A later copy goes with its whole game object and returns before it can replace the instance.
    if (CaptureScreenshot* live = instance.get(); live && live != this) {
        eng::Destroy(gameObject());
        return;
    }
    eng::DontDestroyOnLoad(gameObject());
    instance = this;
}

void CaptureScreenshot::LateUpdate() {
    if (!(instance == this) || !eng::Input::GetKeyUp(eng::Key::C)) return;
    const std::string name = NextFileName();
    const std::string path = folder.empty() ? name : folder + "/" + name;
    // The path is captured by value, since the callback may run after this function has returned.
    eng::ScreenCapture::Request(path, [path](bool ok, const std::string& error) {
        if (ok)
            eng::Log::Info("Screenshot " + path);
        else
            eng::Log::Warning("Warning! Screenshot " + path + " not written: " + error);
    });
    // Counts requests, so a failed write leaves its number unused.
    ++count;
}
