/*
 * Turns levels, packs and the catalog into JSON and back, and reads and writes the files that hold
 * them. Reading checks only that fields exist and have the right type, and throws at the first one
 * that does not; whether the values make sense is left to the caller. Writing goes through a
 * temporary file beside the target that is then renamed over it. FileBatch splits these two steps,
 * so that several files are written in full before the first target is replaced.
 */
#include "levelmaker/Content.h"

#include <cfloat>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace levelmaker {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Floats written as the short decimals they stand for (0.78, not 0.7799999713897705).
double tidy(float v) {
    // Five decimals are kept: 0.7799999713897705 * 1e5 is about 77999.997, which rounds to 78000
    // and gives 0.78.
    return std::round(static_cast<double>(v) * 1e5) / 1e5;
}

ordered_json vec3(const std::array<float, 3>& v) {
    return ordered_json::array({tidy(v[0]), tidy(v[1]), tidy(v[2])});
}

// Returns a reference into j, so j must outlive it. A field that is present but null is returned
// too, and fails the type test of the caller.
const json& field(const json& j, const char* name) {
    if (!j.is_object()) throw std::runtime_error("expected a JSON object");
    auto it = j.find(name);
    if (it == j.end()) throw std::runtime_error(std::string("missing field \"") + name + "\"");
    return *it;
}

std::string stringField(const json& j, const char* name) {
    const json& v = field(j, name);
    if (!v.is_string()) throw std::runtime_error(std::string("field \"") + name + "\" is not a string");
    return v.get<std::string>();
}

// The length must match exactly: neither a short nor a long array is accepted. The text in `what`
// only names the place in the message, such as diffs[0].position.
template <size_t N>
std::array<float, N> floats(const json& v, const std::string& what) {
    if (!v.is_array() || v.size() != N)
        throw std::runtime_error(what + " is not an array of " + std::to_string(N) + " numbers");
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i) {
        if (!v[i].is_number()) throw std::runtime_error(what + " holds a non-number");
        // Through double: beyond float's range is infinite (and refused by check), not undefined.
        const double d = v[i].get<double>();
        // FLT_MAX is about 3.4e38, so 1e39 becomes infinity and -1e39 minus infinity; in a
        // packColor the checker's 0..1 test then refuses it.
        out[i] = std::fabs(d) > FLT_MAX ? (d > 0 ? HUGE_VALF : -HUGE_VALF) : static_cast<float>(d);
    }
    return out;
}

// Keeps order, duplicates and empty strings as they stand; the checker judges the ids.
std::vector<std::string> stringList(const json& j, const char* name) {
    const json& v = field(j, name);
    if (!v.is_array()) throw std::runtime_error(std::string("field \"") + name + "\" is not a list");
    std::vector<std::string> out;
    for (const json& e : v) {
        if (!e.is_string())
            throw std::runtime_error(std::string("field \"") + name + "\" holds a non-string");
        out.push_back(e.get<std::string>());
    }
    return out;
}

}  // namespace

ordered_json toJson(const LevelData& level) {
    // Made an array from the start, so a level without differences is written as [] and not as
    // null, which levelFromJson would refuse.
    ordered_json diffs = ordered_json::array();
    for (const DifferenceArea& d : level.diffs)
        diffs.push_back(
            {{"position", vec3(d.position)}, {"scale", vec3(d.scale)}, {"rotation", vec3(d.rotation)}});
    // An ordered_json keeps its keys in the order given here, so files saved again keep the same
    // layout.
    return {{"levelID", level.levelID},
            {"authorsName", level.authorsName},
            {"licenceNote", level.licenceNote},
            {"difficulty", tidy(level.difficulty)},
            {"diffs", diffs}};
}

ordered_json toJson(const PackData& pack) {
    const auto& c = pack.packColor;
    return {{"packID", pack.packID},
            {"packName", pack.packName},
            {"packColor", ordered_json::array({tidy(c[0]), tidy(c[1]), tidy(c[2]), tidy(c[3])})},
            {"previewLevelIndex", pack.previewLevelIndex},
            {"levels", pack.levels}};
}

ordered_json toJson(const CatalogData& catalog) {
    return {{"packs", catalog.packs}, {"tutorial", catalog.tutorial}};
}

