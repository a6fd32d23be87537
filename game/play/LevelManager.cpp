/*
 * Runs one level from setup to win. Start fetches the current level from the bank, SetupLevel
 * fills the scene and ResumeFound then replays stored finds on the fresh markers. From there
 * events drive it: a found name reaches OnDiffFound, which looks up its pair, marks both sides and
 * either completes the level or stores progress. Finds live in allDifferences, foundOrder and
 * differencesFound, which have to stay in step, since completion compares the count with the
 * level's number of areas and the resume record is written from the order.
 */
#include "game/play/LevelManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/content/LevelBank.h"
#include "game/content/ResumeStore.h"
#include "game/core/LangManager.h"
#include "game/core/ResourceLoader.h"
#include "game/core/ZqEventManager.h"
#include "game/core/ZqEvents.h"
#include "game/play/DiffCamera.h"
#include "game/play/Difference.h"
#include "game/play/FoundDifferencesIndicator.h"
#include "game/play/HintDraw.h"
#include "game/play/LevelStats.h"
#include "game/play/LightFill.h"

namespace {

// Gives null both when no object has that path and when the object has no sprite renderer, so
// callers check one result for both cases.
eng::SpriteRenderer* PictureRenderer(const char* path) {
    eng::GameObject* o = eng::GameObject::Find(path);
    return o ? o->GetComponent<eng::SpriteRenderer>() : nullptr;
}

// Null when the picture is missing; says which picture of which level, since play goes on without it.
std::shared_ptr<eng::Sprite> LoadPicture(const std::string& levelID, const char* suffix, const char* side) {
    std::string name = ResourceLoader::LevelPictureName(levelID, suffix);
    auto sprite = ResourceLoader::LoadSprite(name);
    if (!sprite)
        eng::Log::Info("Warning! Picture " + name + " of level " + levelID + " is missing: the " + side +
                       " picture stays empty");
    return sprite;
}

void DestroyMarkersUnder(eng::GameObject* side) {
    if (!side) return;
    // Out of sight and out of the tap query at once; the objects themselves go at the end of the frame.
    for (Difference* d : side->GetComponentsInChildren<Difference>(true)) {
        d->gameObject().SetActive(false);
        eng::Destroy(d->gameObject());
    }
}

}  // namespace

// Uses the stored reference while it still yields an object and searches the scene only otherwise,
// so calling this each frame, as LevelStats does, normally costs no search. A failed search stores
// null, and the next call searches again.
LevelManager* LevelManager::CurrentLevelManager() {
    if (LevelManager* live = _currentLevelManager.get()) return live;
    _currentLevelManager = eng::FindObjectOfType<LevelManager>();
    return _currentLevelManager.get();
}

void LevelManager::Awake() {
    _currentLevelManager = this;
}

void LevelManager::OnEnable() {
    ZqEventManager::StartListening(ZqEvents::DiffFound, this, &LevelManager::OnDiffFound);
    // ShowHint is overloaded, so the cast picks the version that takes the event's string; the
    // bare name would be ambiguous here.
    ZqEventManager::StartListening(
        ZqEvents::ShowHint, this,
        static_cast<void (LevelManager::*)(const std::string&)>(&LevelManager::ShowHint));
}

// A completed level is left out because OnDiffFound has already dropped its record, and storing
// here would bring it back. With no finds there is nothing to resume, so time or misses alone are
// not kept.
void LevelManager::OnDisable() {
    // Leaving an unfinished level keeps the time played since its last find.
    if (!levelComplete && !foundOrder.empty()) StoreResume();
    ZqEventManager::StopListening(ZqEvents::DiffFound, this, &LevelManager::OnDiffFound);
    ZqEventManager::StopListening(
        ZqEvents::ShowHint, this,
        static_cast<void (LevelManager::*)(const std::string&)>(&LevelManager::ShowHint));
}

