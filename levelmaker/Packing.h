#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "levelmaker/Changes.h"
#include "levelmaker/Geometry.h"

namespace levelmaker {

// Whether two areas stand apart: their centres at least the sum of their larger radii and `gap` away.
bool areasApart(const PixelEllipse& a, const PixelEllipse& b, float gap);

// A change that passed on the unchanged picture, waiting to be chosen for the level.
struct PackCandidate {
    ChangeKind kind;
    size_t object = 0;  // which thing it acts on: a thing takes one change at most
    PixelEllipse area;
    double score = 0;  // how much the level wants it
};

struct PackRules {
    int count = 7;        // changes wanted
    int perKind = 3;      // at most this many of one kind in the level
    size_t minKinds = 3;  // at least this many kinds in the level
    // Changes of each kind the level has already (chosen by hand), counted in both rules above.
    std::array<int, kAllChangeKinds.size()> made{};
    float gap = 0;  // between areas, in pixels
    // Each further change of a kind counts for this share of the one before: three copies of like
    // arches are less of a level than a copy, a recolour and a removal.
    double repeatWorth = 1.0;
    double kindBonus = 0;    // added to the total per kind used: a mix reads better than the best few
    long maxSteps = 200000;  // the search gives up looking for a better set after this many steps
};

// The set of candidates (their indices, best first) that makes the most changes, `rules.count` at most,
// every area apart from the others and from `taken`, each thing changed once (a copy of it may stand
// elsewhere while it keeps its place), no kind over its share,
// and of the highest total score among the sets of that size found within the steps allowed. A full set
// must also mix `minKinds` kinds; when none does, the largest set found is returned.
std::vector<size_t> packChanges(const std::vector<PackCandidate>& candidates, const PackRules& rules,
                                const std::vector<PixelEllipse>& taken = {});

}  // namespace levelmaker
