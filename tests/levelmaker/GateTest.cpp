#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "levelmaker/Changes.h"
#include "levelmaker/Gate.h"
#include "levelmaker/ImageIO.h"
#include "tests/levelmaker/TestPictures.h"

namespace levelmaker {
namespace {

constexpr int kSize = 192;

cv::Mat roundTrip(const cv::Mat& bgr) {
    return decodeImage(encodeJpeg444(bgr, 90));
}

// A texture with structure (planks, bark): grain along stripes, so a turned patch breaks them.
cv::Mat texture(double grain = 1.5, uint64_t seed = 3) {
    cv::Mat noise(kSize, kSize, CV_32FC3);
    cv::RNG(seed).fill(noise, cv::RNG::UNIFORM, cv::Scalar::all(0), cv::Scalar::all(60));
    cv::GaussianBlur(noise, noise, cv::Size(0, 0), grain);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float stripe = 40.0f * std::sin(x * 0.3f + 0.8f * std::sin(y * 0.05f));
            noise.at<cv::Vec3f>(y, x) += cv::Vec3f(60 + stripe, 80 + stripe, 100 + stripe);
        }
    cv::Mat out;
    noise.convertTo(out, CV_8UC3);
    return out;
}

cv::Mat disc(cv::Point c, int r) {
    cv::Mat m(kSize, kSize, CV_8U, cv::Scalar(0));
    cv::circle(m, c, r, cv::Scalar(255), cv::FILLED);
    return m;
}

SceneObject objectOf(const cv::Mat& fullMask, bool part = false) {
    SceneObject o;
    o.cut.box = cv::boundingRect(fullMask);
    o.cut.mask = fullMask(o.cut.box).clone();
    const cv::Moments m = cv::moments(fullMask, true);
    o.cut.centre = {static_cast<float>(m.m10 / m.m00), static_cast<float>(m.m01 / m.m00)};
    o.contrast = 40;
    o.chroma = 40;
    o.ownColour = 30;
    o.part = part;
    o.colour = "red";
    return o;
}

GateReference objectReference(const cv::Mat& a, const cv::Mat& mask) {
    cv::Mat inside, outline;
    cv::erode(mask, inside, cv::getStructuringElement(cv::MORPH_ELLIPSE, {5, 5}));
    cv::morphologyEx(mask, outline, cv::MORPH_GRADIENT, cv::getStructuringElement(cv::MORPH_ELLIPSE, {3, 3}));
    return referenceOf(a, inside, outline);
}

struct Verdict {
    bool passes;
    std::string why;
    GateMeasure m;
};

Verdict judge(const cv::Mat& a, const cv::Mat& b, const GateReference& ref) {
    Verdict v;
    v.m = measureGate(roundTrip(a), roundTrip(b), ref);
    v.passes = passesGate(v.m, ref, GateRules{}, &v.why);
    return v;
}

// Edits the gate must refuse: the giveaways of a region changed as a region, not as a thing.
TEST(LmGate, RefusesTheGiveawaysOfAPatchEdit) {
    const cv::Point c(96, 96);
    const cv::Mat m = disc(c, 36);
    struct Case {
        const char* name;
        // The measure that must give it away.
        const cv::Mat* a;
        cv::Mat b;
        std::function<bool(const GateMeasure&, const GateRules&)> givesAway;
    };
    std::vector<Case> cases;
    // A seam shows on a smooth texture, a smear or a flat patch where the photo has fine grain.
    const cv::Mat smooth = texture(1.5), grainy = texture(0.6);
    {
        const cv::Mat& a = smooth;
        // The old disc rotation: a circular seam through the texture.
        cv::Mat turned;
        cv::warpAffine(a, turned, cv::getRotationMatrix2D(cv::Point2f(c), 90, 1.0), a.size());
        cv::Mat b = a.clone();
        turned.copyTo(b, m);
        cases.push_back({"rotated disc", &a, b, [](auto& m, auto& r) { return m.seam > r.maxSeam; }});
    }
    {
        const cv::Mat& a = grainy;
        // A blurred blob: smoother than the photo round it.
        cv::Mat soft;
        cv::GaussianBlur(a, soft, cv::Size(0, 0), 6.0);
        cv::Mat b = a.clone();
        cv::Mat shifted;
        cv::add(soft, cv::Scalar(0, 40, 60), shifted);
        shifted.copyTo(b, m);
        cases.push_back({"smeared blob", &a, b, [](auto& m, auto& r) { return m.soft < r.minSoft; }});
    }
    {
        const cv::Mat& a = grainy;
        // A stamped flat patch of one colour.
        cv::Mat b = a.clone();
        b.setTo(cv::Scalar(40, 160, 200), m);
        cases.push_back({"flat patch", &a, b, [](auto& m, auto& r) { return m.flat < r.minFlat; }});
    }
    {
        const cv::Mat& a = grainy;
        // A tint feathered out over half the radius: a soft halo, no outline.
        cv::Mat b = a.clone();
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const double r = cv::norm(cv::Point(x, y) - c) / 40.0;
                const double w = std::clamp((1.0 - r) / 0.6, 0.0, 1.0);
                cv::Vec3b& p = b.at<cv::Vec3b>(y, x);
                p[1] = cv::saturate_cast<uchar>(p[1] + 90 * w);
            }
        cases.push_back({"feathered tint", &a, b, [](auto& m, auto& r) { return m.halo > r.maxHalo; }});
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Measured as an object's edit would be: the disc taken for the thing.
        const Verdict v = judge(*k.a, k.b, objectReference(*k.a, m));
        EXPECT_FALSE(v.passes) << describeGate(v.m);
        EXPECT_TRUE(k.givesAway(v.m, GateRules{})) << describeGate(v.m);
    }
}

