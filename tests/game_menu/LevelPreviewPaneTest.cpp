/*
 * Checks the pane that shows a pack's levels as previews running down columns of three, then to
 * the right. Each test fills pack A through PackOf, which also makes the bank, and then calls
 * Setup, which creates the previews from the template and sets the pane's width. Later frames
 * drive the staggered growth and the half-second wait between a click and the load. A static gate
 * shared by the previews blocks further clicks during that wait.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/menu/LevelPreview.h"
#include "game/menu/LevelPreviewPane.h"
#include "tests/game_menu/MenuFixture.h"

namespace {

// A pane 700 high with a 240 x 180 template anchored at its top-left corner and margins of 20: the gap
// is (700 - 40 - 540) / 2 = 60, a column 300 wide.
class LevelPreviewPaneTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The gate is static and would carry over from an earlier test that left it shut.
        LevelPreview::recentlyClicked = false;
        eng::GameObject& t = eng::GameObject::CreateTemplate("Preview", eng::SceneManager::ActiveScene());
        auto& rt = t.AddComponent<eng::RectTransform>();
        rt.SetAnchors({0, 1}, {0, 1});
        rt.SetSizeDelta({240, 180});
        eng::GameObject& face = eng::GameObject::Create("Face", &t);
        face.AddComponent<eng::RectTransform>();
        face.AddComponent<eng::UiImage>();
        auto& preview = t.AddComponent<LevelPreview>();
        preview.colorizedGameObjects = {&face};

        eng::GameObject& o = eng::GameObject::Create("Pane");
        paneRect = &o.AddComponent<eng::RectTransform>();
        paneRect->SetSizeDelta({100, 700});
        pane = &o.AddComponent<LevelPreviewPane>();
        pane->levelPreviewObject = &t;
        pane->margins = 20;
        pane->appearDelay = 0.1f;
    }
    // Pack A with n levels named L1, L2, ...
    void PackOf(int n) {
        packs[0]->levels.clear();
        for (int i = 0; i < n; ++i) packs[0]->levels.push_back(Level("L" + std::to_string(i + 1)));
        // The bank is made after the levels are in place, so PackOf has to come before Setup.
        // Calling it again needs the old bank destroyed first.
        bank = &MakeBank();
    }
    // Destroyed previews stay among the children until the frame ends, so they are skipped;
    // otherwise a second Setup in the same frame would seem to double the list.
    std::vector<LevelPreview*> Previews() const {
        std::vector<LevelPreview*> out;
        for (const auto& c : pane->gameObject().children())
            if (!c->destroyRequested())
                if (auto* p = c->GetComponent<LevelPreview>()) out.push_back(p);
        return out;
    }
    static eng::Vec2 At(const LevelPreview* p) {
        return p->gameObject().GetComponent<eng::RectTransform>()->anchoredPosition();
    }

    eng::RectTransform* paneRect = nullptr;
    LevelPreviewPane* pane = nullptr;
};

TEST_F(LevelPreviewPaneTest, SevenLevelsRunDownThreeColumns) {
    PackOf(7);
    pane->Setup("A");
    std::vector<LevelPreview*> p = Previews();
    ASSERT_EQ(p.size(), 7u);
    // Three columns of 300 less the last gap of 60, plus two margins of 20, give 880.
    EXPECT_FLOAT_EQ(paneRect->size().x, 880);
    // The first centre is 20 + 120 = 140 across and 20 + 90 = 110 down. A row step is 180 + 60 =
    // 240 and a column step 300, so the seventh preview starts the third column at 740.
    const eng::Vec2 expected[] = {{140, -110}, {140, -350}, {140, -590}, {440, -110},
                                  {440, -350}, {440, -590}, {740, -110}};
    for (size_t k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(At(p[k]), expected[k]);
        EXPECT_EQ(p[k]->targetLevel->levelID, "L" + std::to_string(k + 1));
        EXPECT_EQ(p[k]->colorizedGameObjects[0]->GetComponent<eng::UiImage>()->color, packs[0]->packColor);
    }
}

TEST_F(LevelPreviewPaneTest, ColumnsAndWidthFollowTheCount) {
    struct Case {
        int levels;
        float width;
    };
    // An empty pack gives the margins less a gap, here below nothing, so nothing.
    const Case cases[] = {{0, 0}, {1, 280}, {3, 280}, {4, 580}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        if (LevelBank* old = LevelBank::Instance()) eng::Destroy(old->gameObject());
        // The old bank has to be gone before PackOf makes the next one, and destruction takes
        // effect with the frame.
        Frames(1);
        PackOf(c.levels);
        pane->Setup("A");
        EXPECT_FLOAT_EQ(paneRect->size().x, c.width);
        EXPECT_EQ(Previews().size(), static_cast<size_t>(c.levels));
    }
    EXPECT_EQ(At(Previews()[3]), (eng::Vec2{440, -110}));  // the fourth level alone in its column's top row
}

TEST_F(LevelPreviewPaneTest, ASecondSetupReplacesThePreviewsAndTheFirstWaitsItsDelay) {
    PackOf(2);
    pane->Setup("A");
    // Both calls fall in the same frame, so the first set is still waiting to be destroyed when
    // the second is created. After one frame just two children may be left.
    pane->Setup("A");
    Frames(1);
    std::vector<LevelPreview*> p = Previews();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(pane->gameObject().childCount(), 2u);
    // The first preview waits 0.1 s, the second 0.2 s, before growing over 0.3 s.
    EXPECT_EQ(p[0]->transform().localScale.x, 0.f);
    Frames(3);  // 0.13 s
    EXPECT_GT(p[0]->transform().localScale.x, 0.f);
    EXPECT_EQ(p[1]->transform().localScale.x, 0.f);
}

TEST_F(LevelPreviewPaneTest, APreviewClickBlocksAllPreviewsForHalfASecondThenLoadsItsLevel) {
    PackOf(2);
    pane->Setup("A");
    std::vector<LevelPreview*> p = Previews();
    // No frame has run since Setup, so the previews have not grown yet, but a click already
    // counts.
    Click(*p[0]);
    Click(*p[1]);
    // Fourteen frames are 0.47 s and the fifteenth completes the 0.5 s. Here the gate opens
    // together with the request, whereas the level button's gate stays shut.
    Frames(14);
    EXPECT_TRUE(LevelPreview::recentlyClicked);
    EXPECT_FALSE(log->Contains("Request to load level"));
    Frames(1);
    EXPECT_FALSE(LevelPreview::recentlyClicked);
    EXPECT_TRUE(log->Has(eng::LogLevel::Info, "Request to load level L1"));
    EXPECT_EQ(log->Count("Request to load level"), 1);
    EXPECT_EQ(bank->CurrentLevelID(), "L1");
    EXPECT_TRUE(sounds.empty());  // previews click silently
}

}  // namespace
