#pragma once
// Screenshots of the final frame. A request is served during the frame's presentation, after everything
// is drawn and before the frame is shown (a window's back buffer is undefined after it is presented).
#include <functional>
#include <string>

namespace eng {

class ScreenCapture {
  public:
    // ok is false when the frame could not be read or the file not written; error then says why.
    using Done = std::function<void(bool ok, const std::string& error)>;
    static void Request(std::string path, Done done);
    // Writes every pending request from the current render target; the platform calls it.
    static void ServePending();
    static bool HasPending();
};

}  // namespace eng