// A clear sky, lighter towards the top, with a little grain; a lamp on a pole stands in it.
cv::Mat skyPicture() {
    cv::Mat sky(kSize, kSize, CV_8UC3);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            sky.at<cv::Vec3b>(y, x) = cv::Vec3b(static_cast<uchar>(235 - 40 * y / kSize),
                                                static_cast<uchar>(200 - 30 * y / kSize + 5 * x / kSize),
                                                static_cast<uchar>(160 - 20 * y / kSize));
    cv::Mat grain(sky.size(), CV_8UC3);
    cv::RNG(8).fill(grain, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(1.2));
    return sky + grain;
}

cv::Mat lampMask() {
    cv::Mat m(kSize, kSize, CV_8U, cv::Scalar(0));
    cv::circle(m, {96, 80}, 16, cv::Scalar(255), cv::FILLED);
    cv::rectangle(m, cv::Rect(94, 96, 5, 50), cv::Scalar(255), cv::FILLED);
    return m;
}

cv::Mat withLamp(const cv::Mat& ground, double opacity) {
    cv::Mat lamp(ground.size(), CV_8UC3, cv::Scalar(60, 200, 250));
    cv::rectangle(lamp, cv::Rect(94, 96, 5, 50), cv::Scalar(40, 40, 40), cv::FILLED);
    cv::Mat mixed;
    cv::addWeighted(lamp, opacity, ground, 1.0 - opacity, 0, mixed);
    cv::Mat out = ground.clone();
    mixed.copyTo(out, lampMask());
    return out;
}

