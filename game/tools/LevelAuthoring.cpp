/*
 * Passes level data between an asset and the current level manager, one function for each
 * direction.
 */
#include "game/tools/LevelAuthoring.h"

#include "engine/core/Log.h"
#include "game/play/LevelManager.h"

void SetSceneFromData(QVRLevel& self, const QVRLevel* lev) {
    const QVRLevel& level = lev ? *lev : self;
    LevelManager* manager = LevelManager::CurrentLevelManager();
    if (!manager) return;
    manager->SetupLevel(&level);
    eng::Log::Info("Setting scene with level ID " + level.levelID);
}

// Only diffs is replaced; the level's other fields, its ID included, keep their values.
void GetDataFromScene(QVRLevel& self, QVRLevel* lev) {
    QVRLevel& level = lev ? *lev : self;
    if (LevelManager* manager = LevelManager::CurrentLevelManager()) level.diffs = manager->GetDifferences();
}
