#pragma once
// A level bank over a small hand-made catalog (packs A, B, C; tutorial T1, T2), with the preference
// store kept in a scratch file so that tests can check what was flushed.
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "game/content/LevelBank.h"
#include "tests/support/EngineTest.h"

class BankFixture : public eng::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Prefs::Open(PrefsFile());
        a1 = Level("A1");
        a2 = Level("A2");
        b1 = Level("B1");
        c1 = Level("C1");
        t1 = Level("T1");
        t2 = Level("T2");
        packs = {Pack("A", {0.1f, 0.2f, 0.3f, 1}, {a1, a2}), Pack("B", {0.4f, 0.5f, 0.6f, 1}, {b1}),
                 Pack("C", {0.7f, 0.8f, 0.9f, 1}, {c1})};
        tutorial = {t1, t2};
    }

    static std::shared_ptr<QVRLevel> Level(const std::string& id) {
        auto l = std::make_shared<QVRLevel>();
        l->levelID = id;
        return l;
    }
    static std::shared_ptr<QVRPack> Pack(const std::string& id, eng::Color color,
                                         std::vector<std::shared_ptr<QVRLevel>> levels) {
        auto p = std::make_shared<QVRPack>();
        p->packID = id;
        p->packName = "Pack " + id;
        p->packColor = color;
        p->levels = std::move(levels);
        return p;
    }

    // A bank created as a scene would create it: authored fields in place before it wakes.
    LevelBank& MakeBank(eng::GameObject* popupTemplate = nullptr) {
        eng::GameObject& o = eng::GameObject::Create("LevelBank");
        o.SetActive(false);
        LevelBank& bank = o.AddComponent<LevelBank>();
        bank.packList = packs;
        bank.tutorialList = tutorial;
        bank.loadingPopupObject = popupTemplate;
        o.SetActive(true);
        return bank;
    }

    // A new run: the old bank gone, the store read back from its file.
    LevelBank& Restart() {
        if (LevelBank* old = LevelBank::Instance()) eng::Destroy(old->gameObject());
        Frames(1);
        eng::Prefs::Reset();
        eng::Prefs::Open(PrefsFile());
        return MakeBank();
    }

    std::string PrefsFile() const { return dir.File("prefs.json"); }
    // What the preference file holds under key: what survives a crash right now.
    std::optional<std::string> Stored(const std::string& key) const {
        std::ifstream in(PrefsFile());
        if (!in) return std::nullopt;
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (!j.is_object() || !j.contains(key)) return std::nullopt;
        return j[key].get<std::string>();
    }

    eng::test::ScratchDir dir;
    std::shared_ptr<QVRLevel> a1, a2, b1, c1, t1, t2;
    std::vector<std::shared_ptr<QVRPack>> packs;
    std::vector<std::shared_ptr<QVRLevel>> tutorial;
};
