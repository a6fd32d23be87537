#pragma once
// Fonts by family name ("NotoSans", "Comfortaa"), weight, slant and pixel size, loaded once and cached.
// Where the files live is the loader's business; the default one reads fonts/ in the assets folder,
// then the system's font folders where Debian's font packages put them. Faces are files named
// Family-Regular.ttf, Family-Bold.ttf, Family-Italic.ttf and Family-BoldItalic.ttf; a missing bold or italic
// face is synthesised.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/gfx/Font.h"

namespace eng {

// Returns the file's bytes, or nothing when there is no such file (without logging).
using FontFileLoader = std::function<std::optional<std::vector<uint8_t>>(const std::string& fileName)>;

struct FontRequest {
    std::string family = "NotoSans";
    bool bold = false;
    bool italic = false;
    int pixelSize = 32;
    // Written out: the browser build's C++ library has no <=> for std::string.
    bool operator<(const FontRequest& o) const {
        return std::tie(family, bold, italic, pixelSize) < std::tie(o.family, o.bold, o.italic, o.pixelSize);
    }
};

class FontLibrary {
  public:
    static constexpr const char* kDefaultFamily = "NotoSans";

    // `where` names the loader's source in log lines (a folder, an archive).
    FontLibrary(FontFileLoader loader, std::string where);
    // Reads from the assets folder.
    FontLibrary();

    // The library the UI uses unless given another.
    static FontLibrary& Shared();
    static std::string DefaultFontFolder();

    // Null only when neither the family nor the default family can be loaded (logged once).
    std::shared_ptr<Font> Get(const FontRequest& request);
    // A hash of the bytes of the face file Get draws the request with (the family's, else the default
    // family's), without opening the face; nothing when there is no such file (Get then says so).
    std::optional<uint64_t> FaceKey(const FontRequest& request);
    void Clear();

  private:
    struct Candidate {
        const char* suffix;
        bool synthBold, synthItalic;
    };
    // The faces a style is drawn from, the preferred first; a missing style is synthesised from the next.
    static std::vector<Candidate> Candidates(bool bold, bool italic);
    // Bytes of one face file, or null when missing; each missing file is logged once.
    std::shared_ptr<const std::vector<uint8_t>> FaceBytes(const std::string& fileName, bool required);

    FontFileLoader loader_;
    std::string where_;
    std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>> files_;
    std::map<FontRequest, std::shared_ptr<Font>> fonts_;
    std::map<std::string, uint64_t> fileHashes_;
};

}  // namespace eng
