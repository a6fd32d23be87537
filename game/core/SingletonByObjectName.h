#pragma once
// Keeps one surviving copy of a scene object that several scenes contain: the first object of a name
// wins and survives scene loads; every later object of that name destroys itself at creation.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SingletonByObjectName : public eng::Component {
  public:
    ENG_COMPONENT(SingletonByObjectName)

    // Entries are never removed: once the winner of a name is gone, later objects of that name still
    // give way to it.
    static std::map<std::string, eng::Ref<eng::GameObject>>& SingletonRegistry();
    // Forgets every entry (a fresh run in tests).
    static void ResetRegistry();

  protected:
    void Awake() override;
};
