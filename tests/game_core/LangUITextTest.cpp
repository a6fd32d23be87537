// Labels translate themselves on their first frame, keyed by their authored text unless a key is set.
#include "game/core/LangUIText.h"

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "game/core/LangManager.h"
#include "tests/support/EngineTest.h"

namespace {

class LangUITextTest : public eng::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The assets root is static, so it is saved here and put back in TearDown for the tests
        // that follow.
        oldRoot_ = eng::Resources::Root();
        eng::Resources::SetRoot(dir_.path().string());
        std::filesystem::create_directories(dir_.path() / "lang");
        // "Jouer" has a text of its own so that translating the translated text would show.
        std::ofstream(dir_.path() / "lang" / "lang@fr.json")
            << R"({"Play": "Jouer", "menu.levels": "Niveaux", "Jouer": "wrong key", "Back": "Retour"})";
    }
    void TearDown() override {
        eng::Resources::SetRoot(oldRoot_);
        EngineTest::TearDown();
    }
    static void CreateManager() {
        // The language is set first because the manager picks its table when it is added.
        eng::Application::OverrideLanguage("fr");
        eng::GameObject::Create("Lang").AddComponent<LangManager>();
    }
    // The key is assigned after the component is added, which is early enough because the label
    // translates only when a frame runs. An empty key leaves the label to use its text.
    static LangUIText& CreateLabel(const std::string& text, const std::string& key = "") {
        auto& object = eng::GameObject::Create("Label");
        object.AddComponent<eng::TextLabel>().text = text;
        auto& lang = object.AddComponent<LangUIText>();
        lang.key = key;
        return lang;
    }

    eng::test::ScratchDir dir_;
    std::string oldRoot_;
};

TEST_F(LangUITextTest, LabelsShowTheirTranslationFromTheFirstFrame) {
    struct Case {
        const char* what;
        const char* text;
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {"authored text as key", "Play", "", "Jouer"},
        {"authored key wins over the text", "Levels", "menu.levels", "Niveaux"},
        {"untranslated text stays", "Settings", "", "Settings"},
        {"empty label", "", "", ""},
    };
    // No frame runs until the manager and every label exist, so a single frame has to translate
    // them all.
    CreateManager();
    std::vector<LangUIText*> labels;
    for (const Case& c : cases) labels.push_back(&CreateLabel(c.text, c.key));
    Frames(1);
    for (size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(labels[i]->textUI->text, cases[i].shown);
        // A second update must look up the remembered key and not the text now shown; for the
        // first label that would turn "Jouer" into "wrong key".
        labels[i]->UpdateText();
        EXPECT_EQ(labels[i]->textUI->text, cases[i].shown);
    }
    // The authored text was stored as the key, which is what makes repeated updates stable.
    EXPECT_EQ(labels[0]->key, "Play");
}

TEST_F(LangUITextTest, ExternalKeyReplacesTheKey) {
    CreateManager();
    LangUIText& label = CreateLabel("Play");
    Frames(1);
    label.UpdateText("Back");
    EXPECT_EQ(label.key, "Back");
    EXPECT_EQ(label.textUI->text, "Retour");
    // The call without an argument uses the key set by the previous call, so it stays "Retour" and
    // does not go back to "Jouer".
    label.UpdateText();
    EXPECT_EQ(label.textUI->text, "Retour");
}

// With no manager there is nothing to translate with, so neither the first frame nor an explicit
// key may change or blank the text.
TEST_F(LangUITextTest, WithoutAManagerLabelsKeepTheirText) {
    LangUIText& label = CreateLabel("Play");
    Frames(1);
    EXPECT_EQ(label.textUI->text, "Play");
    label.UpdateText("Back");
    EXPECT_EQ(label.textUI->text, "Play");
}

}  // namespace
