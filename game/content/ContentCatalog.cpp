#include "game/content/ContentCatalog.h"

#include <cfloat>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {
using nlohmann::json;

// A field problem: the field's path inside the file and what is wrong with it.
struct Problem {
    std::string field;
    std::string what;
};

void Report(const std::string& file, const Problem& p, const std::string& leftOut) {
    eng::Log::Error("Error in " + file + ": field \"" + p.field + "\" " + p.what + "; " + leftOut +
                    " left out");
}

std::optional<json> ReadJson(const std::string& file, const std::string& leftOut) {
    auto text = eng::Resources::LoadText(file);
    if (!text) {
        eng::Log::Error("Error: " + file + " is missing; " + leftOut + " left out");
        return std::nullopt;
    }
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        eng::Log::Error("Error: " + file + " is not a JSON object; " + leftOut + " left out");
        return std::nullopt;
    }
    return j;
}

// Field readers: they fill `out` or return the problem.
std::optional<Problem> String(const json& j, const char* key, std::string& out, bool required = true) {
    auto it = j.find(key);
    if (it == j.end()) return required ? std::optional<Problem>({key, "is missing"}) : std::nullopt;
    if (!it->is_string()) return Problem{key, "is not a string"};
    out = it->get<std::string>();
    return std::nullopt;
}

std::optional<Problem> Number(const json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return Problem{key, "is missing"};
    if (!it->is_number()) return Problem{key, "is not a number"};
    double d = it->get<double>();
    out = std::fabs(d) > FLT_MAX ? (d > 0 ? HUGE_VALF : -HUGE_VALF) : static_cast<float>(d);
    return std::nullopt;
}

std::optional<Problem> Integer(const json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end()) return Problem{key, "is missing"};
    if (!it->is_number_integer()) return Problem{key, "is not an integer"};
    out = it->get<int>();
    return std::nullopt;
}

std::optional<Problem> Floats(const json& j, const std::string& field, size_t n, float* out) {
    if (!j.is_array() || j.size() != n)
        return Problem{field, "is not a list of " + std::to_string(n) + " numbers"};
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return Problem{field, "is not a list of " + std::to_string(n) + " numbers"};
        // Through double: a value beyond float's range becomes infinite instead of undefined.
        double d = j[i].get<double>();
        out[i] = std::fabs(d) > FLT_MAX ? (d > 0 ? HUGE_VALF : -HUGE_VALF) : static_cast<float>(d);
    }
    return std::nullopt;
}

std::optional<Problem> Vector3(const json& area, const std::string& prefix, const char* key, eng::Vec3& out) {
    std::string field = prefix + "." + key;
    auto it = area.find(key);
    if (it == area.end()) return Problem{field, "is missing"};
    float v[3];
    if (auto p = Floats(*it, field, 3, v)) return p;
    out = {v[0], v[1], v[2]};
    return std::nullopt;
}

std::string VectorText(eng::Vec3 v) {
    std::ostringstream out;
    out << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return out.str();
}

bool Finite(eng::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Within(eng::Vec3 v, float limit) {
    return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit && std::fabs(v.z) <= limit;
}
}  // namespace

// A picture is about 5 units wide (1024 px at 200 px a unit): an area far beyond that, turned by more
// than a full turn or without a size can never be found, so it would make the level unwinnable.
std::optional<std::string> ContentCatalog::AreaProblem(const DifferenceArea& area) {
    if (!Finite(area.position) || !Within(area.position, kMaxAreaExtent))
        return "position " + VectorText(area.position) + " is not a place on the picture";
    if (!Finite(area.scale) || !Within(area.scale, kMaxAreaExtent) ||
        std::fabs(area.scale.x) < kMinAreaScale || std::fabs(area.scale.y) < kMinAreaScale)
        return "scale " + VectorText(area.scale) + " gives no usable size";
    if (!Finite(area.rotation) || !Within(area.rotation, kMaxAreaRotation))
        return "rotation " + VectorText(area.rotation) + " is not an angle in degrees (-360..360)";
    return std::nullopt;
}