// Without a bank nothing happens, not even the banner event. With a bank but no such level,
// SetupLevel and ResumeFound both return at once and the event is still raised. SetupLevel has to
// come first: it creates the pairs that ResumeFound looks up, and it empties foundOrder, which
// would wipe restored finds.
void LevelManager::Start() {
    LevelBank* bank = LevelBank::Instance();
    if (!bank) return;
    currentLevel = bank->GetLevelDataByID(bank->CurrentLevelID());
    if (!currentLevel)
        eng::Log::Info("Warning! The level bank has no level \"" + bank->CurrentLevelID() +
                       "\": the level scene stays as authored");
    SetupLevel(currentLevel.get());
    ResumeFound();
    ZqEventManager::TriggerEvent(ZqEvents::HideBannerAd);
}

void LevelManager::ResumeFound() {
    LevelBank* bank = LevelBank::Instance();
    if (!currentLevel || !bank) return;
    const std::string& id = currentLevel->levelID;
    // A solved level that is opened again starts from zero, and a record left over for it is
    // dropped.
    if (bank->GetLevelState(id) == LevelState::solved) {
        ResumeStore::Forget(id);
        return;
    }
    std::optional<FoundRecord> record = ResumeStore::Load(id, currentLevel->Count());
    if (!record) return;
    for (int n : record->found) {
        // Rebuilds the name SetupLevel gave the marker, so stored number 3 looks up "DIFF-3". A
        // number without a pair is skipped and does not enter foundOrder.
        const DifferencePair* pair = FindPair("DIFF-" + std::to_string(n));
        if (!pair) continue;
        if (Difference* l = pair->LeftDiff.get()) l->ShowFoundAtOnce();
        if (Difference* r = pair->RightDiff.get()) r->ShowFoundAtOnce();
        foundOrder.push_back(n);
    }
    // Counted from what was actually restored, not from the record: if it listed 3, 1 and 9 for a
    // level with five markers, foundOrder would be 3, 1 and the count 2. Later finds continue from
    // this number.
    differencesFound = static_cast<int>(foundOrder.size());
    FoundDifferencesIndicator::SetLights(differencesFound);
    // Restored only after the solved and missing-record exits, so those visits keep the counters
    // they started with.
    if (LevelStats* stats = LevelStats::Current()) stats->Restore(*record);
    eng::Log::Info("Level " + id + " resumes with " + std::to_string(differencesFound) + " of " +
                   std::to_string(currentLevel->Count()) + " differences found");
}

// Writes the whole record anew from the present state, after each find that does not complete the
// level and again on leaving. Without a LevelStats in the scene the finds are still stored, and
// time, misses and hints keep the record's defaults.
void LevelManager::StoreResume() const {
    if (!currentLevel) return;
    FoundRecord record{.found = foundOrder};
    if (LevelStats* stats = LevelStats::Current()) {
        record.seconds = stats->WholeSeconds();
        record.misses = stats->misses;
        record.hints = stats->hints;
    }
    ResumeStore::Store(currentLevel->levelID, record);
}

namespace {
// The credit is built in code, so it looks its pieces up itself; without a manager it stays English.
std::string Localised(const std::string& key) {
    LangManager* lang = LangManager::instance.get();
    return lang ? lang->GetString(key) : key;
}
}  // namespace

