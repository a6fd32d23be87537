#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <unistd.h>

namespace levelmaker::testing {

// A small picture full of shapes and grain: places everywhere where a change can be seen.
inline cv::Mat busyPicture(int width, int height, uint64_t seed = 7) {
    cv::RNG rng(seed);
    cv::Mat img(height, width, CV_8UC3);
    rng.fill(img, cv::RNG::UNIFORM, cv::Scalar(60, 60, 60), cv::Scalar(110, 110, 110));
    const int shapes = width * height / 1600;
    for (int i = 0; i < shapes; ++i) {
        const cv::Scalar colour(rng.uniform(0, 256), rng.uniform(0, 256), rng.uniform(0, 256));
        const cv::Point c(rng.uniform(0, width), rng.uniform(0, height));
        const int r = rng.uniform(4, std::max(5, width / 9));
        if (i % 2)
            cv::circle(img, c, r, colour, cv::FILLED);
        else
            cv::rectangle(img, c, c + cv::Point(r, r / 2 + 1), colour, cv::FILLED);
    }
    return img;
}

// A quiet background (a soft gradient with a little grain) and distinct solid things on it, well apart:
// the objects a level maker finds and edits.
inline cv::Mat objectsPicture(int width, int height, uint64_t seed = 7) {
    cv::RNG rng(seed);
    cv::Mat img(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.at<cv::Vec3b>(y, x) = cv::Vec3b(static_cast<uchar>(150 + 40 * x / width),
                                                static_cast<uchar>(170 - 30 * y / height), 120);
    cv::Mat grain(height, width, CV_8UC3);
    rng.fill(grain, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(3));
    img += grain;
    const int cells = 4, cw = width / cells, ch = height / cells;
    for (int cy = 0; cy < cells; ++cy)
        for (int cx = 0; cx < cells; ++cx) {
            if ((cx + cy + static_cast<int>(seed)) % 5 == 0) continue;
            const cv::Scalar colour(rng.uniform(0, 120), rng.uniform(0, 256), rng.uniform(120, 256));
            const cv::Point c(cx * cw + cw / 2 + rng.uniform(-cw / 8, cw / 8 + 1),
                              cy * ch + ch / 2 + rng.uniform(-ch / 8, ch / 8 + 1));
            const int r = rng.uniform(cw / 6, cw / 4);
            if ((cx + cy) % 2)
                cv::circle(img, c, r, colour, cv::FILLED, cv::LINE_AA);
            else
                cv::ellipse(img, c, cv::Size(r, r * 2 / 3), 20.0 * cx, 0, 360, colour, cv::FILLED,
                            cv::LINE_AA);
            // A mark of its own, so a mirrored or copied thing shows.
            cv::circle(img, c + cv::Point(r / 3, -r / 4), std::max(2, r / 5), cv::Scalar(30, 30, 30),
                       cv::FILLED);
        }
    return img;
}

// A folder of its own under the system's temporary folder, removed afterwards.
class TempDir {
  public:
    TempDir() : TempDir(testName()) {}
    // A folder a whole suite shares (made before any of its tests runs, so not named after one).
    explicit TempDir(const std::string& name) {
        path_ = std::filesystem::temp_directory_path() /
                ("levelmaker_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    static std::string testName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(info->test_suite_name()) + "_" + info->name();
    }
    std::filesystem::path path_;
};

}  // namespace levelmaker::testing
