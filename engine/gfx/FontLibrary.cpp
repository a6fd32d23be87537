#include "engine/gfx/FontLibrary.h"

#include "engine/core/FileStream.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/gfx/PictureCache.h"

namespace eng {
namespace {

// Where Debian's font packages (fonts-noto-core, fonts-comfortaa) put the faces the game uses; an
// installed game depends on them instead of carrying copies.
const char* const kSystemFontFolders[] = {
#if defined(__linux__) && !defined(__ANDROID__)
    "/usr/share/fonts/truetype/noto/", "/usr/share/fonts/truetype/comfortaa/",
#endif
    nullptr};

// A family's faces all come from one place, the first that has its regular face: the assets folder, else
// a system font folder. So the game's own copies are never mixed with a system face (a real italic would
// turn up beside the synthesised one the game otherwise draws).
std::optional<std::vector<uint8_t>> ReadFontFile(const std::string& fileName) {
    std::string family = fileName.substr(0, fileName.rfind('-'));
    if (Resources::Exists("fonts/" + family + "-Regular.ttf")) {
        if (!Resources::Exists("fonts/" + fileName)) return std::nullopt;
        return Resources::LoadBytes("fonts/" + fileName);
    }
    for (const char* const* folder = kSystemFontFolders; *folder; ++folder) {
        if (!FileStream::CanRead(std::string(*folder) + family + "-Regular.ttf")) continue;
        std::string path = std::string(*folder) + fileName;
        if (!FileStream::CanRead(path)) return std::nullopt;
        return FileStream::ReadAll(path).bytes;
    }
    return std::nullopt;
}

std::string FontPlaces() {
    std::string places = FontLibrary::DefaultFontFolder();
    for (const char* const* folder = kSystemFontFolders; *folder; ++folder)
        places += std::string(" or ") + *folder;
    return places;
}

}  // namespace

std::string FontLibrary::DefaultFontFolder() {
    std::string root = Resources::Root();
    if (!root.empty() && root.back() != '/') root += '/';
    return root + "fonts/";
}

FontLibrary::FontLibrary(FontFileLoader loader, std::string where)
    : loader_(std::move(loader)), where_(std::move(where)) {}

FontLibrary::FontLibrary() : FontLibrary(ReadFontFile, FontPlaces()) {}

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

void FontLibrary::Clear() {
    fonts_.clear();
    files_.clear();
    fileHashes_.clear();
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

std::vector<FontLibrary::Candidate> FontLibrary::Candidates(bool bold, bool italic) {
    if (bold && italic)
        return {{"BoldItalic", false, false},
                {"Bold", false, true},
                {"Italic", true, false},
                {"Regular", true, true}};
    if (bold) return {{"Bold", false, false}, {"Regular", true, false}};
    if (italic) return {{"Italic", false, false}, {"Regular", false, true}};
    return {{"Regular", false, false}};
}

std::optional<uint64_t> FontLibrary::FaceKey(const FontRequest& request) {
    const std::string& family = request.family.empty() ? std::string(kDefaultFamily) : request.family;
    for (const std::string& f : {family, std::string(kDefaultFamily)}) {
        for (const Candidate& c : Candidates(request.bold, request.italic)) {
            std::string fileName = f + "-" + c.suffix + ".ttf";
            // Looked up without the missing file's log line, and not remembered as missing, so that Get
            // still says it once.
            auto found = files_.find(fileName);
            std::shared_ptr<const std::vector<uint8_t>> bytes;
            if (found != files_.end()) {
                bytes = found->second;
            } else if (auto data = loader_(fileName)) {
                bytes = std::make_shared<const std::vector<uint8_t>>(std::move(*data));
                files_[fileName] = bytes;
            }
            if (!bytes || bytes->empty()) continue;
            auto [hash, added] = fileHashes_.try_emplace(fileName, 0);
            if (added) hash->second = PictureCache::Hash(*bytes);
            const uint8_t style[2] = {c.synthBold, c.synthItalic};
            return PictureCache::Hash(style, hash->second);
        }
    }
    return std::nullopt;
}

std::shared_ptr<Font> FontLibrary::Get(const FontRequest& request) {
    auto cached = fonts_.find(request);
    if (cached != fonts_.end()) return cached->second;

    const std::string& family = request.family.empty() ? std::string(kDefaultFamily) : request.family;
    FontFaceOptions options{.pixelSize = request.pixelSize};
    std::string fileName;
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    // Preferred face first, then the closest one with the missing style synthesised.
    std::vector<Candidate> candidates = Candidates(request.bold, request.italic);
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
