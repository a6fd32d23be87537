#pragma once
// Opens and closes the menu's tab page (the pack strip and the level pane) over the page it was opened
// from. Over the intro screen the intro is put to sleep while the tab page shows, so that the back key
// does not quit under it; over the level selection screen the screen's gates stay closed meanwhile
// (the page opens only while the screen takes input), so that its arrows and back key rest. The back
// button and the back key close the tab page and give the page below its input back.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PackBrowser : public eng::Component {
  public:
    ENG_COMPONENT(PackBrowser)

    // The tab page; inactive until opened.
    eng::Ref<eng::GameObject> tabPage;
    // The page put to sleep while the tab page shows (the intro); optional.
    eng::Ref<eng::GameObject> sleepingPage;

    bool IsOpen() const;
    void OpenOverIntro(eng::GameObject& intro);
    void OpenOverSelection();
    void Close();

  protected:
    void Update() override;

  private:
    void Show();
    bool gatesHeld_ = false;
    bool closeNext_ = false;
};