namespace {
std::optional<Problem> Id(const json& j, const char* key, std::string& out) {
    if (auto p = String(j, key, out)) return p;
    if (!ContentCatalog::ValidId(out)) return Problem{key, "is not a usable id (empty, or holds %, / or \\)"};
    return std::nullopt;
}

// The ids of a list field, each checked.
std::optional<Problem> IdList(const json& j, const char* key, std::vector<std::string>& out, bool required) {
    auto it = j.find(key);
    if (it == j.end()) return required ? std::optional<Problem>({key, "is missing"}) : std::nullopt;
    if (!it->is_array()) return Problem{key, "is not a list"};
    for (size_t i = 0; i < it->size(); ++i) {
        std::string field = std::string(key) + "[" + std::to_string(i) + "]";
        const json& e = (*it)[i];
        if (!e.is_string()) return Problem{field, "is not a string"};
        if (!ContentCatalog::ValidId(e.get<std::string>()))
            return Problem{field, "is not a usable id (empty, or holds %, / or \\)"};
        out.push_back(e.get<std::string>());
    }
    return std::nullopt;
}
}  // namespace

bool ContentCatalog::ValidId(const std::string& id) {
    return !id.empty() && id.find_first_of("%/\\") == std::string::npos;
}

std::shared_ptr<QVRLevel> ContentCatalog::ParseLevel(const json& j, const std::string& file) {
    auto level = std::make_shared<QVRLevel>();
    std::optional<Problem> p = Id(j, "levelID", level->levelID);
    if (!p) p = String(j, "authorsName", level->authorsName);
    if (!p) p = String(j, "licenceNote", level->licenceNote, false);
    if (!p) p = Number(j, "difficulty", level->difficulty);
    if (!p) {
        if (auto it = j.find("diffs"); it != j.end()) {
            if (!it->is_array()) p = Problem{"diffs", "is not a list"};
            for (size_t i = 0; !p && i < it->size(); ++i) {
                std::string prefix = "diffs[" + std::to_string(i) + "]";
                const json& a = (*it)[i];
                DifferenceArea area;
                if (!a.is_object()) p = Problem{prefix, "is not an object"};
                if (!p) p = Vector3(a, prefix, "position", area.position);
                if (!p) p = Vector3(a, prefix, "scale", area.scale);
                if (!p) p = Vector3(a, prefix, "rotation", area.rotation);
                if (p) break;
                // One unusable area is left out; the others still make a level.
                if (auto why = AreaProblem(area)) {
                    eng::Log::Error("Error in " + file + ": level " + level->levelID + ", difference " +
                                    std::to_string(i + 1) + " (" + prefix + "): " + *why + "; area left out");
                    continue;
                }
                level->diffs.push_back(area);
            }
        }
    }
    if (p) {
        Report(file, *p, "level");
        return nullptr;
    }
    level->playable = !level->diffs.empty();
    if (!level->playable)
        eng::Log::Error("Error in " + file + ": level " + level->levelID +
                        " has no usable differences; it is shown as not playable");
    return level;
}

std::shared_ptr<QVRPack> ContentCatalog::ParsePack(const json& j, const std::string& file,
                                                   const std::vector<std::shared_ptr<QVRLevel>>& levels) {
    auto pack = std::make_shared<QVRPack>();
    std::optional<Problem> p = Id(j, "packID", pack->packID);
    if (!p) p = String(j, "packName", pack->packName);
    if (!p) {
        float c[4];
        auto it = j.find("packColor");
        if (it == j.end())
            p = Problem{"packColor", "is missing"};
        else if (!(p = Floats(*it, "packColor", 4, c)))
            pack->packColor = {c[0], c[1], c[2], c[3]};
    }
    if (!p) p = Integer(j, "previewLevelIndex", pack->previewLevelIndex);
    if (p) {
        Report(file, *p, "pack");
        return nullptr;
    }
    pack->levels = levels;
    return pack;
}

namespace {
// Every level file of a catalog, each read at most once, even when several lists name it. A level is one
// object from the start on (packs and the bank's index hold it before its file is read); reading fills it
// in, and a file that fails leaves it out of every list that asks.
class LevelFiles {
  public:
    explicit LevelFiles(std::string folder) : folder_(std::move(folder)) {}

    // The level before its file is read: its id only, and not playable until then.
    std::shared_ptr<QVRLevel> Unread(const std::string& id) {
        Entry& e = entries_[id];
        if (!e.level) {
            e.level = std::make_shared<QVRLevel>();
            e.level->levelID = id;
            e.level->playable = false;
        }
        return e.level;
    }

