#include "game/content/LevelBank.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/content/ResumeStore.h"
#include "game/content/SaveProblemNotice.h"

LevelBank* LevelBank::Instance() {
    if (LevelBank* live = _instance.get()) return live;
    _instance = eng::FindObjectOfType<LevelBank>();
    return _instance.get();
}

void LevelBank::Awake() {
    LevelBank* live = _instance.get();
    if (live && live != this) {
        eng::Destroy(gameObject());
        return;
    }
    _instance = this;
    eng::DontDestroyOnLoad(gameObject());
    gameObject().AddComponent<SaveProblemNotice>();
    SetGameFrameRate(kFrameRate);
    IndexContent();
    LoadPackData();
    LoadLevelData();
    ResumeStore::CheckStoredLevels([this](const std::string& id) { return indexedLevels.count(id) > 0; });
    if (packList.empty()) {
        eng::Log::Error(
            "Error: the level bank has no packs: content/catalog.json must list at least one pack");
        return;
    }
    // The first pack is always open; this is stored only with the next unlock.
    const std::string& first = packList.front()->packID;
    PackUnlocks.Add(first);
}

void LevelBank::IndexContent() {
    for (const auto& pack : packList) {
        if (!pack) continue;
        indexedPacks[pack->packID] = pack;
        for (const auto& level : pack->levels)
            if (level) indexedLevels[level->levelID] = {pack->packID, level};
    }
    for (const auto& level : tutorialList)
        if (level) indexedLevels[level->levelID] = {kTutorialPackID, level};
}

std::shared_ptr<QVRPack> LevelBank::GetCurrentPack() const {
    std::shared_ptr<QVRPack> pack;
    if (_currentPackID.empty()) {
        if (!packList.empty()) pack = packList.front();
    } else if (auto it = indexedPacks.find(_currentPackID); it != indexedPacks.end()) {
        pack = it->second;
    }
    // Whoever asks for the current pack shows it or plays in it: its level files are needed now.
    if (pack) pack->ReadLevels();
    return pack;
}

bool LevelBank::IsNextPackAvailable() const {
    return _currentPackIndex < static_cast<int32_t>(packList.size()) - 1;
}

bool LevelBank::IsNextPackUnlocked() const {
    if (!IsNextPackAvailable()) return false;
    const std::string& next = packList[static_cast<size_t>(_currentPackIndex) + 1]->packID;
    return PackUnlocks.Contains(next);
}

void LevelBank::UnlockNextPack() {
    if (!IsNextPackAvailable()) return;
    const std::string& next = packList[static_cast<size_t>(_currentPackIndex) + 1]->packID;
    PackUnlocks.Add(next);
    SavePackData();
}

void LevelBank::SwitchToNextPack() {
    if (!IsNextPackAvailable()) return;
    _currentPackIndex += 1;
    _currentPackID = packList[static_cast<size_t>(_currentPackIndex)]->packID;
}

void LevelBank::UnlockNextPackAndSwitch() {
    UnlockNextPack();
    SwitchToNextPack();
}

bool LevelBank::IsTutorialAvailable() const {
    return std::any_of(tutorialList.begin(), tutorialList.end(),
                       [&](const auto& l) { return l && GetLevelState(l->levelID) != LevelState::solved; });
}

std::shared_ptr<QVRLevel> LevelBank::GetLevelDataByID(const std::string& id) const {
    auto it = indexedLevels.find(id);
    if (it == indexedLevels.end()) return nullptr;
    auto pack = indexedPacks.find(it->second.packID);
    if (pack == indexedPacks.end() || !pack->second) return it->second.level;
    // A level's file is read with its pack's, the first time either is needed; one that failed is gone
    // from its pack.
    pack->second->ReadLevels();
    const auto& levels = pack->second->levels;
    return std::find(levels.begin(), levels.end(), it->second.level) != levels.end() ? it->second.level
                                                                                     : nullptr;
}

eng::Color LevelBank::GetPackColor(const std::string& packID) const {
    auto it = indexedPacks.find(packID);
    return it == indexedPacks.end() ? eng::Color::White() : it->second->packColor;
}

std::optional<std::string> LevelBank::GetPackDisplayName(const std::string& packID) const {
    auto it = indexedPacks.find(packID);
    if (it == indexedPacks.end()) return std::nullopt;
    return it->second->packName;
}

eng::Color LevelBank::GetLevelColor(const std::string& levelID) const {
    auto level = indexedLevels.find(levelID);
    if (level == indexedLevels.end()) return {0, 0, 1, 1};
    if (level->second.packID == kTutorialPackID) return {0.66f, 0.66f, 0.66f, 1};
    auto pack = indexedPacks.find(level->second.packID);
    if (pack != indexedPacks.end()) return pack->second->packColor;
    return {1, 0, 0, 1};
}

LevelState LevelBank::GetLevelState(const std::string& levelID) const {
    return LevelCompletion.Get(levelID);
}

void LevelBank::SetLevelState(const std::string& levelID, LevelState state) {
    LevelCompletion.Set(levelID, state);
}

void LevelBank::MarkLevelSolved(const std::string& levelID) {
    SetLevelState(levelID, LevelState::solved);
    SaveLevelData();
}

void LevelBank::ClearPreferenceStore() {
    eng::Prefs::DeleteAll();
    eng::Prefs::Save();
}

void LevelBank::SavePackData() {
    ProgressStore::SavePacks(PackUnlocks);
}

void LevelBank::SaveLevelData() {
    ProgressStore::SaveLevels(LevelCompletion);
}

void LevelBank::LoadPackData() {
    ProgressStore::LoadPacks(PackUnlocks);
}

void LevelBank::LoadLevelData() {
    ProgressStore::LoadLevels(LevelCompletion);
}

void LevelBank::SetGameFrameRate(int fps) {
    eng::Application::SetTargetFrameRate(fps);
}
