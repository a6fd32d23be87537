/*
 * Adds two script commands that tap a picture panel, one at a given position and one at a numbered
 * difference. A parser checks the arguments and returns a step, whose Tick then plays the tap over
 * several frames. Positions on a panel run from -1 to 1 on both axes, with (-1, -1) at the bottom
 * left. DifferencePanelPosition turns a marker into such a position and PanelToScreen turns the
 * position into a screen pixel. The two public lookups return empty on failure and put the reason
 * in `why`.
 */
#include "game/tools/PlayCommands.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/AutomationCommands.h"
#include "engine/platform/ScreenPoint.h"
#include "engine/platform/SyntheticInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/play/DiffCamera.h"
#include "game/play/DiffPanel.h"
#include "game/play/Difference.h"
#include "game/play/LevelManager.h"

namespace {

using eng::StepResult;
using eng::Vec2;

// Camera 1 is the left side and every other id counts as right. The first match wins; without one
// the result is null, which the callers report.
DiffPanel* FindPanel(bool left) {
    for (DiffPanel* p : eng::FindObjectsOfType<DiffPanel>())
        if ((p->cameraId == 1) == left) return p;
    return nullptr;
}

// The screen pixel of a click position over a panel.
std::optional<Vec2> PanelToScreen(DiffPanel& panel, Vec2 pos) {
    eng::RectTransform* rt = panel.rt.get();
    if (!rt) return std::nullopt;
    // The corners are read right after this, so a layout change still pending in this frame has to
    // be applied first.
    eng::Canvas::UpdateAllLayouts();
    auto c = rt->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    // Moves the range -1..1 to 0..1: the position (0.5, -1) becomes (0.75, 0), three quarters
    // along the bottom edge. Walking along the rectangle's own edges keeps this right for a turned
    // panel too.
    Vec2 u = (pos + Vec2{1, 1}) * 0.5f;
    return c[0] + (c[3] - c[0]) * u.x + (c[1] - c[0]) * u.y;
}

// One finger down at a point, up in the next frame, and two frames more so that what the tap caused
// has happened before the next command: the click is resolved in the release frame's late tick, and
// what that sets off (a block of the panels, a popup's first frame) in the frame after.
class PanelTapStep : public eng::AutomationStep {
  public:
    PanelTapStep(std::string command, bool left) : command_(std::move(command)), left_(left) {}

    // Each call handles one stage, so a successful tap takes four calls: down, up, one wait and
    // done. A failure in the first stage ends the step before a finger is down.
    StepResult Tick() override {
        switch (stage_) {
            case 0: {
                std::string why;
                std::optional<Vec2> pos = Where(why);
                if (!pos) return StepResult::Fail(command_ + ": " + why);
                DiffPanel* panel = FindPanel(left_);
                if (!panel) return StepResult::Fail(command_ + ": no " + Side() + " panel in the open scene");
                std::optional<Vec2> screen = PanelToScreen(*panel, *pos);
                if (!screen)
                    return StepResult::Fail(command_ + ": the " + Side() + " panel has no rectangle");
                // Kept in a member so that the release lands on the same point as the press, even
                // if the panel has moved in between; a shifted release could count as a drag.
                at_ = eng::ScreenToNormalized(*screen, {eng::Screen::width(), eng::Screen::height()});
                if (!eng::SyntheticInput::PushFinger(0, eng::PointerPhase::Down, at_))
                    return StepResult::Fail(command_ + ": the touch could not be queued");
                stage_ = 1;
                return StepResult::Running();
            }
            case 1:
                eng::SyntheticInput::PushFinger(0, eng::PointerPhase::Up, at_);
                stage_ = 2;
                return StepResult::Running();
            case 2:
                stage_ = 3;
                return StepResult::Running();
            default:
                return StepResult::Done();
        }
    }

  protected:
    // The click position to tap, found when the step starts (the level may have changed since the
    // script was read); empty with a reason when there is none.
    virtual std::optional<Vec2> Where(std::string& why) = 0;
    std::string Side() const { return left_ ? "left" : "right"; }

    std::string command_;
    bool left_;

  private:
    int stage_ = 0;
    Vec2 at_;
};

class TapPanelStep : public PanelTapStep {
  public:
    TapPanelStep(Vec2 pos, bool left) : PanelTapStep("tap-panel", left), pos_(pos) {}

  protected:
    std::optional<Vec2> Where(std::string&) override { return pos_; }

  private:
    Vec2 pos_;
};

class TapDiffStep : public PanelTapStep {
  public:
    TapDiffStep(int n, bool left) : PanelTapStep("tap-diff", left), n_(n) {}

  protected:
    // The lookup runs with the tap and not in the parser, so it uses the zoom and pan of that
    // moment.
    std::optional<Vec2> Where(std::string& why) override { return DifferencePanelPosition(n_, left_, why); }

