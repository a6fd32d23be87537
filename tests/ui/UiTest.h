/*
 * Sets up the engine, a 1920x1080 screen and one event system for each test, and builds the
 * objects it works on. A test makes a canvas first and passes it, or an element below it, as the
 * parent of the next. Elements and graphics get their rectangle from the same layout struct.
 */
#pragma once
// A headless engine with a screen of a chosen size, an event system and helpers that build UI trees.
#include <string>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace eng::test {

// The size is a size delta, added to the span between the anchors: anchors {0, 0} and {1, 1} with
// size {0, 0} fill the parent, while equal anchors make it the plain size.
struct ElementLayout {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 position{}, size{100, 100};
};

class UiTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Set(1920, 1080);
        eventSystem = &GameObject::Create("EventSystem").AddComponent<EventSystem>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Keeps a size chosen by one test from reaching the next.
        Screen::Set(1920, 1080);
    }

    GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& o = GameObject::Create(name);
        o.AddComponent<Canvas>().sortingOrder = sortingOrder;
        o.AddComponent<CanvasScaler>();
        return o;
    }

    template <class G = Graphic>
    G& MakeGraphic(GameObject& parent, const std::string& name, const ElementLayout& l = {}) {
        GameObject& o = GameObject::Create(name, &parent);
        Place(o.AddComponent<RectTransform>(), l);
        return o.AddComponent<G>();
    }

    GameObject& MakeElement(GameObject& parent, const std::string& name, const ElementLayout& l = {}) {
        GameObject& o = GameObject::Create(name, &parent);
        Place(o.AddComponent<RectTransform>(), l);
        return o;
    }

    static void Place(RectTransform& rt, const ElementLayout& l) {
        rt.SetAnchors(l.anchorMin, l.anchorMax);
        rt.SetPivot(l.pivot);
        rt.SetSizeDelta(l.size);
        rt.SetAnchoredPosition(l.position);
    }

    EventSystem* eventSystem = nullptr;
};

}  // namespace eng::test
