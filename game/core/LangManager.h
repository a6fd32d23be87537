#pragma once
// The game's texts in the device language. One instance lives for the whole run: at creation it picks
// the language suffix, loads "lang/lang@" + suffix (else the default language's table, else an empty
// one) and then answers text lookups by key and localised sprite lookups.
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class LangManager : public eng::Component {
  public:
    ENG_COMPONENT(LangManager)

    static inline eng::Ref<LangManager> instance;
    static constexpr const char* separator = "@";

    // Suffix of the device language; keeps that value even when its strings fell back to the default.
    std::string suffix = "en_US";
    std::string defaultSuffix = "en_US";
    // The strings resource that was loaded, and its table of texts by key.
    std::string strings_txt;
    nlohmann::json strings_JSON = nlohmann::json::object();

    // "fr", "de", "pl", "es" for those languages, "en_US" for any other two-letter code.
    static std::string SuffixFor(const std::string& languageCode);

    // The text under key, or key itself when the table has none.
    std::string GetString(const std::string& key) const;
    // The picture key + "@" + suffix; null when there is none (no fallback to the default language).
    std::shared_ptr<eng::Sprite> GetSprite(const std::string& key) const;
    // Sprite number index of the sheet key + "@" + suffix, else of the default language's sheet; null
    // when neither holds that many (or index is negative).
    std::shared_ptr<eng::Sprite> GetSprite(const std::string& key, int index) const;

  protected:
    void Awake() override;

  private:
    // The table of resource "lang/lang@" + langSuffix, or nothing when it is missing or unusable
    // (then one line says why).
    static std::optional<nlohmann::json> LoadStrings(const std::string& langSuffix, std::string& text);
};
