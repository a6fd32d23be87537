#pragma once
// The controller of the level scene: on the first frame it builds the current level (both pictures, the
// credit, the background colour, a marker per difference and side, the found-count lights), then turns
// found taps into found pairs, gives hints, and on the last difference marks the level solved and shows
// the win popup.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/DifferenceArea.h"
#include "game/content/QVRLevel.h"
#include "game/play/DifferencePair.h"

namespace eng {
class GameObject;
class Sprite;
class UiImage;
class RichTextLabel;
}  // namespace eng

class DiffCamera;
class Difference;

class LevelManager : public eng::Component {
  public:
    ENG_COMPONENT(LevelManager)

    static inline eng::Ref<LevelManager> _currentLevelManager;
    // The manager of the open level scene, or null.
    static LevelManager* CurrentLevelManager();

    // Authored.
    eng::Ref<eng::GameObject> differenceObject;
    eng::Ref<eng::GameObject> winScreenObject;
    eng::Ref<eng::UiImage> backgroundImage;
    eng::Ref<eng::RichTextLabel> licenseTextBox;

    std::shared_ptr<QVRLevel> currentLevel;
    eng::Ref<DiffCamera> diffCamera;
    bool levelComplete = false;
    std::string lastHint;
    int differencesFound = 0;
    std::shared_ptr<eng::Sprite> spriteCache;

    bool IsLevelComplete() const { return levelComplete; }
    void SetupLevel(const QVRLevel* levelData);
    void OnDiffFound(const std::string& strData);
    void ShowHint(const std::string& strData);
    void ShowHint(Difference& diff);
    std::shared_ptr<eng::Sprite> GetCurrentImage() const { return spriteCache; }
    std::vector<DifferenceArea> GetDifferences() const;
    void SwapImages();
    void Quit();

    // The pairs in numbering order.
    const std::vector<std::pair<std::string, DifferencePair>>& AllDifferences() const {
        return allDifferences;
    }
    const DifferencePair* FindPair(const std::string& name) const;
    // Shows the differences found in an earlier visit of the unfinished level, quietly (no sound, no
    // pop, no light animation). Runs on the first frame right after SetupLevel.
    void ResumeFound();
    // Difference numbers found so far, in the order found (restored ones first).
    const std::vector<int>& FoundOrder() const { return foundOrder; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    void StoreResume() const;

    std::vector<std::pair<std::string, DifferencePair>> allDifferences;
    std::vector<int> foundOrder;
};
