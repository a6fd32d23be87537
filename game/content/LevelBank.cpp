/*
 * Keeps the packs and levels findable by id while their files are read step by step, and holds the
 * player's position and progress among them. Awake indexes what is already read, reads the current
 * pack and its successor, then loads the progress. Reading a pending pack calls back into
 * PackFileRead, which indexes its levels and counts down the unread files; at zero the stored
 * unfinished levels are checked against the index. Lookups of an unknown level id force the
 * remaining reads first.
 */
#include "game/content/LevelBank.h"

#include <algorithm>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/content/ResumeStore.h"
#include "game/content/SaveProblemNotice.h"

// Searches the scene when no live bank is cached, so it also works before the bank's own Awake has
// run.
LevelBank* LevelBank::Instance() {
    if (LevelBank* live = _instance.get()) return live;
    _instance = eng::FindObjectOfType<LevelBank>();
    return _instance.get();
}

void LevelBank::Awake() {
    LevelBank* live = _instance.get();
    // A second bank leaves before it touches the index or the progress, so the first keeps its
    // state.
    if (live && live != this) {
        eng::Destroy(gameObject());
        return;
    }
    _instance = this;
    eng::DontDestroyOnLoad(gameObject());
    gameObject().AddComponent<SaveProblemNotice>();
    SetGameFrameRate(kFrameRate);
    IndexContent();
    ResumeStore::CheckStoredPieces();
    // Which stored entries name no level is known once every pack is read: now, or when the last one is.
    if (unreadPackFiles_ == 0) CheckStoredFoundLevels();
    // Must follow the zero test above: if this reads the last waiting file, PackFileRead runs the
    // check itself, and testing afterwards would run it twice.
    ReadCurrentAndNext();
    LoadPackData();
    LoadLevelData();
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
    // A set, so that a pack object listed twice counts once in unreadPackFiles_.
    std::set<const QVRPack*> unread;
    // The callbacks hold a Ref and not `this`, because the packs are shared and may outlive the
    // bank.
    eng::Ref<LevelBank> self(this);
    for (const auto& pack : packList) {
        if (!pack) continue;
        indexedPacks[pack->packID] = pack;
        if (pack->FileRead()) {
            if (pack->Usable()) IndexPackLevels(*pack);
            continue;
        }
        pack->onFileRead = [self](const QVRPack& p) {
            if (LevelBank* bank = self.get()) bank->PackFileRead(p);
        };
        unread.insert(pack.get());
    }
    unreadPackFiles_ = unread.size();
    // Entered after the packs and by plain assignment, so a tutorial level replaces a pack's entry
    // with the same id.
    for (const auto& level : tutorialList)
        if (level) indexedLevels[level->levelID] = {kTutorialPackID, level};
}

void LevelBank::IndexPackLevels(const QVRPack& pack) {
    for (const auto& level : pack.levels) {
        if (!level) continue;
        // The result does not depend on reading order. If packs at positions 0 and 1 share an id,
        // reading 1 first keeps its entry when 0 arrives (1 > 0), and reading 0 first lets 1
        // replace it. A pack no longer listed has position -1 and gives way.
        auto [entry, fresh] = indexedLevels.try_emplace(level->levelID, QVRLevelPlus{pack.packID, level});
        if (fresh) continue;
        // Whichever file was read first, the tutorial's claim wins, then the later pack's.
        if (entry->second.packID == kTutorialPackID ||
            PositionOf(entry->second.packID) > PositionOf(pack.packID))
            continue;
        entry->second = {pack.packID, level};
    }
}

ptrdiff_t LevelBank::PositionOf(const std::string& packID) const {
    for (size_t i = 0; i < packList.size(); ++i)
        if (packList[i] && packList[i]->packID == packID) return static_cast<ptrdiff_t>(i);
    return -1;
}

// May run while ReadEveryPackFile walks packList, so a failed pack is only flagged here; erasing
// it would invalidate that loop. Levels are indexed before the countdown, so the final check sees
// the last pack's too. Failed files count down as well.
void LevelBank::PackFileRead(const QVRPack& pack) {
    if (pack.Usable())
        IndexPackLevels(pack);
    else
        dropsPending_ = true;
    if (unreadPackFiles_ > 0 && --unreadPackFiles_ == 0) CheckStoredFoundLevels();
}

// Const, yet it fills the index through the packs' callbacks. False means nothing was left to
// read, so a second lookup would be pointless.
bool LevelBank::ReadEveryPackFile() const {
    if (unreadPackFiles_ == 0) return false;
    for (const auto& pack : packList)
        if (pack) pack->ReadFile();
    return true;
}

void LevelBank::ReadCurrentAndNext() {
    // Clears null entries as well, which the loop below would dereference.
    DropUnusablePacks();
    const size_t at = static_cast<size_t>(_currentPackIndex);
    // On failure `i` stays, because the drop moves the following pack into its place: with A, B, C
    // and B failing, C is read next at index 1. The loop ends only if a failed ReadFile leaves the
    // pack unusable, so that it is removed.
    for (size_t i = at; i < packList.size() && i <= at + 1;)
        if (packList[i]->ReadFile())
            ++i;
        else
            DropUnusablePacks();
}

