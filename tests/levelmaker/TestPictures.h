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

// A folder of its own under the system's temporary folder, removed afterwards.
class TempDir {
  public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ =
            std::filesystem::temp_directory_path() / ("levelmaker_" + std::string(info->test_suite_name()) +
                                                      "_" + info->name() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace levelmaker::testing
