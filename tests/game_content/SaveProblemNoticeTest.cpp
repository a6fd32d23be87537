// When progress cannot reach the file, the player is told once, in the game and in their language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/ui/TextLabel.h"
#include "game/content/SaveProblemNotice.h"
#include "game/core/LangManager.h"
#include "tests/game_content/BankFixture.h"

namespace {

namespace fs = std::filesystem;

// Runs the level bank on a preference file that can be made read-only, with the game's three
// scenes registered so that levels can be opened.
class SaveProblemNoticeTest : public BankFixture {
  protected:
    void SetUp() override {
        BankFixture::SetUp();
        UseScenes({{"Consent", nullptr}, {"MainMenu", nullptr}, {"GameLevel", nullptr}});
    }
    void TearDown() override {
        eng::Application::OverrideLanguage("");
        // A test may have left the file read-only, so its owner gets full access back before the
        // base class tears down. The existence check is needed because the file is not there in
        // every test, and changing the permissions of a missing file throws.
        if (fs::exists(PrefsFile())) fs::permissions(PrefsFile(), fs::perms::owner_all);
        BankFixture::TearDown();
    }
    // The device's language and the shipped strings, as at the start of a run.
    void Language(const std::string& code) {
        eng::Application::OverrideLanguage(code);
        eng::GameObject::Create("Lang").AddComponent<LangManager>();
    }
    // A preference file the player made read-only: it is kept, so nothing can be saved this run.
    void ReadOnlyPrefs() {
        std::ofstream(PrefsFile()) << R"({"LEVELS": "sA1"})";
        fs::permissions(PrefsFile(), fs::perms::owner_read);
        // The preferences are reset and opened again so that they meet the file in its read-only
        // state, with A1 stored as solved.
        eng::Prefs::Reset();
        eng::Prefs::Open(PrefsFile());
    }
    // Gives an empty string once the notice object is gone, so "not shown" and "no longer shown"
    // compare the same way.
    static std::string NoticeText() {
        eng::GameObject* text = eng::GameObject::Find("/LevelBank/SaveProblemNotice/Band/Text");
        return text ? text->GetComponent<eng::TextLabel>()->text : "";
    }
};

TEST_F(SaveProblemNoticeTest, ShownOnceInTheDeviceLanguageThenGone) {
    Language("fr");
    ReadOnlyPrefs();
    LevelBank& bank = MakeBank();
    EXPECT_EQ(bank.GetLevelState("A1"), LevelState::solved) << "what was stored is still read";
    Frames(1);
    EXPECT_EQ(NoticeText(), "La progression ne peut pas être enregistrée sur cet appareil.");
    // Each round opens and solves A2, giving the notice further occasions to appear; the count
    // must still be one.
    for (int i = 0; i < 3; ++i) {
        bank.LoadLevel("A2");
        Seconds(1.f);
        bank.MarkLevelSolved("A2");
    }
    EXPECT_EQ(log->Count("Notice shown:"), 1);
    // A full display time after the last round, the notice has to be gone without having been
    // shown again.
    Seconds(SaveProblemNotice::kShowSeconds);
    EXPECT_EQ(NoticeText(), "");
    EXPECT_EQ(log->Count("Notice shown:"), 1);
}

// The counterpart to the read-only case: solving a level with a writable file must log no notice,
// even after two frames.
TEST_F(SaveProblemNoticeTest, NothingIsShownWhileSavesSucceed) {
    LevelBank& bank = MakeBank();
    bank.MarkLevelSolved("A1");
    Frames(2);
    EXPECT_EQ(log->Count("Notice shown:"), 0);
}

TEST_F(SaveProblemNoticeTest, EveryLanguageHasTheNotice) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Progress cannot be saved on this device."},
        {"fr", "La progression ne peut pas être enregistrée sur cet appareil."},
        {"de", "Der Fortschritt kann auf diesem Gerät nicht gespeichert werden."},
        {"pl", "Nie można zapisać postępów na tym urządzeniu."},
        {"es", "El progreso no se puede guardar en este dispositivo."},
    };
    for (const auto& [code, text] : cases) {
        // The override has to come before the manager is added, as the string is read straight
        // afterwards with no frame in between.
        eng::Application::OverrideLanguage(code);
        eng::GameObject& o = eng::GameObject::Create("Lang");
        LangManager& lang = o.AddComponent<LangManager>();
        EXPECT_EQ(lang.GetString(SaveProblemNotice::kTextKey), text) << code;
        eng::Destroy(o);
        Frames(1);
        // The old manager is destroyed, a frame lets that take effect, and the instance is cleared
        // so the next language starts with its own manager.
        LangManager::instance.Reset();
    }
}

}  // namespace
