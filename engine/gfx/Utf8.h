#pragma once
// Walking UTF-8 text by code point. Malformed bytes count as one code point each, so any input splits.
#include <string_view>
#include <vector>

namespace eng {

std::vector<std::string_view> SplitCodepoints(std::string_view utf8);

}  // namespace eng
