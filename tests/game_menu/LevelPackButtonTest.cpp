#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/menu/LevelPackButton.h"
#include "game/menu/LevelPackPane.h"
#include "game/menu/LevelPreview.h"
#include "game/menu/LevelPreviewPane.h"
#include "game/menu/MainMenuManager.h"
#include "tests/game_menu/MenuFixture.h"

namespace {

// A strip 300 high with a 160 x 200 button template anchored at its top-left corner and margins of 40:
// the gap is (300 - 200) / 2 = 50, a button and its gap 210 wide. A main menu whose pane takes the
// chosen pack's previews.
class LevelPackButtonTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        LevelPackButton::recentlyClicked = false;
        eng::Scene& scene = *eng::SceneManager::ActiveScene();
        eng::GameObject& t = eng::GameObject::CreateTemplate("PackButton", &scene);
        auto& rt = t.AddComponent<eng::RectTransform>();
        rt.SetAnchors({0, 1}, {0, 1});
        rt.SetSizeDelta({160, 200});
        eng::GameObject& face = eng::GameObject::Create("Face", &t);
        face.AddComponent<eng::RectTransform>();
        face.AddComponent<eng::UiImage>();
        eng::GameObject& name = eng::GameObject::Create("Name", &t);
        name.AddComponent<eng::RectTransform>();
        name.AddComponent<eng::TextLabel>();
        eng::GameObject& lock = eng::GameObject::Create("Lock", &t);
        lock.AddComponent<eng::RectTransform>();
        eng::GameObject& rim = eng::GameObject::Create("Rim", &t);
        rim.AddComponent<eng::RectTransform>();
        rim.AddComponent<eng::UiImage>();
        auto& button = t.AddComponent<LevelPackButton>();
        button.colorizedGameObjects = {&face};
        button.namedGameObjects = {&name};
        button.lockedObject = &lock;
        button.activationObject = &rim;
        button.tweenTime = 0.5f;
        button.pressedScale = 0.9f;
        templ = &t;

        eng::GameObject& preview = eng::GameObject::CreateTemplate("Preview", &scene);
        preview.AddComponent<eng::RectTransform>().SetSizeDelta({240, 180});
        preview.AddComponent<LevelPreview>();
        eng::GameObject& paneObject = eng::GameObject::Create("LevelPane");
        paneObject.AddComponent<eng::RectTransform>().SetSizeDelta({100, 700});
        levelPane = &paneObject.AddComponent<LevelPreviewPane>();
        levelPane->levelPreviewObject = &preview;
        menu = &eng::GameObject::Create("MainMenu").AddComponent<MainMenuManager>();
        menu->levelPreviewPane = levelPane;
    }
    // The strip over the bank's packs, after its first frame; under a page of `pageWidth` when given.
    void BuildStrip(float pageWidth = 0) {
        bank = &MakeBank();
        eng::GameObject* page = nullptr;
        if (pageWidth > 0) {
            page = &eng::GameObject::Create("Page");
            page->AddComponent<eng::RectTransform>().SetSizeDelta({pageWidth, 400});
        }
        eng::GameObject& o = eng::GameObject::Create("Strip", page);
        strip = &o.AddComponent<eng::RectTransform>();
        strip->SetSizeDelta({100, 300});
        auto& pane = o.AddComponent<LevelPackPane>();
        pane.packObject = templ;
        pane.margins = 40;
        pane.globalDelay = 0.2f;
        pane.appearDelay = 0.1f;
        Frames(1);
    }
    std::vector<LevelPackButton*> Buttons() const {
        std::vector<LevelPackButton*> out;
        for (const auto& c : strip->gameObject().children())
            if (auto* b = c->GetComponent<LevelPackButton>()) out.push_back(b);
        return out;
    }
    static eng::Vec2 At(const LevelPackButton* b) {
        return b->gameObject().GetComponent<eng::RectTransform>()->anchoredPosition();
    }
    static float Scale(const LevelPackButton* b) { return b->transform().localScale.x; }
    static void Press(LevelPackButton& b) {
        eng::PointerEventData e;
        b.OnPointerDown(e);
    }
    int Previews() const { return static_cast<int>(levelPane->gameObject().childCount()); }

    eng::GameObject* templ = nullptr;
    eng::RectTransform* strip = nullptr;
    LevelPreviewPane* levelPane = nullptr;
    MainMenuManager* menu = nullptr;
};

TEST_F(LevelPackButtonTest, TheStripLaysOutThePacksInBankOrderAndSlidesThemIn) {
    BuildStrip();
    std::vector<LevelPackButton*> b = Buttons();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_FLOAT_EQ(strip->size().x, 80 + 3 * 210 - 50);
    const char* ids[] = {"A", "B", "C"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b[i]->packID, ids[i]);
        EXPECT_EQ(b[i]->colorizedGameObjects[0]->GetComponent<eng::UiImage>()->color, packs[i]->packColor);
        EXPECT_EQ(b[i]->namedGameObjects[0]->GetComponent<eng::TextLabel>()->text, packs[i]->packName);
        // Only the first pack is open at the start; the others show their lock.
        EXPECT_EQ(b[i]->locked, i > 0);
        EXPECT_EQ(b[i]->lockedObject->activeSelf(), i > 0);
        EXPECT_EQ(At(b[i]).x, 120 + 210 * static_cast<float>(i) + LevelPackButton::kSlideDistance);
    }
    // The first waits 0.2 s and slides for 0.5 s; the third starts 0.2 s later.
    Seconds(0.75f);
    EXPECT_EQ(At(b[0]), (eng::Vec2{120, -150}));
    EXPECT_GT(At(b[2]).x, 540);
    Seconds(0.3f);
    EXPECT_EQ(At(b[2]), (eng::Vec2{540, -150}));
}

