// Language choice, the strings fallback chain and what a broken strings file does.
#include "game/core/LangManager.h"

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "tests/support/EngineTest.h"

namespace {

using eng::test::EngineTest;

// An assets root of its own, so a test decides which strings resources exist.
class LangTest : public EngineTest {
  protected:
    // The lang directory is made here because an output stream does not create directories;
    // writing would fail silently without it.
    void SetUp() override {
        EngineTest::SetUp();
        oldRoot_ = eng::Resources::Root();
        eng::Resources::SetRoot(dir_.path().string());
        std::filesystem::create_directories(dir_.path() / "lang");
    }
    // The root is shared by the whole process and would otherwise still point at this test's
    // scratch directory.
    void TearDown() override {
        eng::Resources::SetRoot(oldRoot_);
        EngineTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // manager reads it.
    void WriteStrings(const std::string& langSuffix, const std::string& text) {
        std::ofstream(dir_.path() / "lang" / ("lang@" + langSuffix + ".json")) << text;
    }
    // Each text names its own suffix, such as "Play-de", so a result shows which file it came
    // from.
    void WriteAllLanguages() {
        for (const char* s : {"en_US", "fr", "de", "pl", "es"})
            WriteStrings(s, std::string(R"({"Play": "Play-)") + s + R"("})");
    }
    // The language must be set first: the component picks its suffix while being added, and
    // callers read it without running a frame.
    LangManager& Create(const std::string& language) {
        eng::Application::OverrideLanguage(language);
        return eng::GameObject::Create("Lang").AddComponent<LangManager>();
    }

    eng::test::ScratchDir dir_;
    std::string oldRoot_;
};

TEST_F(LangTest, DeviceLanguagePicksSuffixAndStrings) {
    struct Case {
        const char* language;
        const char* suffix;
    };
    const Case cases[] = {{"fr", "fr"},    {"de", "de"},    {"pl", "pl"},   {"es", "es"},
                          {"it", "en_US"}, {"en", "en_US"}, {"pt", "en_US"}};
    WriteAllLanguages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // With an instance still registered, the new manager would count as a later copy and
        // destroy itself.
        LangManager::instance.Reset();
        LangManager& lang = Create(c.language);
        EXPECT_EQ(lang.suffix, c.suffix);
        EXPECT_EQ(lang.GetString("Play"), std::string("Play-") + c.suffix);
    }
}

TEST_F(LangTest, MissingLanguageFallsBackToDefaultTextsButKeepsItsSuffix) {
    WriteStrings("en_US", R"({"Play": "Play", "Back": "Back"})");
    LangManager& lang = Create("de");
    EXPECT_EQ(lang.suffix, "de");
    EXPECT_EQ(lang.GetString("Back"), "Back");
    // The raw text is that of the file actually used, here the default one, although the suffix
    // still says "de".
    EXPECT_EQ(lang.strings_txt, R"({"Play": "Play", "Back": "Back"})");
}

TEST_F(LangTest, NoStringsAtAllGiveKeysBack) {
    LangManager& lang = Create("fr");
    EXPECT_EQ(lang.GetString("Play"), "Play");
    EXPECT_EQ(lang.GetString(""), "");
}

TEST_F(LangTest, UnknownKeyOrNullTextShowsTheKey) {
    WriteStrings("fr", R"({"Play": "Jouer", "Back": null})");
    LangManager& lang = Create("fr");
    EXPECT_EQ(lang.GetString("Play"), "Jouer");
    EXPECT_EQ(lang.GetString("Back"), "Back");
    // Keys are case-sensitive: "play" does not find "Play".
    EXPECT_EQ(lang.GetString("play"), "play");
}

// A broken file must not take the game down nor show half a table: one error naming it, then the default.
TEST_F(LangTest, BrokenStringsFileIsReportedOnceAndTreatedAsMissing) {
    struct Case {
        const char* what;
        const char* text;
    };
    // The number case also holds a good "Play" entry, so it shows that one bad value rejects the
    // whole file. A null value, by contrast, only makes its own key count as missing.
    const Case cases[] = {
        {"truncated", R"({"Play": "Jou)"},
        {"not an object", R"(["Play", "Jouer"])"},
        {"number value", R"({"Play": "Jouer", "Levels": 12})"},
        {"nested value", R"({"Play": {"text": "Jouer"}})"},
        {"bad UTF-8", "{\"Play\": \"Jou\xff\"}"},
        {"empty file", ""},
    };
    // "Play!" differs from the key, so getting it proves that the default table was used and not
    // the key itself.
    WriteStrings("en_US", R"({"Play": "Play!"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteStrings("fr", c.text);
        LangManager::instance.Reset();
        eng::LogCapture capture;
        LangManager& lang = Create("fr");
        EXPECT_EQ(lang.GetString("Play"), "Play!");
        EXPECT_EQ(lang.suffix, "fr");
        // Counts lines of every kind, so the lookup above must not log anything more.
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, eng::LogLevel::Error);
        EXPECT_NE(capture.Lines()[0].text.find("lang/lang@fr"), std::string::npos);
    }
}

TEST_F(LangTest, LaterCopyDestroysItselfAndTheFirstStays) {
    WriteAllLanguages();
    LangManager& first = Create("fr");
    Create("de");
    Frames(1);
    EXPECT_EQ(LangManager::instance.get(), &first);
    // The device language is "de" by now, but the first manager keeps the French table it loaded.
    EXPECT_EQ(LangManager::instance->GetString("Play"), "Play-fr");
    EXPECT_EQ(eng::FindObjectsOfType<LangManager>().size(), 1u);
}

}  // namespace
