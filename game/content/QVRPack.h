#pragma once
// One authored pack: its id, display name (rich text), colour and its levels in play order.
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
    std::vector<std::shared_ptr<QVRLevel>> levels;

    int Count() const { return static_cast<int>(levels.size()); }
};
