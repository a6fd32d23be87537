#include "tests/app/MonkeyCommand.h"

#include <map>
#include <random>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/platform/AutomationCommands.h"
#include "engine/platform/ScreenPoint.h"
#include "engine/platform/SyntheticInput.h"
#include "engine/platform/UiLocator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/content/LevelBank.h"
#include "game/play/Difference.h"
#include "game/play/LevelManager.h"
#include "game/play/WinGamePopup.h"
#include "game/tools/PlayCommands.h"

namespace {

using eng::PointerPhase;
using eng::Vec2;

// One event becomes a few frames of finger positions; `frames` holds what to push in each.
struct Touch {
    int finger;
    PointerPhase phase;
    Vec2 at;
};

class MonkeyStep : public eng::AutomationStep {
  public:
    MonkeyStep(int events, unsigned seed) : events_(events), rng_(seed) {}

    eng::StepResult Tick() override {
        if (!plan_.empty()) {
            for (const Touch& t : plan_.front()) eng::SyntheticInput::PushFinger(t.finger, t.phase, t.at);
            plan_.erase(plan_.begin());
            return eng::StepResult::Running();
        }
        if (idle_ > 0) {
            --idle_;
            return eng::StepResult::Running();
        }
        if (done_ >= events_) {
            Report();
            return eng::StepResult::Done();
        }
        ++done_;
        // A long run says how far it got, so that one stopped early still has its figures.
        if (done_ % kProgressEvery == 0 && done_ < events_) Report("Monkey so far: ");
        Watch();
        NextEvent();
        return eng::StepResult::Running();
    }

  private:
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    Vec2 Anywhere() { return {Uniform(0.01f, 0.99f), Uniform(0.01f, 0.99f)}; }

    // The consent question's exit button quits, as the back key there does: a player's way out, which
    // would end the run, not a fault. Taps and drags that would work it wait a frame instead.
    static bool OnTheWayOut(Vec2 at) {
        eng::GameObject* exit = eng::GameObject::Find("/ConsentPopup/Card/ExitButton");
        eng::RectTransform* rect = exit ? exit->GetComponent<eng::RectTransform>() : nullptr;
        return rect && rect->ContainsScreenPoint(
                           eng::NormalizedToScreen(at, {eng::Screen::width(), eng::Screen::height()}));
    }

    void Tap(Vec2 at) {
        if (OnTheWayOut(at)) {
            plan_.push_back({});
            return;
        }
        plan_.push_back({{0, PointerPhase::Down, at}});
        plan_.push_back({{0, PointerPhase::Up, at}});
        plan_.push_back({});
        ++counts_["taps"];
    }

    void Drag(Vec2 from, Vec2 to, int steps) {
        if (OnTheWayOut(from) || OnTheWayOut(to)) {
            plan_.push_back({});
            return;
        }
        plan_.push_back({{0, PointerPhase::Down, from}});
        for (int i = 1; i <= steps; ++i) {
            float k = static_cast<float>(i) / steps;
            plan_.push_back({{0, PointerPhase::Move, from + (to - from) * k}});
        }
        plan_.push_back({{0, PointerPhase::Up, to}});
        ++counts_["drags"];
    }

    void Pinch(Vec2 centre, float d1, float d2, int steps) {
        for (int i = 0; i <= steps + 1; ++i) {
            float d = d1 + (d2 - d1) * std::min(1.f, static_cast<float>(i) / steps) * 0.5f;
            PointerPhase phase = i == 0           ? PointerPhase::Down
                                 : i == steps + 1 ? PointerPhase::Up
                                                  : PointerPhase::Move;
            plan_.push_back({{0, phase, centre - Vec2{d, 0}}, {1, phase, centre + Vec2{d, 0}}});
        }
        ++counts_["pinches"];
    }

    // A button that shows now, in normalised screen coordinates.
    std::optional<Vec2> SomeButton() {
        std::vector<eng::Button*> buttons = eng::FindObjectsOfType<eng::Button>();
        if (buttons.empty()) return std::nullopt;
        eng::Button* b = buttons[static_cast<size_t>(Below(static_cast<int>(buttons.size())))];
        eng::RectTransform* rect = b->gameObject().GetComponent<eng::RectTransform>();
        if (!rect) return std::nullopt;
        Vec2 screen = eng::ScreenCenterOf(*rect);
        Vec2 n = eng::ScreenToNormalized(screen, {eng::Screen::width(), eng::Screen::height()});
        if (!(n.x > 0 && n.x < 1 && n.y > 0 && n.y < 1)) return std::nullopt;
        return n;
    }

