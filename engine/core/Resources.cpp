#include "engine/core/Resources.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/AssetGuard.h"
#include "engine/core/FileStream.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {
// Empty means "not chosen yet"; on Android the found root is itself empty (names relative to the package).
std::optional<std::string>& rootPath() {
    static std::optional<std::string> r;
    return r;
}

// The game sets the root from eng::AssetFinder (engine/platform); tools and tests name it in DT_ASSETS.
std::string DefaultRoot() {
    if (const char* env = std::getenv("DT_ASSETS"); env && *env) return env;
    return "assets";
}

// Every path a name resolves to passes here before it is read: the one place to refuse a file that is
// inside the root by name but not in fact.
bool AcceptResolved(const std::string& name, const fs::path& path) {
    if (!FileStream::CanRead(path.string())) return false;
    // Files on the local file system must stay inside the root once links are resolved; assets that
    // only a stream can read (an Android package's) have no links to follow.
    std::error_code ec;
    if (!fs::exists(path, ec)) return true;
    if (auto why = AssetRefusal(path.string(), Resources::Root())) {
        Log::Error("Resource '" + name + "' (" + path.string() + ") refused: " + *why);
        return false;
    }
    return true;
}

// Extensions tried, in order, for a name given without one.
const char* const kExtensions[] = {"", ".png", ".jpg", ".jpeg", ".json", ".txt", ".ogg", ".wav"};
}  // namespace

void Resources::SetRoot(const std::string& root) {
    if (root.empty())
        rootPath().reset();
    else
        rootPath() = root;
}

const std::string& Resources::Root() {
    if (!rootPath()) rootPath() = DefaultRoot();
    return *rootPath();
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
    for (const char* ext : kExtensions) {
        fs::path candidate = fs::path(Root()) / (rel + ext);
        if (AcceptResolved(name, candidate)) return candidate.string();
    }
    return std::nullopt;
}

bool Resources::Exists(const std::string& name) {
    return Resolve(name).has_value();
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& name) {
    auto path = Resolve(name);
    if (!path) return std::nullopt;
    FileRead read = FileStream::ReadAll(*path);
    if (!read.bytes)
        Log::Error("Resource '" + name + "' could not be read (" + *path + ": " + read.error + ")");
    return std::move(read.bytes);
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    auto bytes = LoadBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace eng
