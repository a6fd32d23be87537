/*
 * Generates one level with five differences from a drawn 256 px picture and examines it from
 * several sides: the mix of kinds, the fairness and spacing of the areas, the decoded JPEGs,
 * repeatability, and whether the detector finds the same places again. The fixture makes the level
 * before its first test, and the tests only read it through level(). A second group, without the
 * fixture, passes unusable input and expects a GenerateError, mostly checking that its message
 * names the cause.
 */
#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "levelmaker/Detector.h"
#include "levelmaker/Generator.h"
#include "levelmaker/ImageIO.h"
#include "tests/levelmaker/TestPictures.h"

namespace levelmaker {
namespace {

class LmGenerate : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        GenerateOptions o;
        o.id = "g1";
        o.differences = 5;
        o.seed = 2;
        o.author = "Tester";
        level_ = std::make_unique<GeneratedLevel>(generateFromPicture(testing::objectsPicture(256, 256), o));
    }
    static void TearDownTestSuite() { level_.reset(); }
    // Valid only between SetUpTestSuite and TearDownTestSuite. Copying a cv::Mat shares its pixels
    // even from a const level, so a test that wants to alter a picture must clone it first.
    static const GeneratedLevel& level() { return *level_; }

  private:
    // Made once for the suite: every test reads the same level.
    static inline std::unique_ptr<GeneratedLevel> level_;
};

TEST_F(LmGenerate, MakesTheDifferencesAskedForFromSeveralKinds) {
    // These stop the test on a wrong count, since the limits on kinds below are worked out for
    // exactly five changes.
    ASSERT_EQ(level().changes.size(), 5u);
    ASSERT_EQ(level().level.diffs.size(), 5u);
    std::map<ChangeKind, int> kinds;
    for (const GeneratedChange& c : level().changes) {
        ++kinds[c.kind];
        // Each names the object it acted on, for the preview sheet.
        EXPECT_FALSE(c.object.empty());
    }
    EXPECT_GE(kinds.size(), 3u);
    // Three of five would be more than half, so two is the limit. Five changes under that limit
    // need at least three kinds, as in 2 + 2 + 1.
    for (const auto& [kind, uses] : kinds) EXPECT_LE(uses, 2) << changeName(kind) << " makes more than half";
    EXPECT_GT(level().level.difficulty, 0.0f);
}

TEST_F(LmGenerate, EveryChangeIsFairAndItsAreaIsInsideAndApart) {
    const cv::Size size = level().pictureA.size();
    for (size_t i = 0; i < level().changes.size(); ++i) {
        const GeneratedChange& c = level().changes[i];
        SCOPED_TRACE(i);
        std::string why;
        EXPECT_TRUE(isFair(c.measure, size.width, FairnessRules{}, &why)) << why;
        EXPECT_TRUE(insidePicture(c.area, size, 0.0f));
        // The semi-axes are half widths, so the shorter one is doubled. At 256 px the narrowest
        // area allowed is 0.03 * 256 = 7.68 px across.
        EXPECT_GE(2 * std::min(c.area.semiX, c.area.semiY), 0.03f * size.width);
        // Starting at i + 1 takes each pair once, ten pairs for five areas. Both ellipses are
        // drawn as masks, so a single shared pixel counts as an overlap.
        for (size_t j = i + 1; j < level().changes.size(); ++j) {
            cv::Mat a(size, CV_8U, cv::Scalar(0)), b(size, CV_8U, cv::Scalar(0));
            drawEllipse(a, c.area);
            drawEllipse(b, level().changes[j].area);
            EXPECT_EQ(cv::countNonZero(a & b), 0) << "areas " << i << " and " << j << " overlap";
        }
    }
}

TEST_F(LmGenerate, DecodedPicturesAreEqualOutsideEveryArea) {
    // What the game decodes, not what was encoded: the JPEG bytes themselves.
    const cv::Mat a = decodeImage(level().jpegA);
    const cv::Mat b = decodeImage(level().jpegB);
    cv::Mat covered(a.size(), CV_8U, cv::Scalar(0));
    // Uses the areas stored in the level, converted back from scene units, so an error in that
    // conversion would show here as well. JPEG codes in blocks, so an edit can alter decoded
    // pixels beyond those painted, and the areas must hold these too.
    for (const DifferenceArea& d : level().level.diffs) drawEllipse(covered, toEllipse(d, a.size()));
    EXPECT_EQ(cv::countNonZero(differingPixels(a, b) & ~covered), 0);
    // Two identical pictures would pass the check above, so some difference is required.
    EXPECT_GT(cv::countNonZero(differingPixels(a, b)), 0);
}

