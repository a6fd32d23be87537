#pragma once
// Opens a web address with the device's handler; bound to a UI control that carries the address.
#include <string>

#include "engine/core/Component.h"

class LoadURL : public eng::Component {
  public:
    ENG_COMPONENT(LoadURL)
    void OpenURLString(const std::string& url);
};
