#pragma once
// One authored pack: its id, display name (rich text), colour and its levels in play order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/content/QVRLevel.h"

class QVRPack {
  public:
    std::string packID;
    std::string packName;
    eng::Color packColor = eng::Color::White();
    int previewLevelIndex = 0;
    // In play order. Until ReadLevels has run on a pack with a reader, these are the listed levels unread:
    // ids only, and levels whose files fail are still among them.
    std::vector<std::shared_ptr<QVRLevel>> levels;
    // Set by the content loader when the level files wait until the pack is needed.
    std::function<void(QVRPack&)> levelReader;

    int Count() const { return static_cast<int>(levels.size()); }
    bool LevelsRead() const { return !levelReader; }
    // Reads the level files once (their error lines come now) and leaves out the ones that fail.
    void ReadLevels() {
        if (!levelReader) return;
        auto reader = std::move(levelReader);
        levelReader = nullptr;
        reader(*this);
    }
};
