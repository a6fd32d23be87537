#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/BuiltinCommands.h"
#include "engine/platform/ScreenPoint.h"
#include "engine/platform/SyntheticInput.h"
#include "engine/platform/UiLocator.h"

namespace eng {
namespace {

// One automation finger moving in a straight line, in normalised coordinates from the top-left.
struct FingerTrack {
    int finger = 0;
    Vec2 from, to;
};

// Fingers go down together in the first frame, move over `seconds` of game time (one motion per frame),
// are lifted in the frame after they arrive, and the step ends one frame later so that whatever the
// release caused has happened before the next command.
class GestureStep : public AutomationStep {
  public:
    GestureStep(std::vector<FingerTrack> tracks, float seconds)
        : tracks_(std::move(tracks)), seconds_(seconds) {}

    StepResult Tick() override {
        switch (stage_) {
            case Stage::Press:
                for (const auto& t : tracks_)
                    if (!SyntheticInput::PushFinger(t.finger, PointerPhase::Down, t.from))
                        return StepResult::Fail("the touch could not be queued");
                stage_ = seconds_ > 0 ? Stage::Move : Stage::Release;
                return StepResult::Running();
            case Stage::Move: {
                elapsed_ += Time::deltaTime();
                float t = elapsed_ >= seconds_ - 1e-4f ? 1.f : elapsed_ / seconds_;
                for (const auto& track : tracks_) {
                    Vec2 before = Lerp(track.from, track.to, last_);
                    Vec2 now = Lerp(track.from, track.to, t);
                    SyntheticInput::PushFinger(track.finger, PointerPhase::Move, now, now - before);
                }
                last_ = t;
                if (t >= 1.f) stage_ = Stage::Release;
                return StepResult::Running();
            }
            case Stage::Release:
                for (const auto& t : tracks_) SyntheticInput::PushFinger(t.finger, PointerPhase::Up, t.to);
                stage_ = Stage::Settle;
                return StepResult::Running();
            case Stage::Settle:
                break;
        }
        return StepResult::Done();
    }

  private:
    enum class Stage { Press, Move, Release, Settle };
    std::vector<FingerTrack> tracks_;
    float seconds_;
    float elapsed_ = 0, last_ = 0;
    Stage stage_ = Stage::Press;
};

// Finds its object when it starts, not when the script is read: the object may appear during the run.
// An absolute path ("/Canvas/Button") names one object; a bare name must name exactly one active UI
// object in the loaded scenes.
class TapObjectStep : public AutomationStep {
  public:
    explicit TapObjectStep(std::string path) : path_(std::move(path)) {}
    StepResult Tick() override {
        if (!tap_) {
            std::string why;
            std::optional<Vec2> centre = path_.starts_with('/') ? UiObjectScreenCentre(path_, why)
                                                                : NamedUiObjectScreenCentre(path_, why);
            if (!centre) return StepResult::Fail("tap-object: " + why);
            Vec2 n = ScreenToNormalized(*centre, {Screen::width(), Screen::height()});
            tap_ = std::make_unique<GestureStep>(std::vector<FingerTrack>{{0, n, n}}, 0.f);
        }
        return tap_->Tick();
    }

  private:
    std::string path_;
    std::unique_ptr<GestureStep> tap_;
};

std::unique_ptr<AutomationStep> ParseTap(const ScriptLine& line, std::string& error) {
    float x = 0, y = 0;
    if (!script_args::CountBetween(line, 2, 2, "tap X Y", error) ||
        !script_args::Coordinate(line, 0, "X", x, error) || !script_args::Coordinate(line, 1, "Y", y, error))
        return nullptr;
    return std::make_unique<GestureStep>(std::vector<FingerTrack>{{0, {x, y}, {x, y}}}, 0.f);
}

std::unique_ptr<AutomationStep> ParseTapObject(const ScriptLine& line, std::string& error) {
    const bool path = !line.rest.empty() && line.rest[0] == '/';
    if (line.rest.empty() || (!path && line.rest.find_first_of("/ \t") != std::string::npos)) {
        error =
            "tap-object: expected an absolute scene path such as /Canvas/Button or an object name such "
            "as AcceptButton, got '" +
            line.rest + "'";
        return nullptr;
    }
    return std::make_unique<TapObjectStep>(line.rest);
}

std::unique_ptr<AutomationStep> ParseDrag(const ScriptLine& line, std::string& error) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, s = 0;
    if (!script_args::CountBetween(line, 5, 5, "drag X1 Y1 X2 Y2 SECONDS", error) ||
        !script_args::Coordinate(line, 0, "X1", x1, error) ||
        !script_args::Coordinate(line, 1, "Y1", y1, error) ||
        !script_args::Coordinate(line, 2, "X2", x2, error) ||
        !script_args::Coordinate(line, 3, "Y2", y2, error) ||
        !script_args::NonNegative(line, 4, "SECONDS", s, error))
        return nullptr;
    return std::make_unique<GestureStep>(std::vector<FingerTrack>{{0, {x1, y1}, {x2, y2}}}, s);
}

// Two fingers side by side about the centre; distances are in normalised screen widths.
std::unique_ptr<AutomationStep> ParsePinch(const ScriptLine& line, std::string& error) {
    float cx = 0, cy = 0, d1 = 0, d2 = 0, s = 0;
    if (!script_args::CountBetween(line, 5, 5, "pinch CX CY D1 D2 SECONDS", error) ||
        !script_args::Coordinate(line, 0, "CX", cx, error) ||
        !script_args::Coordinate(line, 1, "CY", cy, error) ||
        !script_args::NonNegative(line, 2, "D1", d1, error) ||
        !script_args::NonNegative(line, 3, "D2", d2, error) ||
        !script_args::NonNegative(line, 4, "SECONDS", s, error))
        return nullptr;
    return std::make_unique<GestureStep>(std::vector<FingerTrack>{{0, {cx - d1 / 2, cy}, {cx - d2 / 2, cy}},
                                                                  {1, {cx + d1 / 2, cy}, {cx + d2 / 2, cy}}},
                                         s);
}

}  // namespace

CommandList PointerCommands() {
    return {{"tap", ParseTap}, {"tap-object", ParseTapObject}, {"drag", ParseDrag}, {"pinch", ParsePinch}};
}

}  // namespace eng
