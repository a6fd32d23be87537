#pragma once
// The developer's screenshot key: every release of C saves the frame as `language`-`prefix`N.png
// (en-Screenshot-1.png, 2, 3 ... by default) in `folder`, the working folder unless set. One instance
// lives for the whole run in the persistent scene; a copy a later scene brings removes itself, and the
// count goes on from the first. The count starts again at every start of the game.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CaptureScreenshot : public eng::Component {
  public:
    ENG_COMPONENT(CaptureScreenshot)

    std::string prefix = "Screenshot-";
    // The capture is the screen's own resolution: a larger multiplier is recorded but not applied.
    int superSize = 1;
    std::string language = "en";
    int count = 1;
    std::string folder;
    static inline eng::Ref<CaptureScreenshot> instance;

    // The file name of the next screenshot.
    std::string NextFileName() const;

  protected:
    void Awake() override;
    void LateUpdate() override;
};
