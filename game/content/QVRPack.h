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
    // ids only, and levels whose files fail are still among them. Empty until the pack's file is read.
    std::vector<std::shared_ptr<QVRLevel>> levels;

    // Set by the content loader when the pack's own file waits until the pack is needed: fills in the
    // fields above from the file, or returns false (after one error line naming the file) when the file
    // is no usable pack. Until then the pack is its id only.
    std::function<bool(QVRPack&)> fileReader;
    // Set by the content loader when the level files wait until the pack is needed.
    std::function<void(QVRPack&)> levelReader;
    // Told once, right after the file has been read, usable or not: the level bank indexes the pack's
    // levels then. It may be called while someone walks a list of packs, so it must change no such list.
    std::function<void(QVRPack&)> onFileRead;

    int Count() const { return static_cast<int>(levels.size()); }
    bool FileRead() const { return !fileReader; }
    // False once the file turned out unusable: the pack has no name, colour or levels then, and the level
    // bank drops it.
    bool Usable() const { return usable_; }
    bool LevelsRead() const { return FileRead() && !levelReader; }

    // Reads the pack's file once; whether the pack is usable.
    bool ReadFile() {
        if (fileReader) {
            auto reader = std::move(fileReader);
            fileReader = nullptr;
            usable_ = reader(*this);
            if (auto told = std::move(onFileRead)) {
                onFileRead = nullptr;
                told(*this);
            }
        }
        return usable_;
    }
    // Reads the pack's file and its level files once (their error lines come now) and leaves out the
    // levels that fail.
    void ReadLevels() {
        if (!ReadFile() || !levelReader) return;
        auto reader = std::move(levelReader);
        levelReader = nullptr;
        reader(*this);
    }

  private:
    bool usable_ = true;
};
