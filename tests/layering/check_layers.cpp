// Checks every #include of the game's sources against the layers table that the build writes
// (build/layers.txt, from the dt_module lines): a folder includes only the folders it lists, the headers
// of an internal/ folder only from their own folder, SDL headers only in the folders that link SDL, and
// every listed folder is included somewhere (a library links only what it includes). Tests and
// benchmarks are not checked. Prints one line per fault and exits 1 when there is any.
//
//   check_layers ROOT TABLE
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
    std::set<std::string> uses;
    bool sdl = false;
    std::set<std::string> included;  // folders its files include, for the unused-entry check
};

// The folder a path belongs to: engine/<x> and game/<x> by their first two parts, others by the first.
std::string FolderOf(const std::string& path) {
    auto first = path.find('/');
    if (first == std::string::npos) return "";
    std::string top = path.substr(0, first);
    if (top != "engine" && top != "game") return top;
    auto second = path.find('/', first + 1);
    return second == std::string::npos ? "" : path.substr(0, second);
}

bool ReadTable(const fs::path& file, std::map<std::string, Layer>& layers) {
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        Layer& layer = layers[line.substr(0, colon)];
        std::string rest = line.substr(colon + 1);
        if (auto bar = rest.find('|'); bar != std::string::npos) {
            layer.sdl = rest.find("sdl", bar) != std::string::npos;
            rest = rest.substr(0, bar);
        }
        std::istringstream words(rest);
        for (std::string w; words >> w;) layer.uses.insert(w);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: check_layers ROOT TABLE\n";
        return 2;
    }
    const fs::path root = argv[1];
    std::map<std::string, Layer> layers;
    if (!ReadTable(argv[2], layers)) {
        std::cerr << "check_layers: cannot read " << argv[2] << "\n";
        return 2;
    }
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    // What the product's sources may name: every folder of the table, plus the tool beside the game.
    const std::set<std::string> checkedTops = {"engine", "game", "app", "levelmaker"};
    std::vector<std::string> faults;

    std::vector<fs::path> files;
    for (const std::string& top : checkedTops) {
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        const std::string rel = fs::relative(file, root).generic_string();
        const std::string folder = FolderOf(rel);
        const bool tool = folder == "levelmaker";
        auto layer = layers.find(folder);
        if (!tool && layer == layers.end()) {
            faults.push_back(rel + ": its folder " + folder + " has no dt_module line");
            continue;
        }
        std::ifstream in(file);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string where = rel + ":" + std::to_string(n) + ": ";
            const std::string target = m[2].str();
            if (m[1] == "<") {
                if (target.rfind("SDL", 0) == 0 && (tool || !layer->second.sdl))
                    faults.push_back(where + "includes <" + target + ">, but only the SDL backends may");
                continue;
            }
            const std::string to = FolderOf(target);
            if (to.empty() || to == folder) continue;
            if (target.find("/internal/") != std::string::npos) {
                faults.push_back(where + "includes " + target + ", internal to " + to);
                continue;
            }
            if (tool || !layer->second.uses.count(to)) {
                faults.push_back(where + "includes " + target + ", but " + folder + " may not include " + to);
                continue;
            }
            layer->second.included.insert(to);
        }
    }
    for (const auto& [folder, layer] : layers)
        for (const std::string& use : layer.uses)
            if (!layer.included.count(use))
                faults.push_back(folder + ": lists " + use +
                                 " but includes nothing of it (drop it from its dt_module line)");

    for (const std::string& f : faults) std::cout << f << "\n";
    if (!faults.empty()) return 1;
    std::cout << files.size() << " files keep to the layers of " << layers.size() << " folders\n";
    return 0;
}