TEST_F(LmGenerate, SameSeedSamePictures) {
    // These options and the picture must stay the same as in SetUpTestSuite, or the comparison
    // means nothing. Comparing encoded bytes catches even a change of one pixel value that
    // survives coding.
    GenerateOptions o;
    o.id = "g1";
    o.differences = 5;
    o.seed = 2;
    o.author = "Tester";
    const GeneratedLevel again = generateFromPicture(testing::objectsPicture(256, 256), o);
    EXPECT_EQ(again.jpegB, level().jpegB);
}

TEST_F(LmGenerate, DetectRecoversTheAreas) {
    const DetectResult found = detectDifferences(level().pictureA, level().pictureB);
    ASSERT_EQ(found.differences.size(), level().changes.size());
    EXPECT_EQ(found.ignoredPixels, 0);
    for (const GeneratedChange& c : level().changes) {
        int hits = 0;
        // Adds 1 for each detected centre inside this area. The generated areas do not overlap and
        // both counts are equal, so one hit for each area pairs every detection with its own
        // change.
        for (const DetectedDifference& d : found.differences) hits += c.area.contains(d.area.centre);
        EXPECT_EQ(hits, 1) << "area at " << c.area.centre;
    }
    // The detected areas hold every changed pixel, as the checker will demand.
    cv::Mat covered(level().pictureA.size(), CV_8U, cv::Scalar(0));
    for (const DetectedDifference& d : found.differences) drawEllipse(covered, d.area);
    EXPECT_EQ(cv::countNonZero(differingPixels(level().pictureA, level().pictureB) & ~covered), 0);
}

TEST_F(LmGenerate, DetectCleansAPairSavedApart) {
    // B as a hand-made picture arrives: coding noise all over it.
    cv::Mat noisy = level().pictureB.clone();
    cv::Mat noise(noisy.size(), CV_8UC3);
    // The upper bound is exclusive, so each channel gains 0, 1 or 2, well below the tolerance of 6
    // set for the first detection. The fixed seed gives the same noise on every run.
    cv::RNG(5).fill(noise, cv::RNG::UNIFORM, cv::Scalar(0, 0, 0), cv::Scalar(3, 3, 3));
    noisy += noise;
    DetectSettings settings;
    settings.tolerance = 6;
    const DetectResult rough = detectDifferences(level().pictureA, noisy, settings);
    ASSERT_EQ(rough.differences.size(), level().changes.size());

    const CleanPair clean = cleanPair(level().pictureA, noisy, rough);
    // Runs with the default settings, without the raised tolerance. The strict comparison below
    // counts any differing pixel outside the areas, so noise that cleanPair left there would fail
    // the test.
    const DetectResult exact = detectDifferences(clean.a, clean.b);
    ASSERT_EQ(exact.differences.size(), level().changes.size());
    cv::Mat covered(clean.a.size(), CV_8U, cv::Scalar(0));
    for (const DetectedDifference& d : exact.differences) drawEllipse(covered, d.area);
    EXPECT_EQ(cv::countNonZero(differingPixels(clean.a, clean.b) & ~covered), 0);
}

TEST(LmGenerateBadInput, NamesAPhotoThatCannotBeRead) {
    GenerateOptions o;
    o.photo = "/nonexistent/photo.jpg";
    o.id = "x";
    try {
        // FAIL is reached only if nothing is thrown. An exception of another type passes the catch
        // by, and the test framework reports it as a failure.
        generateLevel(o);
        FAIL() << "no error";
    } catch (const GenerateError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/photo.jpg"), std::string::npos) << e.what();
    }
}

TEST(LmGenerateBadInput, RefusesAPhotoTooSmallUnlessEnlargingIsAllowed) {
    const cv::Mat small = testing::busyPicture(120, 90);
    try {
        // The largest square in a 120x90 picture is 90 px wide, short of the 256 asked for, and
        // the third argument forbids enlarging. The same call with true must give the full size.
        squarePicture(small, 256, false, "small.jpg");
        FAIL() << "no error";
    } catch (const GenerateError& e) {
        EXPECT_NE(std::string(e.what()).find("small.jpg is 120x90, too small"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(squarePicture(small, 256, true, "small.jpg").size(), cv::Size(256, 256));
}

TEST(LmGenerateBadInput, RefusesAPictureWithoutRoomForTheDifferences) {
    GenerateOptions o;
    o.id = "flat";
    o.differences = 5;
    // One even colour holds no object to change, so five differences cannot be found.
    const cv::Mat flat(256, 256, CV_8UC3, cv::Scalar(120, 130, 140));
    try {
        generateFromPicture(flat, o);
        FAIL() << "no error";
    } catch (const GenerateError& e) {
        EXPECT_NE(std::string(e.what()).find("offers only"), std::string::npos) << e.what();
    }
}

TEST(LmGenerateBadInput, RefusesAnIdWithPercent) {
    GenerateOptions o;
    // The checker reports a percent sign in a level id as a problem, so the generator has to
    // refuse such an id.
    o.id = "a%b";
    EXPECT_THROW(generateLevel(o), GenerateError);
}

}  // namespace
}  // namespace levelmaker
