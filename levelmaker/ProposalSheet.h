#pragma once

#include <map>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace levelmaker {

// A look at what the object finder proposed and why it gave each proposal up, for tuning: the work
// picture once with the things kept (numbered by rank) and once per reason with the outline of every
// proposal given up for it. `LEVELMAKER_PROPOSALS=FILE.png` asks the finder for one.
class ProposalSheet {
  public:
    // A proposal given up for `why`: its shape (8-bit mask, 255 inside) whose top left is at `at`.
    void refused(const std::string& why, const cv::Mat& shape, cv::Point at);
    // A thing kept, in rank order.
    void kept(const cv::Mat& shape, cv::Point at);
    // The sheet over `work` (the finder's work picture), the panels three a row.
    cv::Mat draw(const cv::Mat& work) const;

  private:
    using Outlines = std::vector<std::vector<cv::Point>>;
    std::map<std::string, Outlines> refused_;
    std::map<std::string, int> counts_;
    Outlines kept_;
};

}  // namespace levelmaker
