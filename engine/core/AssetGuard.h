#pragma once
// Checks a file found under the assets root before it is read: it must really lie inside the root once
// links are resolved (a link inside the folder must not lead elsewhere), be a regular file and stay
// below a size no asset comes near. Kept on its own so that every way of opening assets can ask it.
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// Far above the largest asset (a few megabytes of music), far below what would exhaust memory.
constexpr uint64_t kMaxAssetBytes = 64ull << 20;

// Why `file` may not be read as an asset of `root`, or nothing when it may.
std::optional<std::string> AssetRefusal(const std::string& file, const std::string& root);

}  // namespace eng
