/*
 * Keeps the time, miss and hint counters of the level being played. Two events raise the counts
 * while the component is enabled, and Update adds frame time as long as LevelManager has a level
 * that is not complete. LevelManager reads the counters when it stores progress and puts them back
 * through Restore.
 */
#include "game/play/LevelStats.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"
#include "game/play/LevelManager.h"

LevelStats* LevelStats::Current() {
    if (LevelStats* live = _current.get()) return live;
    _current = eng::FindObjectOfType<LevelStats>();
    return _current.get();
}

// Replaces the counters rather than adding to them, so anything counted before the call is lost.
void LevelStats::Restore(const FoundRecord& record) {
    seconds = record.seconds;
    misses = record.misses;
    hints = record.hints;
}

std::string LevelStats::FormatTime(int total) {
    if (total < 0) total = 0;
    auto two = [](int v) {
        std::string digits = std::to_string(v);
        if (v < 10) digits.insert(digits.begin(), '0');
        return digits;
    };
    // Total 3727 gives h = 1, m = 62 % 60 = 2 and s = 7, so "1:02:07"; 67 gives "1:07". The
    // leading unit is not padded, and a negative total reads "0:00".
    int h = total / 3600, m = total / 60 % 60, s = total % 60;
    if (h > 0) return std::to_string(h) + ":" + two(m) + ":" + two(s);
    return std::to_string(m) + ":" + two(s);
}

void LevelStats::OnEnable() {
    ZqEventManager::StartListening(ZqEvents::DiffMiss, this, &LevelStats::OnMiss);
    ZqEventManager::StartListening(ZqEvents::ShowHint, this, &LevelStats::OnHint);
}

void LevelStats::OnDisable() {
    ZqEventManager::StopListening(ZqEvents::DiffMiss, this, &LevelStats::OnMiss);
    ZqEventManager::StopListening(ZqEvents::ShowHint, this, &LevelStats::OnHint);
}

void LevelStats::Update() {
    // The clock runs from the level's first frame to the frame its last difference is found.
    LevelManager* manager = LevelManager::CurrentLevelManager();
    if (!manager || !manager->currentLevel || manager->IsLevelComplete()) return;
    seconds += eng::Time::deltaTime();
}