    // A difference of the open level still to find, where it shows now.
    std::optional<Vec2> SomeDifference() {
        LevelManager* manager = LevelManager::CurrentLevelManager();
        if (!manager) return std::nullopt;
        int count = static_cast<int>(manager->AllDifferences().size());
        for (int tries = 0; tries < count; ++tries) {
            int n = 1 + Below(count);
            const DifferencePair* pair = manager->FindPair("DIFF-" + std::to_string(n));
            if (!pair || !pair->LeftDiff || pair->LeftDiff->IsFound()) continue;
            std::string why;
            bool left = Below(2) == 0;
            auto pos = DifferencePanelPosition(n, left, why);
            if (!pos) continue;
            auto screen = PanelScreenPoint(*pos, left, why);
            if (!screen) continue;
            return eng::ScreenToNormalized(*screen, {eng::Screen::width(), eng::Screen::height()});
        }
        return std::nullopt;
    }

    // The back key quits in the consent scene and on the intro screen before the level selection was
    // seen: a player's way out, which would end the run, not a fault.
    static bool EscapeKeepsTheGameRunning() {
        eng::Scene* s = eng::SceneManager::ActiveScene();
        int index = s ? s->buildIndex() : 0;
        LevelBank* bank = LevelBank::Instance();
        return index == 2 || (index == 1 && bank && bank->WasIntroSeen());
    }

    // Scene changes cost far more than frames, so buttons get a modest share; taps anywhere still
    // land on level buttons and pages often enough to go everywhere.
    void NextEvent() {
        // On the consent question every stray tap, drag or pinch could reach its exit button (it quits, a
        // player's way out): there the monkey only answers, flipping the switch now and then.
        if (eng::Scene* s = eng::SceneManager::ActiveScene(); s && s->buildIndex() == 0) {
            const char* target = Below(4) == 0 ? "PersonalizedAdsToggle" : "AcceptButton";
            std::string why;
            if (auto at = eng::NamedUiObjectScreenCentre(target, why))
                return Tap(eng::ScreenToNormalized(*at, {eng::Screen::width(), eng::Screen::height()}));
            idle_ = 1;
            return;
        }
        int roll = Below(100);
        bool inLevel = LevelManager::CurrentLevelManager() != nullptr;
        if (inLevel && roll < 30) {
            if (auto at = SomeDifference()) return Tap(*at);
        }
        if (roll < 42) {
            if (auto at = SomeButton()) return Tap(*at);
        }
        if (roll < 65) return Tap(Anywhere());
        if (roll < 77) return Drag(Anywhere(), Anywhere(), 2 + Below(5));
        if (roll < 86)
            return Pinch({Uniform(0.3f, 0.7f), Uniform(0.3f, 0.7f)}, Uniform(0.02f, 0.2f),
                         Uniform(0.02f, 0.3f), 2 + Below(4));
        if (roll < 90 && EscapeKeepsTheGameRunning()) {
            eng::SyntheticInput::PushKeyPress(eng::Key::Escape);
            ++counts_["escapes"];
            return;
        }
        idle_ = 1 + Below(12);
        ++counts_["waits"];
    }

    // What the run has reached, for the figures.
    void Watch() {
        if (eng::Scene* s = eng::SceneManager::ActiveScene()) {
            if (s->name() != lastScene_) ++scenes_[s->name()];
            lastScene_ = s->name();
        }
        bool popup = !eng::FindObjectsOfType<WinGamePopup>().empty();
        if (popup && !popupUp_) ++wins_;
        popupUp_ = popup;
    }

    void Report(const char* prefix = "Monkey: ") {
        std::ostringstream line;
        line << prefix << done_ << " events (";
        const char* sep = "";
        for (const auto& [what, n] : counts_) {
            line << sep << what << " " << n;
            sep = ", ";
        }
        line << "), scenes";
        for (const auto& [name, n] : scenes_) line << " " << name << " x" << n;
        line << ", wins " << wins_;
        eng::Log::Info(line.str());
    }

    static constexpr int kProgressEvery = 1000;
    int events_;
    int done_ = 0;
    int idle_ = 0;
    std::mt19937 rng_;
    std::vector<std::vector<Touch>> plan_;
    std::map<std::string, int> counts_;
    std::map<std::string, int> scenes_;
    std::string lastScene_;
    bool popupUp_ = false;
    int wins_ = 0;
};

std::unique_ptr<eng::AutomationStep> ParseMonkey(const eng::ScriptLine& line, std::string& error) {
    int events = 0, seed = 1;
    if (!eng::script_args::CountBetween(line, 1, 2, "monkey N [SEED]", error) ||
        !eng::script_args::Count(line, 0, "N", events, error) ||
        (line.args.size() > 1 && !eng::script_args::Count(line, 1, "SEED", seed, error)))
        return nullptr;
    return std::make_unique<MonkeyStep>(events, static_cast<unsigned>(seed));
}

}  // namespace

void RegisterMonkeyCommand() {
    eng::AutomationCommands::Register("monkey", ParseMonkey);
}
