#include "game/core/InvokeUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"

void InvokeUtility::Invoke(eng::Component& mb, std::function<void()> f, float delay) {
    // A host that is inactive now never starts the action, even if it is activated again before it is due.
    if (!mb.gameObject().activeInHierarchy() || mb.gameObject().destroyRequested()) return;
    eng::Scheduler::Schedule(mb, delay, std::move(f));
}
