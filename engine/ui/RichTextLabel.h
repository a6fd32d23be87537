#pragma once
// A text label that reads rich-text markup (<b>, <i>, <color=…>, <size=…>, <br>; see gfx/RichText.h).
#include "engine/ui/TextLabel.h"

namespace eng {

class RichTextLabel : public TextLabel {
  public:
    ENG_COMPONENT(RichTextLabel)
    RichTextLabel() { richText = true; }
};

}  // namespace eng
