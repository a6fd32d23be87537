#pragma once
// Counts what the win popup reports: game time spent in the level until it is complete, misses
// ("DiffMiss") and hints used ("ShowHint"). A resumed level carries on from its stored counts.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/FoundProgress.h"

class LevelStats : public eng::Component {
  public:
    ENG_COMPONENT(LevelStats)

    static inline eng::Ref<LevelStats> _current;
    // The counter of the open level scene, or null.
    static LevelStats* Current();

    double seconds = 0;
    int misses = 0;
    int hints = 0;

    int WholeSeconds() const { return static_cast<int>(seconds); }
    void Restore(const FoundRecord& record);
    // "1:07"; an hour or more reads "1:02:07".
    static std::string FormatTime(int seconds);

    void OnMiss(const std::string&) { ++misses; }
    void OnHint(const std::string&) { ++hints; }

  protected:
    void Awake() override { _current = this; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
