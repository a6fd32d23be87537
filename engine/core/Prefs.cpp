#include "engine/core/Prefs.h"
#include "engine/core/EngineContext.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {
namespace {
struct Store {
    std::string path;
    nlohmann::json data = nlohmann::json::object();
    bool dirty = false;
};
Store& store() {
    return EngineState<Store>();
}

bool WriteDurably(const std::string& path, const std::string& text) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    bool ok = ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) return false;
    // The rename itself reaches the disk with the folder's entry.
    std::string dir = std::filesystem::path(path).parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void MoveAside(const std::string& path, const std::string& why) {
    std::string aside = path + ".corrupt";
    for (int i = 1; std::filesystem::exists(aside); ++i) aside = path + ".corrupt" + std::to_string(i);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    Log::Error("Preference file " + path + " is unreadable (" + why + "); kept as " + aside +
               ", starting with empty preferences");
}
}  // namespace

void Prefs::Open(const std::string& path) {
    Store& s = store();
    s.path = path;
    s.data = nlohmann::json::object();
    s.dirty = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::stringstream buf;
    buf << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(buf.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        MoveAside(path, j.is_discarded() ? "not valid JSON" : "not a JSON object");
        return;
    }
    for (auto& [k, v] : j.items()) {
        if (v.is_number_integer() || v.is_string())
            s.data[k] = v;
        else
            Log::Warning("Preference '" + k + "' in " + path +
                         " is neither an integer nor a string; ignored");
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
    store().data[key] = value;
    store().dirty = true;
}

bool Prefs::HasKey(const std::string& key) {
    return store().data.contains(key);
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

bool Prefs::Save() {
    Store& s = store();
    if (s.path.empty()) return false;
    if (!WriteDurably(s.path, s.data.dump(2) + "\n")) {
        Log::Error("Could not write preference file " + s.path);
        return false;
    }
    s.dirty = false;
    return true;
}

void Prefs::Reset() {
    store() = Store{};
}

}  // namespace eng