// Fields it does not know are ignored, and empty strings or an empty diffs list pass; checkLevel
// reports those.
LevelData levelFromJson(const json& j) {
    LevelData level;
    level.levelID = stringField(j, "levelID");
    level.authorsName = stringField(j, "authorsName");
    level.licenceNote = stringField(j, "licenceNote");
    const json& difficulty = field(j, "difficulty");
    if (!difficulty.is_number()) throw std::runtime_error("field \"difficulty\" is not a number");
    level.difficulty = difficulty.get<float>();
    const json& diffs = field(j, "diffs");
    if (!diffs.is_array()) throw std::runtime_error("field \"diffs\" is not a list");
    for (size_t i = 0; i < diffs.size(); ++i) {
        // Counts from zero as JSON does, while the checker's messages count from one: diffs[0]
        // here is "difference 1" there.
        const std::string what = "diffs[" + std::to_string(i) + "].";
        DifferenceArea d;
        d.position = floats<3>(field(diffs[i], "position"), what + "position");
        d.scale = floats<3>(field(diffs[i], "scale"), what + "scale");
        d.rotation = floats<3>(field(diffs[i], "rotation"), what + "rotation");
        level.diffs.push_back(d);
    }
    return level;
}

PackData packFromJson(const json& j) {
    PackData pack;
    pack.packID = stringField(j, "packID");
    pack.packName = stringField(j, "packName");
    pack.packColor = floats<4>(field(j, "packColor"), "packColor");
    const json& preview = field(j, "previewLevelIndex");
    // A number written as 2.0 is refused, since the parser stores it as floating point. Whether
    // the index names a level is tested in checkPack.
    if (!preview.is_number_integer())
        throw std::runtime_error("field \"previewLevelIndex\" is not an integer");
    pack.previewLevelIndex = preview.get<int>();
    pack.levels = stringList(j, "levels");
    return pack;
}

CatalogData catalogFromJson(const json& j) {
    CatalogData catalog;
    catalog.packs = stringList(j, "packs");
    catalog.tutorial = stringList(j, "tutorial");
    return catalog;
}

// The first ending that exists wins, so a .jpg hides a .png of the same name. An empty path means
// none was found; errors while looking count as not found.
fs::path findLevelImage(const AssetPaths& assets, const std::string& id, const std::string& suffix) {
    for (const char* ext : {".jpg", ".jpeg", ".png"}) {
        fs::path p = assets.images() / (id + "_" + suffix + ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return {};
}

namespace {

// The temporary lies in the target's own folder, because a rename cannot cross file systems. The
// process id in its name keeps two processes writing the same target apart.
fs::path writeTemporary(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    // A failure here is not tested, because opening the file below then fails and is reported.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    const fs::path tmp = path.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out first, so that a full disk shows in the test below and not
        // unseen at closing.
        out.flush();
        if (!out) {
            fs::remove(tmp, ec);
            throw std::runtime_error("cannot write " + path.string());
        }
    }
    return tmp;
}

}  // namespace

// Clears up a batch that was dropped or whose commit failed; after a full commit the list is
// empty. The error code keeps remove from throwing inside a destructor.
FileBatch::~FileBatch() {
    std::error_code ec;
    for (const auto& [tmp, final] : staged_) fs::remove(tmp, ec);
}

// The target is untouched until commit. If writing throws, nothing is added to the list, and the
// files staged earlier wait for the destructor.
void FileBatch::stage(const fs::path& path, const std::string& bytes) {
    staged_.push_back({writeTemporary(path, bytes), path});
}

// Renames in the order of staging and stops at the first failure. The list is then left as it was,
// so the destructor removes the temporaries not yet renamed; targets already replaced stay
// replaced.
void FileBatch::commit() {
    std::error_code ec;
    for (const auto& [tmp, final] : staged_) {
        fs::rename(tmp, final, ec);
        if (ec) throw std::runtime_error("cannot write " + final.string() + ": " + ec.message());
    }
    staged_.clear();
}

// Someone reading the target sees the whole old file or the whole new one, because a POSIX rename
// swaps them in one step.
void writeFileAtomic(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    const fs::path tmp = writeTemporary(path, bytes);
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        throw std::runtime_error("cannot write " + path.string() + ": " + ec.message());
    }
}

void writeJsonAtomic(const fs::path& path, const ordered_json& j) {
    // The text is built before any file is opened, so a string that is not valid UTF-8 throws here
    // and leaves the disk alone.
    writeFileAtomic(path, j.dump(2) + "\n");
}

// Binary mode keeps the bytes as they are. An empty file gives an empty string and no error, which
// the JSON parser then refuses.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Stops at the first reason found. `why` may be null and is left alone when the id is valid.
bool isValidId(const std::string& id, std::string* why) {
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (id.empty()) return fail("is empty");
    if (id.find('%') != std::string::npos) return fail("contains \"%\"");
    // Refusing dots and slashes keeps an id to one plain name, so "../x" cannot lead out of its
    // folder. The cast matters where char is signed: bytes of accented letters would be negative
    // there and count as below 0x20.
    for (char c : id)
        if (c == '/' || c == '\\' || c == '.' || c == ' ' || static_cast<unsigned char>(c) < 0x20)
            return fail("contains a character that cannot be part of a file name");
    return true;
}

}  // namespace levelmaker
