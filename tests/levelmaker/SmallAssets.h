#pragma once
// A small, valid assets folder for check tests: one pack "pk" of one 192 px level "lv1" and a tutorial of
// one level "tu1", three differences each, credited to "Tester". The folder is emptied first, since the
// cases of a suite run one after another in one folder.
#include <cstdint>
#include <filesystem>
#include <functional>

#include <opencv2/core.hpp>

#include "levelmaker/Content.h"
#include "levelmaker/Generator.h"

namespace levelmaker::testing {

inline void writeSmallAssets(const AssetPaths& assets,
                             const std::function<cv::Mat(int, int, uint64_t)>& picture) {
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(assets.root)) fs::remove_all(e.path());
    for (const char* id : {"lv1", "tu1"}) {
        GenerateOptions o;
        o.id = id;
        o.differences = 3;
        o.author = "Tester";
        o.seed = id[0] == 'l' ? 1 : 2;
        writeLevel(generateFromPicture(picture(192, 192, o.seed), o), assets);
    }
    PackData pack;
    pack.packID = "pk";
    pack.packName = "Pack";
    pack.levels = {"lv1"};
    writeJsonAtomic(assets.pack("pk"), toJson(pack));
    CatalogData catalog;
    catalog.packs = {"pk"};
    catalog.tutorial = {"tu1"};
    writeJsonAtomic(assets.catalog(), toJson(catalog));
    writeFileAtomic(assets.credits(), "| photo.jpg | Tester | CC0 |\n");
}

}  // namespace levelmaker::testing
