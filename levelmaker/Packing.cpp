#include "levelmaker/Packing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace levelmaker {

bool areasApart(const PixelEllipse& a, const PixelEllipse& b, float gap) {
    return cv::norm(a.centre - b.centre) >= std::max(a.semiX, a.semiY) + std::max(b.semiX, b.semiY) + gap;
}

namespace {

// A copy may be made of a thing that is changed where it stands too; a thing taken away or moved
// besides copied would read as one change, and anything else done to it twice is one change too many.
bool sameThing(const PackCandidate& a, const PackCandidate& b) {
    if (a.object != b.object) return false;
    auto inPlace = [](ChangeKind k) {
        return k == ChangeKind::Recolour || k == ChangeKind::Resize || k == ChangeKind::Mirror ||
               k == ChangeKind::Detail;
    };
    return !((a.kind == ChangeKind::Add && inPlace(b.kind)) ||
             (b.kind == ChangeKind::Add && inPlace(a.kind)));
}

// A depth-first search over the candidates, best first, that keeps the best set seen and stops going
// down a branch that cannot beat it. One greedy order reshuffled keeps retrying the same few top
// things; this one gives up a big thing that blocks many smaller ones when that makes more changes.
class Packer {
  public:
    Packer(const std::vector<PackCandidate>& all, std::vector<size_t> order, const PackRules& rules)
        : all_(all),
          order_(std::move(order)),
          rules_(rules),
          blocked_(order_.size(), 0),
          perKind_(rules.made) {
        const size_t n = order_.size();
        clash_.assign(n * n, false);
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) {
                const PackCandidate& a = all_[order_[i]];
                const PackCandidate& b = all_[order_[j]];
                const bool clash = sameThing(a, b) || !areasApart(a.area, b.area, rules_.gap);
                clash_[i * n + j] = clash_[j * n + i] = clash;
            }
        // The order is best first, so the next few scores bound what a branch can still add.
        prefix_.assign(n + 1, 0);
        for (size_t i = 0; i < n; ++i) prefix_[i + 1] = prefix_[i] + std::max(0.0, all_[order_[i]].score);
    }

    std::vector<size_t> run() {
        search(0, 0.0);
        std::vector<size_t> out;
        for (size_t i : best_) out.push_back(order_[i]);
        return out;
    }

  private:
    size_t distinctKinds() const {
        return static_cast<size_t>(
            std::count_if(perKind_.begin(), perKind_.end(), [](int c) { return c > 0; }));
    }

    void record(double score) {
        size_t size = chosen_.size();
        // A set of the full size that lacks the mix counts as one change short.
        if (static_cast<int>(size) == rules_.count && distinctKinds() < rules_.minKinds) --size;
        const double total = score + rules_.kindBonus * static_cast<double>(distinctKinds());
        if (size > bestSize_ || (size == bestSize_ && total > bestTotal_)) {
            best_ = chosen_;
            bestSize_ = size;
            bestTotal_ = total;
        }
    }

    // The most a branch at `from` with `left` changes to go can reach: a full set below the best one
    // found is not worth the steps.
    bool hopeless(size_t from, int left, double score) const {
        if (static_cast<int>(bestSize_) < rules_.count) return false;
        if (distinctKinds() + static_cast<size_t>(left) < rules_.minKinds) return true;
        const size_t to = std::min(order_.size(), from + static_cast<size_t>(left));
        const size_t kinds = std::min(kAllChangeKinds.size(), distinctKinds() + static_cast<size_t>(left));
        return score + prefix_[to] - prefix_[from] + rules_.kindBonus * static_cast<double>(kinds) <=
               bestTotal_;
    }

    void search(size_t from, double score) {
        if (++steps_ > rules_.maxSteps) return;
        record(score);
        const int left = rules_.count - static_cast<int>(chosen_.size());
        if (left <= 0) return;
        const size_t n = order_.size();
        for (size_t i = from; i < n && steps_ <= rules_.maxSteps; ++i) {
            if (hopeless(i, left, score)) return;
            if (blocked_[i]) continue;
            const size_t kind = static_cast<size_t>(all_[order_[i]].kind);
            if (perKind_[kind] >= rules_.perKind) continue;
            for (size_t j = i + 1; j < n; ++j)
                if (clash_[i * n + j]) ++blocked_[j];
            const double worth = std::pow(rules_.repeatWorth, perKind_[kind] - rules_.made[kind]);
            ++perKind_[kind];
            chosen_.push_back(i);
            search(i + 1, score + all_[order_[i]].score * worth);
            chosen_.pop_back();
            --perKind_[kind];
            for (size_t j = i + 1; j < n; ++j)
                if (clash_[i * n + j]) --blocked_[j];
        }
    }

    const std::vector<PackCandidate>& all_;
    const std::vector<size_t> order_;
    const PackRules& rules_;
    std::vector<bool> clash_;
    std::vector<double> prefix_;
    std::vector<int> blocked_;
    std::array<int, kAllChangeKinds.size()> perKind_;
    std::vector<size_t> chosen_;
    std::vector<size_t> best_;
    size_t bestSize_ = 0;
    double bestTotal_ = -1;
    long steps_ = 0;
};

}  // namespace

std::vector<size_t> packChanges(const std::vector<PackCandidate>& candidates, const PackRules& rules,
                                const std::vector<PixelEllipse>& taken) {
    std::vector<size_t> order;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (std::all_of(taken.begin(), taken.end(),
                        [&](const PixelEllipse& t) { return areasApart(candidates[i].area, t, rules.gap); }))
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return candidates[a].score > candidates[b].score; });
    if (rules.count <= 0) return {};
    return Packer(candidates, std::move(order), rules).run();
}

}  // namespace levelmaker
