/*
 * Turns the command line into LaunchOptions. ParseLaunchOptions splits each argument into a flag
 * and a value, handles the flags without a value itself and looks the others up in the ValueFlags
 * table. The parser found there checks the text and writes its option only when the whole value is
 * good, otherwise it gives the reason. The first problem ends the parse with an error; options set
 * by earlier flags stay in the result, so callers must test ok() before using them.
 */
#include "engine/platform/LaunchOptions.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace eng {
namespace {

constexpr int kMaxSide = 16384;
constexpr float kMinFixedStep = 1e-4f;
constexpr float kMaxFixedStep = 1.f;

// Splits at the first x: "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3" is not
// all digits. Both sides go into locals first, so a bad height does not leave a new width behind.
bool ParseSize(const std::string& v, LaunchOptions& o, std::string& why) {
    size_t x = v.find_first_of("xX");
    auto side = [](const std::string& s, int& out) {
        // Five digits are enough for kMaxSide and keep std::stoi, which throws on overflow, within
        // the range of int.
        if (s.empty() || s.size() > 5) return false;
        for (char c : s)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        out = std::stoi(s);
        return out >= 1 && out <= kMaxSide;
    };
    int w = 0, h = 0;
    if (x == std::string::npos || !side(v.substr(0, x), w) || !side(v.substr(x + 1), h)) {
        why = "expected WIDTHxHEIGHT in pixels (1.." + std::to_string(kMaxSide) + "), such as 1280x720";
        return false;
    }
    o.width = w;
    o.height = h;
    return true;
}

bool ParseLanguage(const std::string& v, LaunchOptions& o, std::string& why) {
    // A language code, optionally with a region: en, fr, pt-BR, de_AT.
    size_t letters = 0;
    while (letters < v.size() && std::isalpha(static_cast<unsigned char>(v[letters]))) ++letters;
    // For "pt-BR" letters is 2, the '-' separates and "BR" is the region. "en-" fails for want of
    // a region, and "zh-Hans-CN" fails at its second '-'. The code is stored as typed, with case
    // and separator unchanged.
    bool ok = letters >= 2 && letters <= 3;
    if (ok && letters < v.size()) {
        ok = (v[letters] == '-' || v[letters] == '_') && letters + 1 < v.size();
        for (size_t i = letters + 1; ok && i < v.size(); ++i)
            ok = std::isalnum(static_cast<unsigned char>(v[i]));
    }
    if (!ok) {
        why = "expected a language code such as en, fr or de";
        return false;
    }
    o.language = v;
    return true;
}

bool ParseFixedStep(const std::string& v, LaunchOptions& o, std::string& why) {
    // strtof stops at the first character it cannot use, so end must reach the end of the text, or
    // "0.1s" would pass as 0.1. NaN needs the isfinite test, because both range comparisons are
    // false for it.
    char* end = nullptr;
    errno = 0;
    float s = std::strtof(v.c_str(), &end);
    // Below a tenth of a millisecond a script's waits would take millions of frames each.
    if (v.empty() || end != v.c_str() + v.size() || errno == ERANGE || !std::isfinite(s) ||
        s < kMinFixedStep || s > kMaxFixedStep) {
        why = "expected seconds per frame from 0.0001 to 1, such as 0.0333";
        return false;
    }
    o.fixedStep = s;
    return true;
}

bool ParseSeed(const std::string& v, LaunchOptions& o, std::string& why) {
    // The largest 64-bit value has 20 digits, but so do larger numbers such as
    // 99999999999999999999; those are caught by ERANGE below. Testing for digits first also keeps
    // out "-1", which strtoull would accept and wrap around.
    bool digits = !v.empty() && v.size() <= 20;
    for (char c : v) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    errno = 0;
    unsigned long long n = digits ? std::strtoull(v.c_str(), nullptr, 10) : 0;
    if (!digits || errno == ERANGE) {
        why = "expected a whole number from 0 to 18446744073709551615";
        return false;
    }
    o.seed = n;
    return true;
}

bool ParseAds(const std::string& v, LaunchOptions& o, std::string& why) {
    // The match is exact, so "Fill" is refused. A new mode has to be added to this test, to the
    // message and to LaunchUsage.
    if (v != "fill" && v != "no-fill" && v != "fail-show" && v != "slow") {
        why = "expected fill, no-fill, fail-show or slow";
        return false;
    }
    o.adsMode = v;
    return true;
}

// Shared by the flags that take free text. It refuses only an empty value, as in "--prefs=",
// because an empty field already means that the flag was not given.
bool NonEmpty(const std::string& v, std::string& field, const char* what, std::string& why) {
    if (v.empty()) {
        why = std::string("expected ") + what;
        return false;
    }
    field = v;
    return true;
}

using ValueParser = std::function<bool(const std::string&, LaunchOptions&, std::string&)>;

// Built on the first call and shared by later ones, so an iterator from one call can be compared
// with end() from another. A flag listed here must take a value.
const std::map<std::string, ValueParser>& ValueFlags() {
    static const std::map<std::string, ValueParser> flags = {
        {"--size", ParseSize},
        {"--prefs", [](const std::string& v, LaunchOptions& o,
                       std::string& why) { return NonEmpty(v, o.prefsPath, "a file path", why); }},
        {"--lang", ParseLanguage},
        {"--scene",
         [](const std::string& v, LaunchOptions& o, std::string& why) {
             return NonEmpty(v, o.scene, "a scene name or build index", why);
         }},
        {"--level", [](const std::string& v, LaunchOptions& o,
                       std::string& why) { return NonEmpty(v, o.level, "a level id", why); }},
        {"--script", [](const std::string& v, LaunchOptions& o,
                        std::string& why) { return NonEmpty(v, o.scriptPath, "a file path or -", why); }},
        {"--fixed-dt", ParseFixedStep},
        {"--seed", ParseSeed},
        {"--ads", ParseAds},
    };
    return flags;
}

}  // namespace

