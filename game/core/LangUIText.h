#pragma once
// Put on a text label: on its first frame the label's text becomes its translation. The key is the
// authored `key`, or when that is empty the label's authored text, which is kept as the key so that a
// later UpdateText translates the same key again and not the already translated text.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

class LangUIText : public eng::Component {
  public:
    ENG_COMPONENT(LangUIText)

    std::string key;
    eng::Ref<eng::TextLabel> textUI;

    void UpdateText();
    // For a binding that hands over a key.
    void UpdateText(const std::string& externalKey);

  protected:
    void Start() override;

  private:
    void FindLabel();
    void Translate();
};
