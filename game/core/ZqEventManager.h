#pragma once
// The named-event bus. Components subscribe listeners to event names and any code raises a name with a
// payload; delivery is synchronous, in subscription order. Two families share nothing: string events
// and four-float vector events. The one bus is found lazily on first use and then survives scene loads.
#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/ZqStringEvent.h"
#include "game/core/ZqVectorEvent.h"

class ZqEventManager : public eng::Component {
  public:
    ENG_COMPONENT(ZqEventManager)

    // One entry per name that has ever had a listener; entries stay when emptied.
    std::map<std::string, ZqStringEvent> stringEventDictionary;
    std::map<std::string, ZqVectorEvent> vectorEventDictionary;

    static inline eng::Ref<ZqEventManager> eventManager;

    // The bus in use, found and kept alive on first call; null (with an error line) when there is none.
    static ZqEventManager* instance();

    static void StartListening(const std::string& eventName, ZqStringListener listener);
    static void StartListening(const std::string& eventName, ZqVectorListener listener);
    static void StopListening(const std::string& eventName, const ZqStringListener& listener);
    static void StopListening(const std::string& eventName, const ZqVectorListener& listener);

    // Without a string (nullopt or a null pointer) listeners receive the event name itself.
    static void TriggerEvent(const std::string& eventName, std::optional<std::string> str = std::nullopt);
    static void TriggerEvent(const std::string& eventName, const char* str);
    static void TriggerEvent(const std::string& eventName, eng::Vec4 vec);

    // Shorthands for a component's own method.
    template <class T, class M>
    static void StartListening(const std::string& eventName, T* target, M method) {
        StartListening(eventName, ZqListener<PayloadOf<M>>::Bind(target, method));
    }
    template <class T, class M>
    static void StopListening(const std::string& eventName, T* target, M method) {
        StopListening(eventName, ZqListener<PayloadOf<M>>::Bind(target, method));
    }

  protected:
    void Awake() override;

  private:
    template <class M>
    struct Payload;
    template <class T, class P>
    struct Payload<void (T::*)(const P&)> {
        using type = P;
    };
    template <class T, class P>
    struct Payload<void (T::*)(P)> {
        using type = P;
    };
    template <class M>
    using PayloadOf = typename Payload<M>::type;
};
