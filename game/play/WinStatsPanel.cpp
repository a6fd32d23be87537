/*
 * Copies the level's counters into the labels once, in Start; later changes to the counters are
 * not followed. A missing label is skipped, and the result is logged as well.
 */
#include "game/play/WinStatsPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/TextLabel.h"
#include "game/play/CreditLine.h"
#include "game/play/LevelStats.h"

void WinStatsPanel::Start() {
    LevelStats* stats = LevelStats::Current();
    // Without a LevelStats the panel shows zeros. The seconds are read once, so label and log
    // agree.
    int seconds = stats ? stats->WholeSeconds() : 0;
    int misses = stats ? stats->misses : 0;
    int hints = stats ? stats->hints : 0;
    if (eng::TextLabel* t = timeText.get()) t->text = LevelStats::FormatTime(seconds);
    if (eng::TextLabel* t = missesText.get()) t->text = std::to_string(misses);
    if (eng::TextLabel* t = hintsText.get()) t->text = std::to_string(hints);
    if (CreditLine* credit = eng::FindObjectOfType<CreditLine>()) credit->Hide();
    eng::Log::Info("Level won in " + LevelStats::FormatTime(seconds) + " with " + std::to_string(misses) +
                   " misses and " + std::to_string(hints) + " hints");
}