  private:
    int n_;
};

// The side is optional: if it is missing, `left` keeps the caller's default and the result is
// still true. For "tap-diff 3" there is one argument and index 1 is past it, so the tap goes to
// the left panel.
bool ReadSide(const eng::ScriptLine& line, size_t index, bool& left, std::string& error) {
    if (line.args.size() <= index) return true;
    const std::string& side = line.args[index];
    if (side != "left" && side != "right") {
        error = line.command + ": the side must be left or right, got '" + side + "'";
        return false;
    }
    left = side == "left";
    return true;
}

std::unique_ptr<eng::AutomationStep> ParseTapDiff(const eng::ScriptLine& line, std::string& error) {
    int n = 0;
    bool left = true;
    // The count is checked first, so the reads after it find their arguments, and the chain stops
    // at the first failure, whose message is the one reported.
    if (!eng::script_args::CountBetween(line, 1, 2, "tap-diff N [left|right]", error) ||
        !eng::script_args::Count(line, 0, "N", n, error) || !ReadSide(line, 1, left, error))
        return nullptr;
    if (n < 1) {
        error = "tap-diff: N counts from 1, got " + line.args[0];
        return nullptr;
    }
    return std::make_unique<TapDiffStep>(n, left);
}

std::unique_ptr<eng::AutomationStep> ParseTapPanel(const eng::ScriptLine& line, std::string& error) {
    Vec2 pos;
    bool left = true;
    if (!eng::script_args::CountBetween(line, 2, 3, "tap-panel X Y [left|right]", error) ||
        !eng::script_args::Number(line, 0, "X", pos.x, error) ||
        !eng::script_args::Number(line, 1, "Y", pos.y, error) || !ReadSide(line, 2, left, error))
        return nullptr;
    // The limits themselves are allowed, as -1 and 1 are the panel's edges.
    if (std::fabs(pos.x) > 1 || std::fabs(pos.y) > 1) {
        error = "tap-panel: X and Y must lie in -1..1";
        return nullptr;
    }
    return std::make_unique<TapPanelStep>(pos, left);
}

}  // namespace

void RegisterPlayCommands() {
    eng::AutomationCommands::Register("tap-diff", ParseTapDiff);
    eng::AutomationCommands::Register("tap-panel", ParseTapPanel);
}

// Goes from the number to the pair, to the marker on the chosen side and to that side's camera,
// and stops with a reason at the first link that is missing.
std::optional<Vec2> DifferencePanelPosition(int n, bool left, std::string& why) {
    std::string diff = "difference " + std::to_string(n), side = left ? "left" : "right";
    LevelManager* manager = LevelManager::CurrentLevelManager();
    if (!manager) {
        why = diff + ": no level scene is open";
        return std::nullopt;
    }
    // Pairs are found by an ID made from the number, 3 giving "DIFF-3". An unknown ID and a pair
    // without a marker on this side end in the same message, which tells how many differences
    // there are.
    const DifferencePair* pair = manager->FindPair("DIFF-" + std::to_string(n));
    Difference* marker = pair ? (left ? pair->LeftDiff : pair->RightDiff).get() : nullptr;
    if (!marker) {
        why = diff + ": the level has " + std::to_string(manager->AllDifferences().size()) + " differences";
        return std::nullopt;
    }
    DiffCamera* camera = manager->diffCamera.get();
    eng::Camera* view = camera ? (left ? camera->cam : camera->otherCam).get() : nullptr;
    eng::Transform* viewParent = view ? view->transform().parent() : nullptr;
    // The parent is needed because the marker is converted into its space, the one in which the
    // camera's local position is measured. The size must be positive as it is the divisor below.
    if (!view || !viewParent || view->orthographicSize <= 0) {
        why = diff + ": the " + side + " side has no camera";
        return std::nullopt;
    }
    // Where the marker's centre sits in the view of that side's camera, at its current zoom and pan.
    Vec2 spot = viewParent->InverseTransformPoint(marker->transform().position().xy());
    // The orthographic size is half the view's height and divides both axes, which treats the view
    // as square. With the marker at (3, 1), the camera at (1, 0) and a size of 4, the result is
    // (0.5, 0.25).
    Vec2 pos = (spot - view->transform().localPosition.xy()) / view->orthographicSize;
    // Written so that a non-finite place (NaN compares false) counts as out of view, never as a hit.
    if (!(std::fabs(pos.x) <= 1 && std::fabs(pos.y) <= 1)) {
        why = diff + " is not in view on the " + side + " panel";
        return std::nullopt;
    }
    return pos;
}

// Gives other callers the mapping that the tap step uses, without tapping. `why` is written only
// when the result is empty.
std::optional<Vec2> PanelScreenPoint(Vec2 pos, bool left, std::string& why) {
    std::string side = left ? "left" : "right";
    DiffPanel* panel = FindPanel(left);
    if (!panel) {
        why = "no " + side + " panel in the open scene";
        return std::nullopt;
    }
    std::optional<Vec2> screen = PanelToScreen(*panel, pos);
    if (!screen) why = "the " + side + " panel has no rectangle";
    return screen;
}
