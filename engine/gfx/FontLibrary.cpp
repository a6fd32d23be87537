#include "engine/gfx/FontLibrary.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace eng {
namespace {

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string FontLibrary::DefaultFontFolder() {
    const char* assets = std::getenv("DT_ASSETS");
    std::string root = assets && *assets ? assets : "assets";
    if (root.back() != '/') root += '/';
    return root + "fonts/";
}

FontLibrary::FontLibrary(FontFileLoader loader, std::string where)
    : loader_(std::move(loader)), where_(std::move(where)) {}

FontLibrary::FontLibrary()
    : FontLibrary([folder = DefaultFontFolder()](const std::string& file) { return ReadFile(folder + file); },
                  DefaultFontFolder()) {}

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

void FontLibrary::Clear() {
    fonts_.clear();
    files_.clear();
}

std::shared_ptr<const std::vector<uint8_t>> FontLibrary::FaceBytes(const std::string& fileName,
                                                                   bool required) {
    auto found = files_.find(fileName);
    if (found != files_.end()) return found->second;
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    if (auto data = loader_(fileName)) bytes = std::make_shared<const std::vector<uint8_t>>(std::move(*data));
    if (!bytes && required) Log::Error("Font file '" + fileName + "' not found in " + where_);
    files_[fileName] = bytes;
    return bytes;
}

std::shared_ptr<Font> FontLibrary::Get(const FontRequest& request) {
    auto cached = fonts_.find(request);
    if (cached != fonts_.end()) return cached->second;

    const std::string& family = request.family.empty() ? std::string(kDefaultFamily) : request.family;
    FontFaceOptions options{.pixelSize = request.pixelSize};
    std::string fileName;
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    // Preferred face first, then the closest one with the missing style synthesised.
    struct Candidate {
        const char* suffix;
        bool synthBold, synthItalic;
    };
    std::vector<Candidate> candidates;
    if (request.bold && request.italic)
        candidates = {{"BoldItalic", false, false},
                      {"Bold", false, true},
                      {"Italic", true, false},
                      {"Regular", true, true}};
    else if (request.bold)
        candidates = {{"Bold", false, false}, {"Regular", true, false}};
    else if (request.italic)
        candidates = {{"Italic", false, false}, {"Regular", false, true}};
    else
        candidates = {{"Regular", false, false}};
    for (const Candidate& c : candidates) {
        fileName = family + "-" + c.suffix + ".ttf";
        bool isLast = &c == &candidates.back();
        bytes = FaceBytes(fileName, isLast);
        if (bytes) {
            options.synthesiseBold = c.synthBold;
            options.synthesiseItalic = c.synthItalic;
            break;
        }
    }
    std::shared_ptr<Font> font;
    if (bytes) font = Font::FromBytes(bytes, options, fileName + " in " + where_);
    if (!font && family != kDefaultFamily) {
        FontRequest fallback = request;
        fallback.family = kDefaultFamily;
        font = Get(fallback);
    }
    fonts_[request] = font;
    return font;
}

}  // namespace eng
