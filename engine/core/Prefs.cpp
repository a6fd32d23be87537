#include "engine/core/Prefs.h"
#include "engine/core/EngineContext.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/PrefsFile.h"

namespace eng {
namespace {
struct Store {
    std::string path;
    std::string writePath;  // where saves go: the path, or the file a link at the path leads to
    nlohmann::json data = nlohmann::json::object();
    bool dirty = false;
    bool savingDisabled = false;  // the file at open must be kept as it is
    std::string saveProblem;
    std::set<std::string> badValuesLogged;
};
Store& store() {
    return EngineState<Store>();
}

// Length of the well-formed UTF-8 sequence at text[i], or 0 when the bytes there are malformed.
size_t Utf8SequenceAt(const std::string& text, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = b(i);
    if (c < 0x80) return 1;
    size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (n == 0 || c > 0xF4 || i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points past U+10FFFF.
    if (c == 0xE0 && b(i + 1) < 0xA0) return 0;
    if (c == 0xED && b(i + 1) >= 0xA0) return 0;
    if (c == 0xF0 && b(i + 1) < 0x90) return 0;
    if (c == 0xF4 && b(i + 1) >= 0x90) return 0;
    return n;
}

// The text with every malformed byte replaced by U+FFFD; `changed` tells whether there was one.
std::string RepairUtf8(const std::string& text, bool& changed) {
    changed = false;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t n = Utf8SequenceAt(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            changed = true;
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

void DisableSaving(Store& s, const std::string& why) {
    s.savingDisabled = true;
    s.saveProblem = why;
}

// Takes in the keys of a parsed file; false when it is not a usable store.
bool TakeValues(Store& s, const std::string& text, std::string& why) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = j.is_discarded() ? "not valid JSON" : "not a JSON object";
        return false;
    }
    for (auto& [k, v] : j.items()) {
        if (v.is_string()) {
            s.data[k] = v;
        } else if (v.is_number_integer()) {
            // Stored by another program or by hand: an integer outside our range keeps its sign and
            // its being non-zero instead of wrapping (4294967296 would read as 0, "off").
            long long n = v.is_number_unsigned() && v.get<unsigned long long>() > LLONG_MAX
                              ? LLONG_MAX
                              : v.get<long long>();
            if (n > INT_MAX || n < INT_MIN) {
                int clamped = n > INT_MAX ? INT_MAX : INT_MIN;
                Log::Warning("Preference '" + k + "' in " + s.path + " holds " + v.dump() +
                             ", outside the integer range; read as " + std::to_string(clamped));
                s.data[k] = clamped;
            } else {
                s.data[k] = static_cast<int>(n);
            }
        } else {
            Log::Warning("Preference '" + k + "' in " + s.path +
                         " is neither an integer nor a string; ignored");
        }
    }
    return true;
}

// A corrupt file goes aside so that the next save cannot overwrite it. When it cannot move (a
// read-only folder), it stays where it is and nothing is saved over it in this run.
void SetAside(Store& s, const std::string& why) {
    std::string moveWhy;
    std::string aside = MoveFileAside(s.path, moveWhy);
    if (!aside.empty()) {
        Log::Error("Preference file " + s.path + " is unreadable (" + why + "); kept as " + aside +
                   ", starting with empty preferences");
        return;
    }
    Log::Error("Preference file " + s.path + " is unreadable (" + why + ") and could not be moved aside (" +
               moveWhy +
               "); left in place and not overwritten, starting with empty preferences; nothing "
               "is saved in this run");
    DisableSaving(s, "the preference file is unreadable and could not be moved aside");
}
}  // namespace

void Prefs::Open(const std::string& path) {
    Store& s = store();
    s = Store{};
    s.path = path;
    std::string linkNote;
    s.writePath = PrefsWriteTarget(path, linkNote);
    if (!linkNote.empty()) Log::Info(linkNote);

    using Kind = PrefsFileRead::Kind;
    PrefsFileRead file = ReadPrefsFile(s.writePath);
    switch (file.kind) {
        case Kind::Missing:
            return;
        case Kind::Unreadable:
        case Kind::NotRegular:
            Log::Error("Preference file " + path + " cannot be used (" + file.why +
                       "); left untouched, starting with empty preferences; nothing is saved in this run");
            DisableSaving(s, "the preference file cannot be read");
            return;
        case Kind::TooLarge:
            SetAside(s, file.why);
            return;
        case Kind::Ok:
            break;
    }
    std::string why;
    if (!TakeValues(s, file.text, why)) {
        s.data = nlohmann::json::object();
        SetAside(s, why);
        return;
    }
    if (IsReadOnlyFile(s.writePath)) {
        Log::Error("Preference file " + path +
                   " is read-only; it is kept as it is and nothing is saved in this run");
        DisableSaving(s, "the preference file is read-only");
    }
}

const std::string& Prefs::Path() {
    return store().path;
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    auto& d = store().data;
    auto it = d.find(key);
    if (it == d.end() || !it->is_number_integer()) return defaultValue;
    return it->get<int>();
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto& d = store().data;
    auto it = d.find(key);
    if (it == d.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void Prefs::SetInt(const std::string& key, int value) {
    store().data[key] = value;
    store().dirty = true;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Store& s = store();
    bool changed = false;
    std::string stored = RepairUtf8(value, changed);
    // The file is JSON, which holds only UTF-8: a stray byte (from a command-line id, say) would make
    // every later save fail. It is stored replaced by U+FFFD, reported once per key.
    if (changed && s.badValuesLogged.insert(key).second)
        Log::Error("Preference '" + key +
                   "' was given text that is not valid UTF-8; its malformed bytes "
                   "are stored as U+FFFD");
    s.data[key] = stored;
    s.dirty = true;
}

bool Prefs::HasKey(const std::string& key) {
    return store().data.contains(key);
}

bool Prefs::HasString(const std::string& key) {
    auto& d = store().data;
    auto it = d.find(key);
    return it != d.end() && it->is_string();
}

void Prefs::DeleteKey(const std::string& key) {
    store().data.erase(key);
    store().dirty = true;
}

void Prefs::DeleteAll() {
    store().data = nlohmann::json::object();
    store().dirty = true;
}

bool Prefs::Dirty() {
    return store().dirty;
}

const std::string& Prefs::SaveProblem() {
    return store().saveProblem;
}

bool Prefs::Save() {
    Store& s = store();
    if (s.path.empty() || s.savingDisabled) return false;
    std::string text, why;
    try {
        text = s.data.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (why.empty() && WriteFileDurably(s.writePath, text, why)) {
        s.dirty = false;
        if (!s.saveProblem.empty()) Log::Info("Preference file " + s.path + " written again");
        s.saveProblem.clear();
        return true;
    }
    // Once per spell of failures, not at every save: the player plays on and is told in the game.
    if (s.saveProblem.empty())
        Log::Error("Could not write preference file " + s.path + " (" + why +
                   "); progress is kept in memory and saved with the next change that succeeds");
    s.saveProblem = "the preference file cannot be written";
    return false;
}

void Prefs::Reset() {
    store() = Store{};
}

}  // namespace eng
