#pragma once
// One authored level: its id (also the stem of its picture resources), the photo credit and the areas
// of its differences in numbering order.
#include <string>
#include <vector>

#include "game/content/DifferenceArea.h"

class QVRLevel {
  public:
    static constexpr const char* kDefaultLicenceNote =
        "Licensed under CC BY Licence. Photo edited and altered.";

    std::string levelID;
    std::string authorsName;
    std::string licenceNote = kDefaultLicenceNote;
    float difficulty = 0;
    std::vector<DifferenceArea> diffs;
    // False when the content loader found no usable difference in the file: such a level can never be
    // won, so it is shown as not playable and never opened.
    bool playable = true;

    int Count() const { return static_cast<int>(diffs.size()); }
};
