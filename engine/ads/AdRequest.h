#pragma once
// One advertising request: built afresh for every banner or rewarded load, it carries string extras
// (for example "npa" = "1", which asks for non-personalised advertising).
#include <string>
#include <utility>
#include <vector>

namespace eng::ads {

class AdRequest {
  public:
    // A later value for the same key replaces the earlier one; keys keep their first order.
    AdRequest& AddExtra(const std::string& key, const std::string& value);
    const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }
    // The extras as "key=value" joined by ", ", or "none".
    std::string ExtrasText() const;

  private:
    std::vector<std::pair<std::string, std::string>> extras_;
};

}  // namespace eng::ads
