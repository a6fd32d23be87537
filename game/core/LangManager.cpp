/*
 * Loads one table of texts for the device language and answers lookups from it. Awake settles the
 * suffix and the table, with LoadStrings reading and checking each candidate; the lookups then
 * work from what Awake left. Texts fall back to the default language as a whole table, not key by
 * key, while indexed sprites fall back on each call.
 */
#include "game/core/LangManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/SpriteSheet.h"

namespace {
const char* const kStringsPrefix = "lang/lang";
}

// Only exact codes match: "de" stays "de", while "it" or "de_AT" gives "en_US".
std::string LangManager::SuffixFor(const std::string& languageCode) {
    if (languageCode == "fr" || languageCode == "de" || languageCode == "pl" || languageCode == "es")
        return languageCode;
    return "en_US";
}

void LangManager::Awake() {
    // A second manager leaves before it touches the shared instance, so the first one's table
    // stays in use.
    if (instance && instance.get() != this) {
        eng::Destroy(gameObject());
        return;
    }
    eng::DontDestroyOnLoad(gameObject());
    instance = this;

    suffix = SuffixFor(eng::Application::SystemLanguage());
    std::optional<nlohmann::json> table = LoadStrings(suffix, strings_txt);
    // Skipped when the first try already was the default, since the same load would only fail and
    // log again.
    if (!table && defaultSuffix != suffix) table = LoadStrings(defaultSuffix, strings_txt);
    if (!table) strings_txt = "{}";
    strings_JSON = table ? std::move(*table) : nlohmann::json::object();
}

std::optional<nlohmann::json> LangManager::LoadStrings(const std::string& langSuffix, std::string& text) {
    const std::string name = std::string(kStringsPrefix) + separator + langSuffix;
    std::optional<std::string> loaded = eng::Resources::LoadText(name);
    if (!loaded) {
        eng::Log::Warning("WARNING! Strings resource " + name + " not found");
        return std::nullopt;
    }
    // With exceptions off, malformed JSON comes back as a discarded value, which the next check
    // turns into a log line and an empty result.
    nlohmann::json doc = nlohmann::json::parse(*loaded, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        eng::Log::Error("Error: strings resource " + name + " is not a JSON object; ignoring it");
        return std::nullopt;
    }
    // A null value means "no text": the key shows. Anything else that is not a string is a broken file.
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string() && !value.is_null()) {
            eng::Log::Error("Error: strings resource " + name +
                            " has a value that is not a string, under key \"" + key + "\"; ignoring it");
            return std::nullopt;
        }
    }
    // Written only after every check has passed, so a rejected file leaves the caller's string as
    // it was.
    text = std::move(*loaded);
    return doc;
}

std::string LangManager::GetString(const std::string& key) const {
    auto it = strings_JSON.find(key);
    if (it == strings_JSON.end() || !it->is_string()) return key;
    return it->get<std::string>();
}

std::shared_ptr<eng::Sprite> LangManager::GetSprite(const std::string& key) const {
    auto sprites = SpriteSheet::LoadAll(key + separator + suffix);
    return sprites.empty() ? nullptr : sprites.front();
}

std::shared_ptr<eng::Sprite> LangManager::GetSprite(const std::string& key, int index) const {
    if (index < 0) return nullptr;
    const auto at = static_cast<size_t>(index);
    auto sprites = SpriteSheet::LoadAll(key + separator + suffix);
    // For suffix "de", index 3 and a German sheet of three sprites, the default sheet is asked for
    // its sprite 3 instead.
    if (at < sprites.size()) return sprites[at];
    sprites = SpriteSheet::LoadAll(key + separator + defaultSuffix);
    return at < sprites.size() ? sprites[at] : nullptr;
}
