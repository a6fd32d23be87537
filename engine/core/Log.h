#pragma once
// The engine's log: one line per message, printed as "[info] TEXT", "[warning] TEXT" or "[error] TEXT"
// on standard output (flushed per line so nothing is lost if the process dies). Tests and the automation
// read what was logged through the capture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Every line since start (or since ClearHistory), for expect-log and tests.
    static const std::vector<LogLine>& History();
    static void ClearHistory();
    static bool Contains(std::string_view fragment);
    // Printing to stdout can be turned off (tests keep the history quiet).
    static void SetEcho(bool echo);
};

// Collects the lines written while it lives; tests use it to assert on exact texts.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<LogLine>& Lines() const;
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    bool Has(LogLevel level, std::string_view exactText) const;

  private:
    size_t start_;
};

}  // namespace eng