// Can run again on a scene that is already filled: old markers, pairs and finds are dropped before
// new ones are made. A null level changes nothing. Scene objects are looked up by fixed paths, so
// renaming them in the scene breaks the link without a compile error.
void LevelManager::SetupLevel(const QVRLevel* levelData) {
    if (!levelData) return;
    if (LevelBank* bank = LevelBank::Instance())
        if (eng::UiImage* background = backgroundImage.get())
            background->color = bank->GetLevelColor(levelData->levelID);
    eng::GameObject* left = eng::GameObject::Find("/DiffSetL");
    eng::GameObject* right = eng::GameObject::Find("/DiffSetR");
    // ShowHint later resets the zoom through this camera, found under the left side; it is null
    // when that side or the camera is absent.
    diffCamera = left ? left->GetComponentInChildren<DiffCamera>() : nullptr;
    eng::SpriteRenderer* leftPicture = PictureRenderer("/DiffSetL/PictureL");
    eng::SpriteRenderer* rightPicture = PictureRenderer("/DiffSetR/PictureR");

    if (eng::RichTextLabel* credit = licenseTextBox.get())
        credit->text =
            Localised("Photo by") + " " + levelData->authorsName + "\n" + Localised(levelData->licenceNote);

    // This has to come before the new markers are made, because they go under the same two parents
    // and would be destroyed along with the old ones.
    DestroyMarkersUnder(left);
    DestroyMarkersUnder(right);
    allDifferences.clear();
    foundOrder.clear();

    eng::GameObject* markerTemplate = differenceObject.get();
    if (!markerTemplate && levelData->Count() > 0)
        eng::Log::Info("Error! No difference template on LevelManager: level " + levelData->levelID +
                       " gets no markers");
    int n = 1;
    for (const DifferenceArea& area : levelData->diffs) {
        // Markers are made for both sides or not at all. The condition does not change inside the
        // loop, so a missing piece ends it on the first area, with allDifferences left empty.
        if (!markerTemplate || !left || !right) break;
        // Names count from 1 in the order of the level's areas, so the third area becomes "DIFF-3"
        // on both sides. Stored progress holds only these numbers, so reordering a level's areas
        // would make old records point at other differences.
        std::string name = "DIFF-" + std::to_string(n++);
        DifferencePair pair;
        for (eng::GameObject* side : {left, right}) {
            eng::GameObject& copy = eng::GameObject::Instantiate(*markerTemplate, side);
            copy.transform().localPosition = area.position;
            copy.transform().localEulerAngles = area.rotation;
            copy.transform().localScale = area.scale;
            // A template without a Difference component leaves this half of the pair null, which
            // is why the users of a pair check each half on its own.
            Difference* d = copy.GetComponent<Difference>();
            if (d) d->differenceName = name;
            (side == left ? pair.LeftDiff : pair.RightDiff) = d;
        }
        allDifferences.emplace_back(name, pair);
    }

    differencesFound = 0;
    FoundDifferencesIndicator::SetCount(levelData->Count());
    FoundDifferencesIndicator::SetLights(0);

    auto leftSprite = LoadPicture(levelData->levelID, ResourceLoader::kLeftPicture, "left");
    auto rightSprite = LoadPicture(levelData->levelID, ResourceLoader::kRightPicture, "right");
    // One set of areas serves both sides, so the pictures must match; shown as they are, but said.
    if (leftSprite && rightSprite &&
        (leftSprite->rect().w != rightSprite->rect().w || leftSprite->rect().h != rightSprite->rect().h))
        eng::Log::Error("Error: pictures A (" + std::to_string(static_cast<int>(leftSprite->rect().w)) + "x" +
                        std::to_string(static_cast<int>(leftSprite->rect().h)) + ") and B (" +
                        std::to_string(static_cast<int>(rightSprite->rect().w)) + "x" +
                        std::to_string(static_cast<int>(rightSprite->rect().h)) + ") of level " +
                        levelData->levelID + " differ in size; the differences may not line up");
    // Assigned even when loading failed, so a missing picture clears the renderer rather than
    // leaving an earlier one on show.
    if (leftPicture) leftPicture->sprite = leftSprite;
    if (rightPicture) rightPicture->sprite = rightSprite;
    spriteCache = leftSprite;
}

// A linear search by exact name. The returned pointer goes into allDifferences, so it is good only
// until SetupLevel clears or refills that list.
const DifferencePair* LevelManager::FindPair(const std::string& name) const {
    for (const auto& [n, pair] : allDifferences)
        if (n == name) return &pair;
    return nullptr;
}