// The row of three is 660 wide: a page as wide keeps it as it is, a narrower one shrinks it to fit so
// that the first and last packs are never cut off.
TEST_F(LevelPackButtonTest, AStripWiderThanItsPageShrinksToFit) {
    struct Case {
        float page, scale;
    };
    for (Case c : {Case{660, 1}, Case{1000, 1}, Case{330, 0.5f}}) {
        SCOPED_TRACE(c.page);
        if (LevelBank* old = LevelBank::Instance()) eng::Destroy(old->gameObject());
        Frames(1);
        BuildStrip(c.page);
        EXPECT_FLOAT_EQ(strip->size().x, 660);
        EXPECT_FLOAT_EQ(strip->transform().localScale.x, c.scale);
        EXPECT_FLOAT_EQ(strip->transform().localScale.y, c.scale);
    }
}

TEST_F(LevelPackButtonTest, AnEmptyBankGivesTheMarginsLessAGapAndAPackWithoutLevelsIsLeftOut) {
    packs[1]->levels.clear();
    BuildStrip();
    EXPECT_EQ(Buttons().size(), 2u);
    EXPECT_TRUE(log->Contains("Pack B has no levels"));

    packs.clear();
    if (LevelBank* old = LevelBank::Instance()) eng::Destroy(old->gameObject());
    Frames(1);
    BuildStrip();
    EXPECT_TRUE(Buttons().empty());
    EXPECT_FLOAT_EQ(strip->size().x, 30);
}

// A pack whose file the strip is the first to read, and which fails: its reader's line is the only one,
// and the bank drops it after the strip's walk.
TEST_F(LevelPackButtonTest, APackWhoseFileFailsOnTheStripIsLeftOutWithTheReadersLineOnly) {
    packs[1] = std::make_shared<QVRPack>();
    packs[1]->packID = "B";
    packs[1]->fileReader = [](QVRPack&) {
        eng::Log::Error("Error: content/packs/B.json is missing; pack B left out");
        return false;
    };
    // Only the pack after the current one is read at start: B is third here.
    std::swap(packs[1], packs[2]);
    BuildStrip();
    std::vector<LevelPackButton*> b = Buttons();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[1]->packID, "C");
    EXPECT_EQ(log->Lines().size(), 1u);
    EXPECT_TRUE(log->Contains("content/packs/B.json is missing"));
    Frames(1);
    EXPECT_EQ(bank->GetAllPacks().size(), 2u);
}

TEST_F(LevelPackButtonTest, AClickOpensThePackAfterTheGateAndEveryButtonWaitsMeanwhile) {
    BuildStrip();
    Seconds(1);
    std::vector<LevelPackButton*> b = Buttons();
    Click(*b[0]);
    EXPECT_TRUE(LevelPackButton::recentlyClicked);
    // The highlight's copy is thrown off at once.
    EXPECT_EQ(b[0]->gameObject().childCount(), 5u);
    Seconds(0.1f);
    // Blocked: a second button neither presses nor clicks.
    b[1]->SetLocked(false);
    Press(*b[1]);
    Click(*b[1]);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Scale(b[1]), 1);
    EXPECT_EQ(Previews(), 0);
    Seconds(0.5f);
    EXPECT_FALSE(LevelPackButton::recentlyClicked);
    EXPECT_EQ(Previews(), 2);                        // A1 and A2
    EXPECT_EQ(b[0]->gameObject().childCount(), 4u);  // the copy is gone
}

TEST_F(LevelPackButtonTest, ViewOnlyAndLockedButtonsNeverOpenAPack) {
    BuildStrip();
    Seconds(1);
    std::vector<LevelPackButton*> b = Buttons();
    b[0]->MakeUnclickable();
    Press(*b[0]);
    Click(*b[0]);
    Press(*b[1]);  // B is locked
    Click(*b[1]);
    Seconds(1);
    EXPECT_FLOAT_EQ(Scale(b[0]), 1);
    EXPECT_FLOAT_EQ(Scale(b[1]), 1);
    EXPECT_FALSE(LevelPackButton::recentlyClicked);
    EXPECT_EQ(Previews(), 0);
}

TEST_F(LevelPackButtonTest, PackValuesPassTheirAlphaOnAndAnUnknownPackIsWhiteAndNameless) {
    BuildStrip();
    LevelPackButton* b = Buttons()[0];
    b->SetPackValues({0.2f, 0.4f, 0.6f, 0.5f}, "Half");
    EXPECT_EQ(b->colorizedGameObjects[0]->GetComponent<eng::UiImage>()->color,
              (eng::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(b->namedGameObjects[0]->GetComponent<eng::TextLabel>()->text, "Half");
    b->SetPackValues(bank->GetPackColor("NOPE"), bank->GetPackDisplayName("NOPE").value_or(""));
    EXPECT_EQ(b->colorizedGameObjects[0]->GetComponent<eng::UiImage>()->color, eng::Color::White());
    EXPECT_EQ(b->namedGameObjects[0]->GetComponent<eng::TextLabel>()->text, "");
}

TEST_F(LevelPackButtonTest, AnUnknownPackLeavesTheLevelPaneEmptyWithAWarning) {
    bank = &MakeBank();
    menu->SwitchToPack("NOPE");
    EXPECT_EQ(Previews(), 0);
    EXPECT_TRUE(log->Contains("No pack NOPE in the level bank"));
}

}  // namespace
