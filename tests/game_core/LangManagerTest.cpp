// Language choice, the strings fallback chain and what a broken strings file does.
#include "game/core/LangManager.h"

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/gfx/Texture.h"
#include "tests/support/EngineTest.h"

namespace {

using eng::test::EngineTest;

// An assets root of its own, so a test decides which strings resources exist.
class LangTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The root is static and shared with other tests, so the old one is kept for TearDown to
        // put back.
        oldRoot_ = eng::Resources::Root();
        eng::Resources::SetRoot(dir_.path().string());
        std::filesystem::create_directories(dir_.path() / "lang");
    }
    void TearDown() override {
        eng::Resources::SetRoot(oldRoot_);
        EngineTest::TearDown();
    }
    // Replaces any file already written for that suffix. The stream is a temporary that closes at
    // the end of the statement, so the text is on disk before a manager is created to read it.
    void WriteStrings(const std::string& langSuffix, const std::string& text) {
        std::ofstream(dir_.path() / "lang" / ("lang@" + langSuffix + ".json")) << text;
    }
    // Each text carries its own suffix, so a result such as "Play-de" shows which table answered.
    void WriteAllLanguages() {
        for (const char* s : {"en_US", "fr", "de", "pl", "es"})
            WriteStrings(s, std::string(R"({"Play": "Play-)") + s + R"("})");
    }
    // A picture of `count` 10 x 10 sprites side by side in one colour, with its sheet when count > 1.
    void WriteSheet(const std::string& name, int count, eng::Rgba8 colour) {
        // Names carry a folder, as in "ui/title", which has to exist before the stream can create
        // the file.
        std::filesystem::create_directories((dir_.path() / name).parent_path());
        auto png = eng::Texture(10 * count, 10, colour).EncodePng();
        // Binary mode keeps the PNG bytes from being altered by newline translation on platforms
        // that do it.
        std::ofstream(dir_.path() / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // A single picture gets no sheet file, and its whole 10 x 10 area then serves as sprite 0.
        if (count < 2) return;
        std::string rects;
        // For a count of 3 this builds "[0, 0, 10, 10], [10, 0, 10, 10], [20, 0, 10, 10]", so
        // sprite i starts at x = 10 * i.
        for (int i = 0; i < count; ++i) rects += (i ? ", [" : "[") + std::to_string(10 * i) + ", 0, 10, 10]";
        std::ofstream(dir_.path() / (name + ".sheet.json")) << R"({"sprites": [)" << rects << "]}";
    }
    // Samples one pixel at the sprite's left edge, which is enough because a sheet is filled with
    // one colour. A texture of another type gives a default pixel instead of a crash.
    static eng::Rgba8 Colour(const std::shared_ptr<eng::Sprite>& s) {
        auto* texture = dynamic_cast<eng::Texture*>(s->texture().get());
        return texture ? texture->GetPixel(static_cast<int>(s->rect().x), 0) : eng::Rgba8{};
    }
    // The language has to be overridden before the component is added: callers read strings and
    // suffix straight after this returns, with no frame in between.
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
    // Languages with no table of their own (it, pt) end up on en_US, just as en does.
    const Case cases[] = {{"fr", "fr"},    {"de", "de"},    {"pl", "pl"},   {"es", "es"},
                          {"it", "en_US"}, {"en", "en_US"}, {"pt", "en_US"}};
    WriteAllLanguages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Managers from earlier rounds are still in the scene. Without the reset the new one would
        // be a later copy and give way to the first.
        LangManager::instance.Reset();
        LangManager& lang = Create(c.language);
        EXPECT_EQ(lang.suffix, c.suffix);
        EXPECT_EQ(lang.GetString("Play"), std::string("Play-") + c.suffix);
    }
}

// Texts and suffix are decided separately: with no German file the texts come from en_US while the
// suffix stays "de". strings_txt holds the raw text of the file that was actually used.
TEST_F(LangTest, MissingLanguageFallsBackToDefaultTextsButKeepsItsSuffix) {
    WriteStrings("en_US", R"({"Play": "Play", "Back": "Back"})");
    LangManager& lang = Create("de");
    EXPECT_EQ(lang.suffix, "de");
    EXPECT_EQ(lang.GetString("Back"), "Back");
    EXPECT_EQ(lang.strings_txt, R"({"Play": "Play", "Back": "Back"})");
}

