#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levelmaker/Geometry.h"

namespace levelmaker {

// The level file, as the game's level bank reads it.
struct LevelData {
    std::string levelID;
    std::string authorsName;
    std::string licenceNote;
    float difficulty = 0;
    std::vector<DifferenceArea> diffs;
};

struct PackData {
    std::string packID;
    std::string packName;
    std::array<float, 4> packColor{1, 1, 1, 1};
    int previewLevelIndex = 0;
    std::vector<std::string> levels;
};

struct CatalogData {
    std::vector<std::string> packs;
    std::vector<std::string> tutorial;
};

// Written with their fields in the order the formats list them, for people who read the files.
nlohmann::ordered_json toJson(const LevelData& level);
nlohmann::ordered_json toJson(const PackData& pack);
nlohmann::ordered_json toJson(const CatalogData& catalog);
// These throw std::runtime_error naming the missing or mistyped field.
LevelData levelFromJson(const nlohmann::json& j);
PackData packFromJson(const nlohmann::json& j);
CatalogData catalogFromJson(const nlohmann::json& j);

// Where the content of an assets folder lives.
struct AssetPaths {
    std::filesystem::path root;
    std::filesystem::path images() const { return root / "LevelImages"; }
    std::filesystem::path content() const { return root / "content"; }
    std::filesystem::path catalog() const { return content() / "catalog.json"; }
    std::filesystem::path credits() const { return content() / "CREDITS.md"; }
    std::filesystem::path level(const std::string& id) const { return content() / "levels" / (id + ".json"); }
    std::filesystem::path pack(const std::string& id) const { return content() / "packs" / (id + ".json"); }
};

// Picture file of a level ("A", "B" or "T"), whatever extension it has; empty when there is none.
std::filesystem::path findLevelImage(const AssetPaths& assets, const std::string& id,
                                     const std::string& suffix);

// Writes to a temporary name beside the target, then renames, so a reader never sees half a file.
// Throws std::runtime_error naming the file when it cannot.
void writeFileAtomic(const std::filesystem::path& path, const std::string& bytes);
void writeJsonAtomic(const std::filesystem::path& path, const nlohmann::ordered_json& j);

// Several files that appear together or not at all: each is staged under a temporary name, and
// commit() renames them all. Staged files not committed are removed.
class FileBatch {
  public:
    FileBatch() = default;
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;
    ~FileBatch();
    void stage(const std::filesystem::path& path, const std::string& bytes);
    void commit();

  private:
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> staged_;  // temporary, final
};

std::string readFile(const std::filesystem::path& path);

// A level id the game can store: non-empty, no "%" (the progress separator), no path characters.
bool isValidId(const std::string& id, std::string* why = nullptr);

}  // namespace levelmaker