// A lamp painted out of a clear sky must leave the sky: a fill that keeps a trace of the lamp, or a
// hazy blob of another shade, shows there though the sky has no texture for the other measures.
TEST(LmGate, APaintedOutPlaceInSmoothGroundShowsNoGhostOrHaze) {
    const cv::Mat sky = skyPicture();
    cv::Mat hole, ring;
    cv::dilate(lampMask(), hole, cv::getStructuringElement(cv::MORPH_ELLIPSE, {15, 15}));
    cv::dilate(hole, ring, cv::getStructuringElement(cv::MORPH_ELLIPSE, {41, 41}));
    const cv::Mat ground = ring & ~hole;
    cv::Mat blob(sky.size(), CV_32F, cv::Scalar(0));
    cv::circle(blob, {100, 100}, 22, cv::Scalar(1), cv::FILLED);
    cv::GaussianBlur(blob, blob, cv::Size(0, 0), 8);
    cv::Mat hazy = sky.clone();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (hole.at<uchar>(y, x))
                for (int c = 0; c < 3; ++c)
                    hazy.at<cv::Vec3b>(y, x)[c] = cv::saturate_cast<uchar>(
                        hazy.at<cv::Vec3b>(y, x)[c] + (c == 0 ? -10 : 22) * blob.at<float>(y, x));
    // In bark, the fill is bark from beside the lamp, as a painted-out place is filled.
    const cv::Mat bark = texture(0.6);
    cv::Mat barkFilled = bark.clone(), beside;
    cv::warpAffine(bark, beside, cv::Matx23d(1, 0, 47, 0, 1, 6), bark.size(), cv::INTER_NEAREST,
                   cv::BORDER_REFLECT);
    beside.copyTo(barkFilled, hole);
    const struct {
        const char* name;
        cv::Mat a, b;
        bool smooth;          // haze is measured on smooth ground only
        const char* refused;  // the measure that gives it away, or nothing
    } cases[] = {
        {"clean fill", withLamp(sky, 1.0), sky, true, nullptr},
        {"a trace of the lamp left", withLamp(sky, 1.0), withLamp(sky, 0.35), true, "ghost"},
        {"a hazy blob", withLamp(sky, 1.0), hazy, true, "haze"},
        {"clean fill in bark", withLamp(bark, 1.0), barkFilled, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FillLook look = lookOfFill(roundTrip(c.a), roundTrip(c.b), hole, ground);
        EXPECT_GE(look.ghost, 0.0);
        EXPECT_EQ(look.haze >= 0, c.smooth) << look.haze;
        GateMeasure m;
        m.ghost = look.ghost;
        m.haze = look.haze;
        std::string why;
        EXPECT_EQ(passesGate(m, GateReference{}, GateRules{}, &why), c.refused == nullptr)
            << "ghost " << look.ghost << " haze " << look.haze;
        if (c.refused) {
            EXPECT_NE(why.find(c.refused), std::string::npos) << why;
        }
    }
}

// Edits of real objects pass: a thing painted out of a plain background, recoloured, or copied.
TEST(LmGate, AcceptsObjectEdits) {
    cv::Mat a(kSize, kSize, CV_8UC3, cv::Scalar(150, 170, 180));
    cv::Mat grain(a.size(), CV_8UC3);
    cv::RNG(4).fill(grain, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(3));
    a += grain;
    const cv::Mat m = disc({60, 70}, 22);
    a.setTo(cv::Scalar(40, 40, 200), m);
    cv::circle(a, {66, 64}, 5, cv::Scalar(20, 20, 20), cv::FILLED);
    const SceneObject o = objectOf(m);
    struct Case {
        ChangeKind kind;
        cv::Point2f target;
    };
    for (const Case& k :
         {Case{ChangeKind::Remove, {}}, Case{ChangeKind::Recolour, {}}, Case{ChangeKind::Add, {135, 125}}}) {
        SCOPED_TRACE(changeName(k.kind));
        ChangeRequest r;
        r.kind = k.kind;
        r.object = &o;
        r.target = k.target;
        cv::Mat b = a.clone();
        const ChangeResult done = applyChange(a, b, r);
        ASSERT_TRUE(done.ok) << done.why;
        // Nothing is written outside the change's window.
        cv::Mat inWindow(a.size(), CV_8U, cv::Scalar(0));
        inWindow(done.window).setTo(255);
        EXPECT_EQ(cv::countNonZero(differingPixels(a, b) & ~inWindow), 0);
        const Verdict v = judge(a, b, done.reference);
        EXPECT_TRUE(v.passes) << v.why << "; " << describeGate(v.m);
        EXPECT_GT(cv::countNonZero(differingPixels(a, b)), 300);
    }
}

}  // namespace
}  // namespace levelmaker