// Order matters here: the pair is checked before anything is counted, and the count is raised
// before the lights and the completion test read it.
void LevelManager::OnDiffFound(const std::string& strData) {
    ZqEventManager::TriggerEvent(ZqEvents::PlaySound, "SoundDiffFound");
    const DifferencePair* pair = FindPair(strData);
    if (!pair) return;
    // The camera raises a name only for a marker not yet found; a repeat from anywhere else must not
    // count twice, or the level would complete with differences still hidden.
    if (Difference* l = pair->LeftDiff.get(); l && l->IsFound()) return;
    if (Difference* l = pair->LeftDiff.get()) l->Clicked();
    if (Difference* r = pair->RightDiff.get()) r->Clicked();
    ++differencesFound;
    FoundDifferencesIndicator::SetLights(differencesFound);
    // Lights count from 0, so the third find animates light 2. It follows SetLights because the
    // animation first turns that light off and lights it again at its end.
    LightFill::PlayOnLight(differencesFound - 1);
    // Skips the five characters of "DIFF-", so "DIFF-12" gives 12. The name has matched a pair by
    // now, so SetupLevel built it and digits are sure to follow.
    foundOrder.push_back(std::stoi(strData.substr(5)));
    if (currentLevel && differencesFound == currentLevel->Count()) {
        // Set before the rest because it stops the LevelStats clock and keeps OnDisable from
        // storing the level again.
        levelComplete = true;
        if (eng::GameObject* win = winScreenObject.get()) eng::GameObject::Instantiate(*win);
        if (LevelBank* bank = LevelBank::Instance()) bank->MarkLevelSolved(currentLevel->levelID);
        ResumeStore::Forget(currentLevel->levelID);
    } else if (currentLevel) {
        StoreResume();
    }
}

// Picks among the pairs whose left marker is not found yet; the event's string is not used. The
// two lists are filled side by side, so an index drawn from the names also fits the candidates. A
// negative index means no hint is given, and then there is no sound and no zoom change.
void LevelManager::ShowHint(const std::string&) {
    std::vector<Difference*> candidates;
    std::vector<std::string> names;
    for (const auto& [name, pair] : allDifferences)
        if (Difference* l = pair.LeftDiff.get(); l && !l->IsFound()) {
            candidates.push_back(l);
            names.push_back(l->differenceName);
        }
    int i = DrawHintIndex(names, lastHint);
    if (i < 0) return;
    ShowHint(*candidates[i]);
}

// Shows the hint on both sides for a given marker. The name is kept in lastHint for the next draw.
// Calling this directly raises no ShowHint event, so LevelStats does not count it.
void LevelManager::ShowHint(Difference& diff) {
    ZqEventManager::TriggerEvent(ZqEvents::PlaySound, "SoundHintAppear");
    lastHint = diff.differenceName;
    // Both pictures zoom out to the whole view, so the hint is in sight wherever it is.
    if (DiffCamera* cam = diffCamera.get()) cam->ResetZoom("");
    if (const DifferencePair* pair = FindPair(diff.differenceName)) {
        if (Difference* l = pair->LeftDiff.get()) l->ShowHint();
        if (Difference* r = pair->RightDiff.get()) r->ShowHint();
    }
}

// Reads the areas back from the live left markers, so changes made to them in the scene are
// included.
std::vector<DifferenceArea> LevelManager::GetDifferences() const {
    std::vector<DifferenceArea> out;
    eng::GameObject* left = eng::GameObject::Find("/DiffSetL");
    if (!left) return out;
    for (Difference* d : left->GetComponentsInChildren<Difference>(true)) {
        // Markers replaced by SetupLevel stay in the scene until the frame ends; without this
        // check they would be listed beside the new ones.
        if (d->gameObject().destroyRequested()) continue;
        const eng::Transform& t = d->transform();
        out.emplace_back(t.localPosition, t.localScale, t.localEulerAngles);
    }
    return out;
}

// Swaps only when both renderers exist. Markers stay where they are, and spriteCache is not
// touched, so GetCurrentImage still returns the picture loaded for the left side.
void LevelManager::SwapImages() {
    eng::SpriteRenderer* l = PictureRenderer("/DiffSetL/PictureL");
    eng::SpriteRenderer* r = PictureRenderer("/DiffSetR/PictureR");
    if (l && r) std::swap(l->sprite, r->sprite);
}

void LevelManager::Quit() {
    eng::Application::Quit();
}