void LevelBank::DropUnusablePacks() {
    dropsPending_ = false;
    auto unusable = [](const std::shared_ptr<QVRPack>& p) { return !p || !p->Usable(); };
    if (std::none_of(packList.begin(), packList.end(), unusable)) return;
    const size_t at = static_cast<size_t>(_currentPackIndex);
    // Held by pointer across the erase, since positions shift: with index 3 and the pack at 1
    // dropped, the current pack is found again at 2.
    std::shared_ptr<QVRPack> current = at < packList.size() ? packList[at] : nullptr;
    for (const auto& pack : packList)
        if (pack && !pack->Usable())
            if (auto it = indexedPacks.find(pack->packID); it != indexedPacks.end() && it->second == pack)
                indexedPacks.erase(it);
    packList.erase(std::remove_if(packList.begin(), packList.end(), unusable), packList.end());
    // The current pack is read before it becomes current, so it stays; its position may move up.
    auto still = std::find(packList.begin(), packList.end(), current);
    if (still != packList.end()) {
        _currentPackIndex = static_cast<int32_t>(still - packList.begin());
    } else {
        // Clamps to the last remaining pack, or to 0 when the list is empty. An empty
        // _currentPackID is left alone, as it stands for the first pack.
        _currentPackIndex =
            std::max(0, std::min(_currentPackIndex, static_cast<int32_t>(packList.size()) - 1));
        if (!_currentPackID.empty() && !packList.empty())
            _currentPackID = packList[static_cast<size_t>(_currentPackIndex)]->packID;
    }
}

// Meaningful only once no pack file is waiting, or levels of unread packs would look unknown.
void LevelBank::CheckStoredFoundLevels() {
    ResumeStore::CheckStoredLevels([this](const std::string& id) { return indexedLevels.count(id) > 0; });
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

// The size is cast before the subtraction: an empty list gives 0 < -1, which is false, where
// unsigned arithmetic would wrap to a huge number.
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

// Moves index and id together, since GetCurrentPack goes by the id and the next-pack queries by
// the index. It does not ask whether the pack is unlocked.
void LevelBank::SwitchToNextPack() {
    if (!IsNextPackAvailable()) return;
    _currentPackIndex += 1;
    _currentPackID = packList[static_cast<size_t>(_currentPackIndex)]->packID;
    ReadCurrentAndNext();
}

void LevelBank::UnlockNextPackAndSwitch() {
    // Unlock first: after the switch, "next" would mean the pack one further on.
    UnlockNextPack();
    SwitchToNextPack();
}

bool LevelBank::IsTutorialAvailable() const {
    return std::any_of(tutorialList.begin(), tutorialList.end(),
                       [&](const auto& l) { return l && GetLevelState(l->levelID) != LevelState::solved; });
}

std::shared_ptr<QVRLevel> LevelBank::GetLevelDataByID(const std::string& id) const {
    auto it = indexedLevels.find(id);
    if (it == indexedLevels.end() && ReadEveryPackFile()) it = indexedLevels.find(id);
    if (it == indexedLevels.end()) return nullptr;
    // Tutorial levels carry kTutorialPackID, which normally has no pack in the index, so they are
    // returned directly.
    auto pack = indexedPacks.find(it->second.packID);
    if (pack == indexedPacks.end() || !pack->second) return it->second.level;
    // A level's file is read with its pack's, the first time either is needed; one that failed is gone
    // from its pack.
    pack->second->ReadLevels();
    const auto& levels = pack->second->levels;
    return std::find(levels.begin(), levels.end(), it->second.level) != levels.end() ? it->second.level
                                                                                     : nullptr;
}

// A pack whose file fails answers as the pack the bank does not hold that it is about to become.
eng::Color LevelBank::GetPackColor(const std::string& packID) const {
    auto it = indexedPacks.find(packID);
    if (it == indexedPacks.end() || !it->second || !it->second->ReadFile()) return eng::Color::White();
    return it->second->packColor;
}

std::optional<std::string> LevelBank::GetPackDisplayName(const std::string& packID) const {
    auto it = indexedPacks.find(packID);
    if (it == indexedPacks.end() || !it->second || !it->second->ReadFile()) return std::nullopt;
    return it->second->packName;
}

// Fixed colours mark the special cases: blue for an unknown level, grey for the tutorial, red for
// a level whose pack is not indexed. No ReadFile is needed, because levels enter the index only
// from packs already read.
eng::Color LevelBank::GetLevelColor(const std::string& levelID) const {
    auto level = indexedLevels.find(levelID);
    if (level == indexedLevels.end() && ReadEveryPackFile()) level = indexedLevels.find(levelID);
    if (level == indexedLevels.end()) return {0, 0, 1, 1};
    if (level->second.packID == kTutorialPackID) return {0.66f, 0.66f, 0.66f, 1};
    auto pack = indexedPacks.find(level->second.packID);
    if (pack != indexedPacks.end()) return pack->second->packColor;
    return {1, 0, 0, 1};
}

LevelState LevelBank::GetLevelState(const std::string& levelID) const {
    return LevelCompletion.Get(levelID);
}

// Changes memory only; MarkLevelSolved adds the save.
void LevelBank::SetLevelState(const std::string& levelID, LevelState state) {
    LevelCompletion.Set(levelID, state);
}

void LevelBank::MarkLevelSolved(const std::string& levelID) {
    SetLevelState(levelID, LevelState::solved);
    SaveLevelData();
}

// Unlocks and level states in memory stay as they are, so a later save writes them again.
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