// The device language's sprites are tried first even when its strings fell back to the default.
TEST_F(LangTest, SpritesAreLookedUpInTheDeviceLanguageFirst) {
    const eng::Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    WriteStrings("en_US", R"({"Play": "Play"})");
    WriteSheet("ui/title@de", 1, red);
    WriteSheet("ui/title@en_US", 1, blue);
    WriteSheet("ui/badge@en_US", 1, blue);
    // The German sheet is deliberately shorter than the English one: indices 0 and 1 exist in
    // both, index 2 in English only.
    WriteSheet("ui/digits@de", 2, red);
    WriteSheet("ui/digits@en_US", 3, blue);
    LangManager& lang = Create("de");

    ASSERT_TRUE(lang.GetSprite("ui/title"));
    EXPECT_EQ(Colour(lang.GetSprite("ui/title")), red);
    // Without an index there is no fallback: a badge that exists only in en_US gives null for a
    // German device. The indexed form further down does find it.
    EXPECT_EQ(lang.GetSprite("ui/badge"), nullptr);

    auto second = lang.GetSprite("ui/digits", 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(Colour(second), red);
    EXPECT_EQ(second->rect(), (eng::Rect{10, 0, 10, 10}));
    // Index 2 is past the two German sprites, so the lookup moves on to the English sheet and
    // returns its third, at x = 20.
    auto third = lang.GetSprite("ui/digits", 2);
    ASSERT_TRUE(third);
    EXPECT_EQ(Colour(third), blue);
    EXPECT_EQ(third->rect(), (eng::Rect{20, 0, 10, 10}));
    // Past the end of both sheets, or below zero, the answer is null and not a clamped neighbour.
    EXPECT_EQ(lang.GetSprite("ui/digits", 3), nullptr);
    EXPECT_EQ(lang.GetSprite("ui/digits", -1), nullptr);
    EXPECT_EQ(lang.GetSprite("ui/badge", 0)->rect(), (eng::Rect{0, 0, 10, 10}));
}

TEST_F(LangTest, NoStringsAtAllGiveKeysBack) {
    // With neither a French nor a default file the manager still works and hands each key back,
    // the empty one included.
    LangManager& lang = Create("fr");
    EXPECT_EQ(lang.GetString("Play"), "Play");
    EXPECT_EQ(lang.GetString(""), "");
}

// A null text counts as no translation and does not spoil the table, so "Play" next to it still
// works. Keys are case-sensitive: "play" does not match "Play".
TEST_F(LangTest, UnknownKeyOrNullTextShowsTheKey) {
    WriteStrings("fr", R"({"Play": "Jouer", "Back": null})");
    LangManager& lang = Create("fr");
    EXPECT_EQ(lang.GetString("Play"), "Jouer");
    EXPECT_EQ(lang.GetString("Back"), "Back");
    EXPECT_EQ(lang.GetString("play"), "play");
}

// A broken file must not take the game down nor show half a table: one error naming it, then the default.
TEST_F(LangTest, BrokenStringsFileIsReportedOnceAndTreatedAsMissing) {
    struct Case {
        const char* what;
        const char* text;
    };
    // In the number case "Play" itself is well formed, yet one bad value rejects the whole table,
    // so "Jouer" must not show. The byte 0xFF can never occur in valid UTF-8.
    const Case cases[] = {
        {"truncated", R"({"Play": "Jou)"},
        {"not an object", R"(["Play", "Jouer"])"},
        {"number value", R"({"Play": "Jouer", "Levels": 12})"},
        {"nested value", R"({"Play": {"text": "Jouer"}})"},
        {"bad UTF-8", "{\"Play\": \"Jou\xff\"}"},
        {"empty file", ""},
    };
    WriteStrings("en_US", R"({"Play": "Play!"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteStrings("fr", c.text);
        LangManager::instance.Reset();
        // The capture must begin before Create, since the file is read, and the error logged,
        // while the manager is being added.
        eng::LogCapture capture;
        LangManager& lang = Create("fr");
        EXPECT_EQ(lang.GetString("Play"), "Play!");
        EXPECT_EQ(lang.suffix, "fr");
        // Exactly one line also proves that switching to the default table logs nothing of its
        // own. The assert guards the indexing below.
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, eng::LogLevel::Error);
        EXPECT_NE(capture.Lines()[0].text.find("lang/lang@fr"), std::string::npos);
    }
}

TEST_F(LangTest, LaterCopyDestroysItselfAndTheFirstStays) {
    WriteAllLanguages();
    LangManager& first = Create("fr");
    // The copy asks for German, so had it taken over, "Play" would read "Play-de" below.
    Create("de");
    // The copy's destruction is deferred; until a frame has run, two managers would still be
    // counted.
    Frames(1);
    EXPECT_EQ(LangManager::instance.get(), &first);
    EXPECT_EQ(LangManager::instance->GetString("Play"), "Play-fr");
    EXPECT_EQ(eng::FindObjectsOfType<LangManager>().size(), 1u);
}

// The tables the game ships: each parses, translates exactly the English keys, and English is the identity.
TEST(ShippedStrings, EveryLanguageHasEveryKey) {
    eng::LogCapture capture;
    // Parsing runs with exceptions off, so malformed text gives a discarded value and a missing
    // resource a null one. Neither is an object, so both fail the is_object assertions.
    auto load = [](const std::string& suffix) {
        auto text = eng::Resources::LoadText("lang/lang@" + suffix);
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    };
    nlohmann::json english = load("en_US");
    ASSERT_TRUE(english.is_object());
    for (const auto& [key, text] : english.items()) EXPECT_EQ(text, key);
    for (const char* suffix : {"fr", "de", "pl", "es"}) {
        SCOPED_TRACE(suffix);
        nlohmann::json table = load(suffix);
        ASSERT_TRUE(table.is_object());
        for (const auto& [key, text] : english.items()) {
            // This must be an assertion that stops the test: operator[] on a non-const table would
            // insert a missing key as null, and the reverse check below would then see altered
            // data.
            ASSERT_TRUE(table.contains(key)) << key;
            EXPECT_TRUE(table[key].is_string() && !table[key].get<std::string>().empty()) << key;
        }
        // The loop above finds missing keys; this one finds extra keys that English does not have.
        for (const auto& [key, text] : table.items()) EXPECT_TRUE(english.contains(key)) << key;
    }
    EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
