/*
 * Checks the parser that turns command-line flags into launch options. Each test passes a list of
 * arguments without the program name and reads either the options or the error from the result.
 * Flags that are left out leave their option unset or at a default, and one bad flag makes the
 * whole result fail.
 */
#include "engine/platform/LaunchOptions.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(LaunchOptionsTest, ReadsEveryFlagInBothSpellings) {
    // Values come either after an equals sign or as the next argument. A lone dash is accepted as
    // the script's value although it begins like a flag.
    LaunchParse p =
        ParseLaunchOptions({"--headless", "--size", "800x600", "--prefs=/tmp/p.json", "--lang", "pt-BR",
                            "--scene", "MainMenu", "--level=lvl7", "--script", "-", "--fixed-dt", "0.05",
                            "--seed", "18446744073709551615", "--ads", "fail-show"});
    ASSERT_TRUE(p.ok()) << p.error;
    const LaunchOptions& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.prefsPath, "/tmp/p.json");
    EXPECT_EQ(o.language, "pt-BR");
    EXPECT_EQ(o.scene, "MainMenu");
    EXPECT_EQ(o.level, "lvl7");
    EXPECT_EQ(o.scriptPath, "-");
    EXPECT_FLOAT_EQ(*o.fixedStep, 0.05f);
    // This is 2^64 - 1, the largest seed that fits; reading it through a signed or floating-point
    // type would change it.
    EXPECT_EQ(*o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.adsMode, "fail-show");
}

TEST(LaunchOptionsTest, DefaultsWithoutFlagsAndLastRepeatWins) {
    LaunchParse none = ParseLaunchOptions({});
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.options.headless);
    EXPECT_FALSE(none.options.width);
    EXPECT_FALSE(none.options.fixedStep);
    EXPECT_FALSE(none.options.seed);
    EXPECT_EQ(none.options.adsMode, "fill");

    // The later --ads replaces the earlier one instead of being refused. A size of 1x1 is
    // accepted, while the next test shows a side of 0 refused.
    LaunchParse twice = ParseLaunchOptions({"--ads", "slow", "--ads", "no-fill", "--size", "1x1"});
    ASSERT_TRUE(twice.ok());
    EXPECT_EQ(twice.options.adsMode, "no-fill");
    EXPECT_EQ(twice.options.width, 1);
}

TEST(LaunchOptionsTest, RefusesUnusableFlagsNamingThem) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;  // a fragment of the error
    };
    // A following argument that starts with two dashes counts as a missing value, but -1 is taken
    // as the value and then refused for its range. The seed of twenty nines is larger than 2^64 -
    // 1, and 0.00009 lies just below the smallest step of 0.0001.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "--headless"}, "--size needs a value"},
        {{"--size", "800"}, "--size '800'"},
        {{"--size", "0x600"}, "--size '0x600'"},
        {{"--size", "800x-6"}, "--size '800x-6'"},
        {{"--size", "99999x10"}, "--size '99999x10'"},
        {{"--fixed-dt", "0"}, "--fixed-dt '0'"},
        {{"--fixed-dt", "-1"}, "--fixed-dt '-1'"},
        {{"--fixed-dt", "nan"}, "--fixed-dt 'nan'"},
        {{"--fixed-dt", "0.1s"}, "--fixed-dt '0.1s'"},
        {{"--fixed-dt", "6e-8"}, "from 0.0001 to 1"},
        {{"--fixed-dt", "0.00009"}, "from 0.0001 to 1"},
        {{"--fixed-dt", "1.5"}, "from 0.0001 to 1"},
        {{"--fixed-dt", "inf"}, "from 0.0001 to 1"},
        {{"--seed", "-1"}, "--seed '-1'"},
        {{"--seed", "99999999999999999999"}, "--seed '99999999999999999999'"},
        {{"--seed", "12a"}, "--seed '12a'"},
        {{"--ads", "always"}, "expected fill, no-fill, fail-show or slow"},
        {{"--lang", "english!"}, "--lang 'english!'"},
        {{"--lang", "e"}, "--lang 'e'"},
        {{"--prefs="}, "--prefs '': expected a file path"},
        {{"--headless=yes"}, "--headless takes no value"},
    };
    for (const Case& c : cases) {
        LaunchParse p = ParseLaunchOptions(c.args);
        EXPECT_FALSE(p.ok()) << c.args[0];
        // Only a fragment has to match, so the wording around the flag and its value may change
        // without breaking the table.
        EXPECT_NE(p.error.find(c.expected), std::string::npos) << "got: " << p.error;
    }
}

}  // namespace
}  // namespace eng
