/*
 * Stores log lines in one list for the whole process and optionally echoes them to standard
 * output. A LogCapture holds no lines of its own, only the list's length at its creation, and its
 * queries look from that index onward. Clearing the history therefore affects open captures as
 * well.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace eng {
namespace {
std::vector<LogLine>& Lines() {
    static std::vector<LogLine> lines;
    return lines;
}
bool& Echo() {
    static bool echo = true;
    return echo;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    Lines().push_back({level, std::string(text)});
    if (Echo()) {
        // The precision limits the print to the view's length, since a string_view need not end in
        // a null character.
        std::fprintf(stdout, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        std::fflush(stdout);
    }
}

const std::vector<LogLine>& Log::History() {
    return Lines();
}
void Log::ClearHistory() {
    Lines().clear();
}
void Log::SetEcho(bool echo) {
    Echo() = echo;
}

bool Log::Contains(std::string_view fragment) {
    for (const auto& l : Lines())
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// eng::Lines, not the member Lines(): inside the class the unqualified name means the view.
LogCapture::LogCapture() : start_(eng::Lines().size()) {}
LogCapture::~LogCapture() = default;

const std::vector<LogLine>& LogCapture::Lines() const {
    // One buffer per thread, shared by all captures and refilled at each call. Copy the result if
    // it must outlive the next call to Lines.
    static thread_local std::vector<LogLine> view;
    const auto& all = eng::Lines();
    // The start is capped at the current size, because ClearHistory may have shortened the list:
    // with start_ at 10 and 3 lines left, the view is empty instead of beginning past the end.
    view.assign(all.begin() + static_cast<long>(std::min(start_, all.size())), all.end());
    return view;
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    const auto& all = eng::Lines();
    for (size_t i = start_; i < all.size(); ++i)
        if (all[i].text.find(fragment) != std::string::npos) ++n;
    return n;
}

bool LogCapture::Has(LogLevel level, std::string_view exactText) const {
    const auto& all = eng::Lines();
    for (size_t i = start_; i < all.size(); ++i)
        if (all[i].level == level && all[i].text == exactText) return true;
    return false;
}

}  // namespace eng
