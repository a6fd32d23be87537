/*
 * Routes named events from the code that raises them to the listeners subscribed to them.
 * Subscribing and triggering go through instance(), which searches the scene when no bus is
 * cached; unsubscribing uses the cached reference alone. The overloads pick one of two maps, so a
 * string listener and a vector listener under the same name never meet. A trigger returns only
 * after its listeners have run.
 */
#include "game/core/ZqEventManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

ZqEventManager* ZqEventManager::instance() {
    if (ZqEventManager* live = eventManager.get()) return live;
    ZqEventManager* found = eng::FindObjectOfType<ZqEventManager>();
    if (!found) {
        eng::Log::Error("No active ZqEventManager object found in the scene!");
        return nullptr;
    }
    eventManager = found;
    eng::DontDestroyOnLoad(found->gameObject());
    return found;
}

void ZqEventManager::Awake() {
    // This only compares and does not register the bus: a bus becomes the cached one when
    // instance() first finds it.
    ZqEventManager* live = eventManager.get();
    // A bus that a reloaded scene brings gives way to the one in use.
    if (live && live != this) eng::Destroy(gameObject());
}

void ZqEventManager::StartListening(const std::string& eventName, ZqStringListener listener) {
    // The index operator creates the event on the first subscription to a name.
    if (ZqEventManager* bus = instance())
        bus->stringEventDictionary[eventName].AddListener(std::move(listener));
}

void ZqEventManager::StartListening(const std::string& eventName, ZqVectorListener listener) {
    if (ZqEventManager* bus = instance())
        bus->vectorEventDictionary[eventName].AddListener(std::move(listener));
}

// Unsubscribing never searches: components unsubscribe while scenes are torn down, when the bus may be gone.
void ZqEventManager::StopListening(const std::string& eventName, const ZqStringListener& listener) {
    ZqEventManager* bus = eventManager.get();
    if (!bus) return;
    // A lookup with find, unlike the index operator, adds no empty entry for a name that was never
    // subscribed.
    auto it = bus->stringEventDictionary.find(eventName);
    if (it != bus->stringEventDictionary.end()) it->second.RemoveListener(listener);
}

void ZqEventManager::StopListening(const std::string& eventName, const ZqVectorListener& listener) {
    ZqEventManager* bus = eventManager.get();
    if (!bus) return;
    auto it = bus->vectorEventDictionary.find(eventName);
    if (it != bus->vectorEventDictionary.end()) it->second.RemoveListener(listener);
}

void ZqEventManager::TriggerEvent(const std::string& eventName, std::optional<std::string> str) {
    std::string payload = str ? std::move(*str) : eventName;
    ZqEventManager* bus = instance();
    if (!bus) return;
    // A listener may subscribe to a new name while Invoke runs: inserting into a std::map leaves
    // this iterator valid.
    auto it = bus->stringEventDictionary.find(eventName);
    if (it != bus->stringEventDictionary.end()) it->second.Invoke(payload);
}

void ZqEventManager::TriggerEvent(const std::string& eventName, const char* str) {
    // The null test comes first because a std::string must not be built from a null pointer.
    // Passing an optional selects the overload above, not this one again.
    TriggerEvent(eventName, str ? std::optional<std::string>(str) : std::nullopt);
}

void ZqEventManager::TriggerEvent(const std::string& eventName, eng::Vec4 vec) {
    ZqEventManager* bus = instance();
    if (!bus) return;
    auto it = bus->vectorEventDictionary.find(eventName);
    if (it != bus->vectorEventDictionary.end()) it->second.Invoke(vec);
}
