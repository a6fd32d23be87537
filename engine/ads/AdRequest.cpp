/*
 * Keeps a request's extras as a list with unique keys, found by linear search.
 */
#include "engine/ads/AdRequest.h"

namespace eng::ads {

AdRequest& AdRequest::AddExtra(const std::string& key, const std::string& value) {
    for (auto& [k, v] : extras_)
        if (k == key) {
            v = value;
            return *this;
        }
    extras_.emplace_back(key, value);
    return *this;
}

std::string AdRequest::ExtrasText() const {
    if (extras_.empty()) return "none";
    std::string text;
    // The separator is left out while `text` is still empty: "a=1", then "a=1, b=2".
    for (const auto& [k, v] : extras_) text += (text.empty() ? "" : ", ") + k + "=" + v;
    return text;
}

}  // namespace eng::ads
