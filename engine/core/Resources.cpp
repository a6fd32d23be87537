#include "engine/core/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/AssetGuard.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {
std::string& rootPath() {
    static std::string r;
    return r;
}

std::string DefaultRoot() {
    if (const char* env = std::getenv("DT_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
            if (fs::is_directory(p / "assets" / "content", ec)) return (p / "assets").string();
    }
    return "assets";
}

// Extensions tried, in order, for a name given without one.
const char* const kExtensions[] = {"", ".png", ".jpg", ".jpeg", ".json", ".txt", ".ogg", ".wav"};
}  // namespace

void Resources::SetRoot(const std::string& root) {
    rootPath() = root;
}

const std::string& Resources::Root() {
    if (rootPath().empty()) rootPath() = DefaultRoot();
    return rootPath();
}

std::optional<std::string> Resources::Resolve(const std::string& name) {
    std::string rel = name;
    for (char& c : rel)
        if (c == '\\') c = '/';
    fs::path p(rel);
    bool escapes = rel.empty() || p.is_absolute() || rel.front() == '/';
    for (const auto& part : p)
        if (part == "..") escapes = true;
    if (escapes) {
        Log::Error("Resource name '" + name + "' is outside the resources folder; refused");
        return std::nullopt;
    }
    std::error_code ec;
    for (const char* ext : kExtensions) {
        fs::path candidate = fs::path(Root()) / (rel + ext);
        if (!fs::is_regular_file(candidate, ec)) continue;
        if (auto why = AssetRefusal(candidate.string(), Root())) {
            Log::Error("Resource '" + name + "' (" + candidate.string() + ") refused: " + *why);
            return std::nullopt;
        }
        return candidate.string();
    }
    return std::nullopt;
}

bool Resources::Exists(const std::string& name) {
    return Resolve(name).has_value();
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& name) {
    auto path = Resolve(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary | std::ios::ate);
    if (!in) {
        Log::Error("Resource '" + name + "' could not be opened (" + *path + ")");
        return std::nullopt;
    }
    // One read of the whole file: pictures are hundreds of kilobytes.
    std::streamoff size = in.tellg();
    std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    in.seekg(0);
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        Log::Error("Resource '" + name + "' could not be read (" + *path + ")");
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    auto bytes = LoadBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace eng
