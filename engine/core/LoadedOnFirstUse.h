#pragma once
// A table of functions taken from a shared library the first time something needs it, then kept for the
// run: tried once, and either there (Get returns it) or not (null, failure() says why).
#include <string>
#include <utility>

namespace eng {

template <typename Table>
class LoadedOnFirstUse {
  public:
    // `fill(table, failure)` loads the library into the table; called at the first Get only.
    template <typename Fill>
    const Table* Get(Fill&& fill) {
        if (!tried_) {
            tried_ = true;
            ok_ = std::forward<Fill>(fill)(table_, failure_);
        }
        return ok_ ? &table_ : nullptr;
    }
    const std::string& failure() const { return failure_; }
    // The next Get tries again.
    void Forget() {
        tried_ = ok_ = false;
        failure_.clear();
    }

  private:
    bool tried_ = false;
    bool ok_ = false;
    std::string failure_;
    Table table_{};
};

}  // namespace eng