    // The level filled in from its file, or null (after its error lines, the first time) when it fails.
    std::shared_ptr<QVRLevel> Read(const std::string& id) {
        std::shared_ptr<QVRLevel> level = Unread(id);
        Entry& e = entries_[id];
        if (!e.read) {
            e.read = true;
            std::string file = folder_ + "/levels/" + id + ".json";
            std::shared_ptr<QVRLevel> parsed;
            if (auto j = ReadJson(file, "level " + id)) parsed = ContentCatalog::ParseLevel(*j, file);
            if (parsed && parsed->levelID != id)
                eng::Log::Error("Error in " + file + ": levelID \"" + parsed->levelID +
                                "\" differs from the file name; its pictures are looked up by \"" +
                                parsed->levelID + "\"");
            if (parsed) *level = std::move(*parsed);
            e.ok = parsed != nullptr;
        }
        return e.ok ? level : nullptr;
    }

  private:
    struct Entry {
        std::shared_ptr<QVRLevel> level;
        bool read = false, ok = false;
    };
    std::string folder_;
    std::map<std::string, Entry> entries_;
};

// Fills in an unread pack from "packs/ID.json", ID being the catalog's name for it. The catalog's name
// stays the pack's id: the page, the stored unlocks and the bank's index know it by that name before the
// file is read.
bool ReadPackFile(const std::string& folder, const std::shared_ptr<LevelFiles>& files, QVRPack& pack) {
    const std::string file = folder + "/packs/" + pack.packID + ".json";
    auto j = ReadJson(file, "pack " + pack.packID);
    if (!j) return false;
    std::vector<std::string> levelIds;
    if (auto p = IdList(*j, "levels", levelIds, false)) {
        Report(file, *p, "pack");
        return false;
    }
    std::vector<std::shared_ptr<QVRLevel>> levels;
    for (const std::string& lid : levelIds) levels.push_back(files->Unread(lid));
    auto parsed = ContentCatalog::ParsePack(*j, file, levels);
    if (!parsed) return false;
    // A page without a level would be unlocked, for an advertisement, to show nothing.
    if (levelIds.empty()) {
        eng::Log::Error("Error in " + file + ": the pack lists no levels; pack left out");
        return false;
    }
    if (parsed->packID != pack.packID)
        eng::Log::Error("Error in " + file + ": packID \"" + parsed->packID +
                        "\" differs from the file name; the pack goes by \"" + pack.packID + "\"");
    pack.packName = std::move(parsed->packName);
    pack.packColor = parsed->packColor;
    pack.previewLevelIndex = parsed->previewLevelIndex;
    pack.levels = std::move(parsed->levels);
    pack.levelReader = [files, levelIds](QVRPack& p) {
        p.levels.clear();
        for (const std::string& lid : levelIds)
            if (auto l = files->Read(lid)) p.levels.push_back(l);
    };
    return true;
}
}  // namespace

ContentCatalog ContentCatalog::Load(const std::string& folder, LevelReading reading) {
    ContentCatalog out;
    const std::string catalogFile = folder + "/catalog.json";
    auto catalog = ReadJson(catalogFile, "every pack and tutorial level");
    if (!catalog) return out;
    auto files = std::make_shared<LevelFiles>(folder);

    std::vector<std::string> packIds, tutorialIds;
    if (auto p = IdList(*catalog, "packs", packIds, true)) {
        Report(catalogFile, *p, "the pack list");
        packIds.clear();
    }
    if (auto p = IdList(*catalog, "tutorial", tutorialIds, false)) {
        Report(catalogFile, *p, "the tutorial list");
        tutorialIds.clear();
    }

    for (const std::string& id : packIds) {
        auto pack = std::make_shared<QVRPack>();
        pack->packID = id;
        pack->fileReader = [folder, files](QVRPack& p) { return ReadPackFile(folder, files, p); };
        if (reading == LevelReading::Now) {
            if (!pack->ReadFile()) continue;
            pack->ReadLevels();
        }
        out.packs.push_back(pack);
    }
    // The tutorial decides where a first start goes: read at once.
    for (const std::string& id : tutorialIds)
        if (auto l = files->Read(id)) out.tutorial.push_back(l);
    return out;
}
