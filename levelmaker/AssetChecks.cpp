/*
 * Finds broken level data and broken asset files before the game loads them. Difference areas are
 * tested number by number, and the first fault found is returned as text. Support files are
 * gathered by folder and extension, tested for being empty and then for their content: leading
 * bytes for fonts and audio, a real parse or decode for tables and pictures. Problems are
 * collected rather than thrown, so one run reports many files.
 */
#include "levelmaker/AssetChecks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>

namespace levelmaker {

namespace fs = std::filesystem;

namespace {
constexpr float kMaxExtent = 100.f;  // scene units; a picture is about 5
constexpr float kMinScale = 1e-3f;
constexpr float kMaxRotation = 360.f;

// The finite test comes first because a NaN compares false with the limit and would otherwise
// pass.
bool usable(const std::array<float, 3>& v, float limit) {
    for (float c : v)
        if (!std::isfinite(c) || std::fabs(c) > limit) return false;
    return true;
}

std::string text(const std::array<float, 3>& v) {
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + std::to_string(v[i]);
    return out + "]";
}

// Returns fewer than n bytes when the file is shorter or can't be opened, so a comparison with a
// full signature then simply fails.
std::string head(const fs::path& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// The files of a folder (recursively) with one of the extensions.
std::vector<fs::path> filesIn(const fs::path& folder, const std::set<std::string>& extensions) {
    std::vector<fs::path> out;
    std::error_code ec;
    // A folder that does not exist gives an empty list, not an error.
    if (!fs::is_directory(folder, ec)) return out;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec))
        if (extensions.count(e.path().extension().string())) out.push_back(e.path());
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

std::optional<std::string> areaProblem(const DifferenceArea& area) {
    if (!usable(area.position, kMaxExtent))
        return "position " + text(area.position) + " is not on the picture";
    // Only x and y need a minimum size. The absolute value lets mirrored, negative scales through,
    // and z may be zero.
    if (!usable(area.scale, kMaxExtent) || std::fabs(area.scale[0]) < kMinScale ||
        std::fabs(area.scale[1]) < kMinScale)
        return "scale " + text(area.scale) + " gives no usable size";
    if (!usable(area.rotation, kMaxRotation))
        return "rotation " + text(area.rotation) + " is not an angle in degrees (-360..360)";
    return std::nullopt;
}

std::vector<std::string> supportFileProblems(const fs::path& root) {
    std::vector<std::string> problems;
    auto empty = [&](const fs::path& p) {
        std::error_code ec;
        // file_size returns a huge value on failure, so the size alone would look fine; checking
        // ec makes an unreadable file count as empty too.
        if (fs::file_size(p, ec) > 0 && !ec) return false;
        problems.push_back(p.string() + ": empty file");
        return true;
    };
    const auto fonts = filesIn(root / "fonts", {".ttf", ".otf"});
    for (const fs::path& p : fonts) {
        if (empty(p)) continue;
        const std::string h = head(p, 4);
        // The length is passed explicitly because the signature contains zero bytes, at which a
        // plain literal would be cut short.
        if (h != std::string("\0\1\0\0", 4) && h != "OTTO" && h != "true")
            problems.push_back(p.string() + ": not a TrueType or OpenType font");
    }
    for (const fs::path& p : filesIn(root / "audio", {".ogg", ".wav"})) {
        if (empty(p)) continue;
        const std::string want = p.extension() == ".ogg" ? "OggS" : "RIFF";
        if (head(p, 4) != want)
            problems.push_back(p.string() + ": not an " + p.extension().string().substr(1) + " file");
    }
    const auto tables = filesIn(root / "lang", {".json"});
    for (const fs::path& p : tables) {
        if (empty(p)) continue;
        std::ifstream in(p);
        // With exceptions turned off, malformed JSON comes back as a discarded value, which is not
        // an object and so is reported below.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        bool ok = j.is_object();
        // Starts at the end when the root is no object and stops at the first value that is not a
        // string. An empty object passes.
        for (auto it = ok ? j.begin() : j.end(); ok && it != j.end(); ++it) ok = it->is_string();
        if (!ok) problems.push_back(p.string() + ": not a JSON object of texts");
    }
    for (const fs::path& p : filesIn(root / "ui", {".png", ".jpg"})) {
        if (empty(p)) continue;
        // imread signals an undecodable file with an empty matrix, so this decodes each picture in
        // full.
        if (cv::imread(p.string(), cv::IMREAD_UNCHANGED).empty())
            problems.push_back(p.string() + ": not a picture that can be decoded");
    }
    return problems;
}

}  // namespace levelmaker
