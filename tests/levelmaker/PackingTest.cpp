/*
 * Checks how packChanges picks a level's changes from scored candidates under a set of rules.
 * Candidates are circles placed so that the tempting choice by score breaks one rule, and the
 * answer comes back as indices into the candidate list. The tests cover room between areas, limits
 * and variety of kinds, several changes to one thing, areas already taken, and the case where too
 * few fit.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levelmaker/Packing.h"

namespace levelmaker {
namespace {

PixelEllipse circle(float x, float y, float r) {
    PixelEllipse e;
    e.centre = {x, y};
    e.semiX = e.semiY = r;
    return e;
}

// Candidates with the same object number are different changes to one thing. That number is not
// the candidate's index in the list, which is what the expected sets hold.
PackCandidate candidate(ChangeKind kind, size_t object, PixelEllipse area, double score) {
    return {kind, object, area, score};
}

// Drops the order of the picks, so a test fixes which candidates are chosen and not their
// sequence.
std::set<size_t> asSet(const std::vector<size_t>& v) {
    return {v.begin(), v.end()};
}

TEST(LmPacking, GivesUpABigThingThatBlocksSeveralSmallOnes) {
    // The big thing scores best but its area reaches over all four small ones: taken first, one change
    // is all that fits; left out, the four make the level.
    const std::vector<PackCandidate> all = {
        candidate(ChangeKind::Remove, 0, circle(200, 200, 120), 50),
        candidate(ChangeKind::Recolour, 1, circle(130, 130, 20), 10),
        candidate(ChangeKind::Mirror, 2, circle(270, 130, 20), 10),
        candidate(ChangeKind::Resize, 3, circle(130, 270, 20), 10),
        candidate(ChangeKind::Remove, 4, circle(270, 270, 20), 10),
    };
    PackRules rules;
    // The small centres lie about 99 pixels from the big one, well inside its radius of 120. Their
    // scores add up to 40 against its 50, so reaching the wanted count must weigh more than the
    // total score.
    rules.count = 4;
    rules.perKind = 2;
    rules.gap = 10;
    EXPECT_EQ(asSet(packChanges(all, rules)), (std::set<size_t>{1, 2, 3, 4}));
    // Where one change is wanted, the best one is it.
    rules.count = 1;
    // A single change can have only one kind, so no greater mix may be demanded here.
    rules.minKinds = 1;
    EXPECT_EQ(packChanges(all, rules), (std::vector<size_t>{0}));
}

TEST(LmPacking, KeepsEveryRuleOfTheLevel) {
    // Five things far apart, of kinds and scores that tempt the search to break one rule each.
    struct Case {
        const char* rule;
        std::vector<PackCandidate> all;
        PackRules rules;
        std::vector<PixelEllipse> taken;
        std::set<size_t> want;
    };
    // Slots are 120 pixels apart and the circles have radius 20, which leaves 80 pixels between
    // neighbours against a gap of 10. Candidates therefore never crowd each other, and only the
    // rule under test decides.
    auto at = [](int slot) { return circle(60.0f + 120.0f * slot, 60, 20); };
    PackRules three;
    three.count = 3;
    three.perKind = 3;
    three.minKinds = 1;
    three.gap = 10;
    PackRules capped = three;
    capped.perKind = 2;
    // Three changes must now be of three kinds: the scores 9, 8 and 7 would win but hold two
    // removals, so 9, 7 and 1 are taken.
    PackRules mixed = three;
    mixed.minKinds = 3;
    PackRules varied = three;
    varied.count = 2;
    // A second removal scoring 8 counts as 4, so 9 + 6 = 15 beats 9 + 4 = 13.
    varied.repeatWorth = 0.5;
    PackRules afterPicks = capped;
    // One removal already made uses up half the share of 2, which leaves room for just one more.
    afterPicks.made[static_cast<size_t>(ChangeKind::Remove)] = 1;
    const std::vector<Case> cases = {
        {"no kind over its share",
         {candidate(ChangeKind::Remove, 0, at(0), 9), candidate(ChangeKind::Remove, 1, at(1), 8),
          candidate(ChangeKind::Remove, 2, at(2), 7), candidate(ChangeKind::Add, 3, at(3), 1)},
         capped,
         {},
         {0, 1, 3}},
        {"a share already taken by the picks",
         {candidate(ChangeKind::Remove, 0, at(0), 9), candidate(ChangeKind::Remove, 1, at(1), 8),
          candidate(ChangeKind::Add, 2, at(2), 2), candidate(ChangeKind::Mirror, 3, at(3), 1)},
         afterPicks,
         {},
         {0, 2, 3}},
        {"a mix of three kinds",
         {candidate(ChangeKind::Remove, 0, at(0), 9), candidate(ChangeKind::Remove, 1, at(1), 8),
          candidate(ChangeKind::Add, 2, at(2), 7), candidate(ChangeKind::Move, 3, at(3), 1)},
         mixed,
         {},
         {0, 2, 3}},
        {"a second change of a kind worth less",
         {candidate(ChangeKind::Remove, 0, at(0), 9), candidate(ChangeKind::Remove, 1, at(1), 8),
          candidate(ChangeKind::Add, 2, at(2), 6)},
         varied,
         {},
         {0, 2}},
        {"a thing taken away is not copied too (a copy stands far off)",
         {candidate(ChangeKind::Remove, 0, at(0), 9), candidate(ChangeKind::Add, 0, at(4), 8),
          candidate(ChangeKind::Recolour, 1, at(1), 2), candidate(ChangeKind::Mirror, 2, at(2), 1)},
         three,
         {},
         {0, 2, 3}},
        {"a thing recoloured where it stands may be copied too",
         {candidate(ChangeKind::Recolour, 0, at(0), 9), candidate(ChangeKind::Add, 0, at(4), 8),
          candidate(ChangeKind::Remove, 1, at(1), 2), candidate(ChangeKind::Mirror, 2, at(2), 1)},
         three,
         {},
         {0, 1, 2}},
        {"clear of the areas taken",
         {candidate(ChangeKind::Recolour, 0, at(0), 9), candidate(ChangeKind::Add, 1, at(1), 8),
          candidate(ChangeKind::Remove, 2, at(2), 2), candidate(ChangeKind::Mirror, 3, at(3), 1)},
         three,
         {circle(180, 80, 15)},
         {0, 2, 3}},
    };
    // Only the last case passes a taken area. Its centre is 20 pixels from slot 1 and the radii
    // sum to 35, so the candidate scoring 8 drops out.
    for (const Case& c : cases) EXPECT_EQ(asSet(packChanges(c.all, c.rules, c.taken)), c.want) << c.rule;
}

TEST(LmPacking, GivesTheLargestSetWhenTooFewFit) {
    // Three things, two of them overlapping: two changes is the most there is room for.
    const std::vector<PackCandidate> all = {
        candidate(ChangeKind::Remove, 0, circle(100, 100, 40), 5),
        candidate(ChangeKind::Add, 1, circle(130, 100, 40), 9),
        candidate(ChangeKind::Mirror, 2, circle(400, 100, 40), 1),
    };
    PackRules rules;
    rules.count = 3;
    rules.minKinds = 1;
    rules.gap = 10;
    // Candidates 0 and 1 are 30 pixels apart with radii of 40, so only one can stay. Keeping 1
    // gives 9 + 1 = 10 against 5 + 1 = 6, and the shorter set is returned although three were
    // asked for.
    EXPECT_EQ(asSet(packChanges(all, rules)), (std::set<size_t>{1, 2}));
}

}  // namespace
}  // namespace levelmaker