LaunchParse ParseLaunchOptions(const std::vector<std::string>& args) {
    LaunchParse result;
    LaunchOptions& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> value;
        // Only the first '=' splits, so "--prefs=a=b" has the value "a=b". The optional keeps
        // "--prefs=", an empty value, apart from "--prefs", which takes the next argument.
        if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        // Help does not end the parse, so an unusable flag after it is still reported.
        if (flag == "--headless" || flag == "--help" || flag == "-h") {
            if (value) {
                result.error = flag + " takes no value";
                return result;
            }
            (flag == "--headless" ? o.headless : o.help) = true;
            continue;
        }
        auto it = ValueFlags().find(flag);
        if (it == ValueFlags().end()) {
            result.error = flag.rfind("-", 0) == 0 ? "unknown option '" + flag + "'"
                                                   : "unexpected argument '" + flag + "'";
            return result;
        }
        if (!value) {
            // A following "--word" is the next flag, not this one's value; "-" or "-1" are values.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                result.error = flag + " needs a value";
                return result;
            }
            // Moving i here uses up the value, so the loop does not read it again as a flag. A
            // value that itself begins with "--" can only be given in the "=" form.
            value = args[++i];
        }
        std::string why;
        if (!it->second(*value, o, why)) {
            result.error = flag + " '" + *value + "': " + why;
            return result;
        }
    }
    return result;
}

// The defaults named here are plain text. The headless size and step are set in Platform::Create
// and the flags in ValueFlags, so a change there has to be repeated here.
std::string LaunchUsage() {
    return "usage: doubletake [options]\n"
           "  --headless            no window: software rendering off screen, silent audio\n"
           "  --size WxH            window or off-screen size in pixels (headless default 1920x1080)\n"
           "  --prefs PATH          preference file (default: prefs.json in the per-user data folder)\n"
           "  --lang CODE           pretend the device language is CODE (en, fr, de, pl, es, it, ...)\n"
           "  --scene NAME|INDEX    start in that scene instead of scene 0\n"
           "  --level ID            open level ID at start, as a level button does\n"
           "  --script PATH|-       run an automation script (- reads standard input)\n"
           "  --fixed-dt S          advance game time by S seconds every frame (headless default 1/30)\n"
           "  --seed N              seed of the game's random generator\n"
           "  --ads MODE            offline advertising: fill (default), no-fill, fail-show, slow\n";
}

}  // namespace eng
