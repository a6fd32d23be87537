#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace levelmaker {

struct CheckReport {
    std::vector<std::string> problems;  // one line each, naming the file or id concerned
    int packs = 0;
    int levels = 0;
    int tutorial = 0;
    bool ok() const { return problems.empty(); }
};

// Validates all content under an assets folder: catalog, packs and levels parse; ids unique and
// storable; every picture present, decodable, square, A and B of one size; areas inside the picture;
// A and B identical outside the areas; credits present for every author.
// With `pictureSide` set, pictures A and B must be exactly that many pixels on each side (the shipped
// content's one size, kLevelPictureSide) and thumbnails no larger than that one size.
CheckReport checkAssets(const std::filesystem::path& assetsRoot, int pictureSide = 0);

}  // namespace levelmaker
