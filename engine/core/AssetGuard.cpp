/*
 * Resolves the file and the root to canonical paths, then tests containment, file kind and size in
 * that order and returns the first reason that fails. Filesystem errors become reasons as well,
 * through the error code overloads.
 */
#include "engine/core/AssetGuard.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace eng {

std::optional<std::string> AssetRefusal(const std::string& file, const std::string& root) {
    std::error_code ec;
    fs::path real = fs::canonical(file, ec);
    if (ec) return "it cannot be resolved (" + ec.message() + ")";
    fs::path realRoot = fs::canonical(root, ec);
    if (ec) return "the resources folder " + root + " cannot be resolved (" + ec.message() + ")";
    // Inside means the root's parts are a prefix of the file's parts (not just of its text).
    auto r = realRoot.begin(), f = real.begin();
    // With root /data/res, the file /data/res2/x is refused at "res2", although its text begins
    // with the root's.
    for (; r != realRoot.end(); ++r, ++f)
        if (f == real.end() || *r != *f) return "it leads outside the resources folder, to " + real.string();
    if (!fs::is_regular_file(real, ec)) return "it is not a regular file";
    uint64_t size = fs::file_size(real, ec);
    if (ec) return "its size cannot be read (" + ec.message() + ")";
    if (size > kMaxAssetBytes)
        return std::to_string(size) + " bytes is more than the " + std::to_string(kMaxAssetBytes) +
               " an asset may have";
    return std::nullopt;
}

}  // namespace eng
