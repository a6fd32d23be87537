#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "levelmaker/Content.h"
#include "levelmaker/Generator.h"

namespace levelmaker {

// One level of a plan: a photo and how to turn it into a level.
struct PlannedLevel {
    GenerateOptions options;
    std::string group;              // pack id, or "tutorial"
    bool handMade = false;          // made with `detect`: kept as it is in the assets, not generated
    std::filesystem::path credits;  // the credit list of the folder its photo is in
};

struct PlannedPack {
    PackData pack;  // levels filled in by the batch, in the plan's order
};

// The whole content, as a committed plan file describes it. Paths in the file are relative to it.
struct Plan {
    std::filesystem::path assets;
    std::filesystem::path previews;              // empty: no preview sheets
    std::vector<std::filesystem::path> credits;  // each photo folder's credit list, in search order
    std::vector<PlannedLevel> levels;
    std::vector<PlannedPack> packs;
};

// Throws std::runtime_error naming the plan and the entry at fault. `photosOverride` stands in for the
// plan's first photo folder.
Plan loadPlan(const std::filesystem::path& path, const std::filesystem::path& photosOverride = {});

struct BatchResult {
    int made = 0;
    std::vector<std::string> failures;
};

// Makes every level of the plan (several at a time), writes packs, catalog and credits, removes
// content of ids the plan no longer names. `progress` gets one line per step, and a warning where
// difficulty does not rise through a pack.
// `only` (when not empty) names the levels to make again; the others keep their files as they are, and
// packs, catalog and credits come out as a full run writes them. An id the plan does not name throws.
BatchResult runBatch(const Plan& plan, const std::function<void(const std::string&)>& progress, int jobs = 0,
                     const std::set<std::string>& only = {});

// The credit list's table rows for the photos used, with the levels made from each.
// `authorOf` (photo -> the name its levels credit) leads the author cell where the list names the
// author otherwise.
std::string shippedCredits(const std::string& sourceCredits,
                           const std::vector<std::pair<std::string, std::string>>& photoAndLevel,
                           const std::map<std::string, std::string>& authorOf = {});

}  // namespace levelmaker
