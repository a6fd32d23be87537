#pragma once
// The game-wide registry of packs and levels and the keeper of progress: unlocked packs, level states,
// the current pack and level. One instance lives for the whole run; later copies destroy themselves.
// Progress is written to the preference store, and flushed, whenever it changes; the stored formats
// live in ProgressStore. The scene flow (scene requests, the loading guard and the back key) is in
// LevelBankSceneFlow.cpp.
//
// Packs may come unread (their catalog id only, QVRPack::ReadFile): the bank reads a pack when it is first
// needed, also from the const queries, and its index of levels fills in as packs are read. The current
// pack and the one after it are always read, and every pack before them; so the answers about the next
// pack never change under the player. A pack whose file turns out unusable is dropped from `packList`,
// at once when the bank's paging read it, else in the next frame (a caller may be walking the list); that
// moves no earned unlock or level state: those are kept by id.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "game/content/LevelState.h"
#include "game/content/ProgressStore.h"
#include "game/content/QVRLevelPlus.h"
#include "game/content/QVRPack.h"

class MaskedLoadingTransition;

class LevelBank : public eng::Component {
  public:
    ENG_COMPONENT(LevelBank)

    static constexpr const char* kPacksKey = ProgressStore::kPacksKey;
    static constexpr const char* kLevelsKey = ProgressStore::kLevelsKey;
    static constexpr const char* kTutorialPackID = "TUTORIAL";
    static constexpr int kFrameRate = 30;
    // Delay between a scene request and allowing the new scene to activate.
    static constexpr float kActivationDelay = 0.5f;

    static inline eng::Ref<LevelBank> _instance;
    // The live bank, or null when there is none (no log).
    static LevelBank* Instance();

    // Authored.
    eng::Ref<eng::GameObject> loadingPopupObject;
    std::vector<std::shared_ptr<QVRPack>> packList;
    std::vector<std::shared_ptr<QVRLevel>> tutorialList;

    // Built at creation.
    std::map<std::string, std::shared_ptr<QVRPack>> indexedPacks;
    std::map<std::string, QVRLevelPlus> indexedLevels;
    // Both keep insertion order: the stored formats are written in it.
    PackUnlockList PackUnlocks;
    LevelStateTable LevelCompletion;

    // Registry and progress.
    const std::vector<std::shared_ptr<QVRPack>>& GetAllPacks() const { return packList; }
    std::shared_ptr<QVRPack> GetCurrentPack() const;
    const std::string& CurrentPackID() const { return _currentPackID; }
    const std::string& CurrentLevelID() const { return _currentLevelID; }
    bool IsNextPackAvailable() const;
    bool IsPreviousPackAvailable() const { return _currentPackIndex != 0; }
    bool IsNextPackUnlocked() const;
    void UnlockNextPack();
    void SwitchToNextPack();
    void UnlockNextPackAndSwitch();
    bool WasIntroSeen() const { return _introSeen; }
    void SetIntroSeen() { _introSeen = true; }
    bool IsTutorialAvailable() const;
    std::shared_ptr<QVRLevel> GetCurrentLevelData() const { return GetLevelDataByID(_currentLevelID); }
    std::shared_ptr<QVRLevel> GetLevelDataByID(const std::string& id) const;
    eng::Color GetPackColor(const std::string& packID) const;
    std::optional<std::string> GetPackDisplayName(const std::string& packID) const;
    eng::Color GetLevelColor(const std::string& levelID) const;
    LevelState GetLevelState(const std::string& levelID) const;
    void MarkLevelSolved(const std::string& levelID);
    void ClearPreferenceStore();
    void SavePackData();
    void SaveLevelData();
    void LoadPackData();
    void LoadLevelData();
    void SetGameFrameRate(int fps);

    // Scene flow. An empty id or "MENU" asks for the menu scene.
    void LoadLevel(const std::string& id);
    void LoadScene(int index);
    void LoadTutorial();
    void EndLoadingTransition();
    void BackButton();
    void Exit();
    void SwitchToPreviousPack();
    bool InLoadingTransition() const { return inLoadingTransition; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void IndexContent();
    // Enters the pack's levels; an id the tutorial or a later pack holds keeps that entry.
    void IndexPackLevels(const QVRPack& pack);
    void PackFileRead(const QVRPack& pack);
    // Reads the current pack and the one after it, dropping packs that fail until two are usable.
    void ReadCurrentAndNext();
    void DropUnusablePacks();
    // Whether there were unread packs, now read: what an id not in the index needs before it is unknown.
    bool ReadEveryPackFile() const;
    ptrdiff_t PositionOf(const std::string& packID) const;
    void CheckStoredFoundLevels();
    void SetLevelState(const std::string& levelID, LevelState state);
    // Creates the popup, starts the load with its activation held and lets it activate a little later.
    void BeginSceneChange(std::variant<std::string, int> scene);
    void WatchTransition();

    std::string _currentLevelID = "TEST_07";
    std::string _currentPackID;
    int32_t _currentPackIndex = 0;
    bool _introSeen = false;
    bool inLoadingTransition = false;
    // Packs whose file waits; at zero the index holds every level of the content.
    size_t unreadPackFiles_ = 0;
    // A pack read outside the bank's own moves turned out unusable: dropped at the next safe moment.
    bool dropsPending_ = false;
    // The scene change under way: its load and the popup's transition, watched so that a popup that
    // lost its transition cannot keep the guard set forever.
    std::shared_ptr<eng::AsyncOperation> pendingLoad_;
    eng::Ref<MaskedLoadingTransition> pendingTransition_;
};
