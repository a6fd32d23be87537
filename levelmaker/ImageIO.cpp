/*
 * Encodes and decodes pictures in memory and measures, pixel by pixel, how far two pictures
 * differ. The encoders and loadImage throw on failure, while decodeImage answers with an empty Mat
 * that loadImage turns into an error naming the path. The colour measures work on float Lab: toLab
 * feeds labDistance, deltaE joins the two, and colourGradient takes a picture already in Lab.
 */
#include "levelmaker/ImageIO.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "levelmaker/Content.h"

namespace levelmaker {

namespace {

// libjpeg reports errors through a callback that must not return; raise from it instead.
struct JpegError {
    jpeg_error_mgr mgr;
};

// The message is formatted before throwing, while cinfo is still alive; the exception lands in
// encodeJpeg444's catch block, which releases the encoder.
[[noreturn]] void throwJpegError(j_common_ptr cinfo) {
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);
    throw std::runtime_error(std::string("JPEG encoder: ") + message);
}

}  // namespace

std::string encodeJpeg444(const cv::Mat& bgr, int quality) {
    CV_Assert(bgr.type() == CV_8UC3);
    cv::Mat rgb;
    cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
    jpeg_compress_struct cinfo{};
    JpegError err{};
    // Set before jpeg_create_compress, since that call can already report an error through it.
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = throwJpegError;
    // jpeg_mem_dest allocates this buffer and leaves it to the caller to free, on success and on
    // failure alike.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::string out;
    try {
        jpeg_create_compress(&cinfo);
        jpeg_mem_dest(&cinfo, &buffer, &size);
        cinfo.image_width = static_cast<JDIMENSION>(rgb.cols);
        cinfo.image_height = static_cast<JDIMENSION>(rgb.rows);
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        // Needs in_color_space to be set already, and overwrites quality, sampling and coding
        // options, so those must come after it.
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, quality, TRUE);
        // Equal factors keep colour at full resolution; the defaults would halve it, smearing
        // small colour changes.
        for (int c = 0; c < 3; ++c) {
            cinfo.comp_info[c].h_samp_factor = 1;
            cinfo.comp_info[c].v_samp_factor = 1;
        }
        cinfo.optimize_coding = TRUE;
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            JSAMPROW row = rgb.ptr<unsigned char>(static_cast<int>(cinfo.next_scanline));
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        // Flushes the last bytes and settles buffer and size, so neither may be read earlier.
        jpeg_finish_compress(&cinfo);
        out.assign(reinterpret_cast<const char*>(buffer), size);
    } catch (...) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        throw;
    }
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

std::string encodePng(const cv::Mat& bgr) {
    std::vector<unsigned char> buf;
    if (!cv::imencode(".png", bgr, buf)) throw std::runtime_error("PNG encoder failed");
    return std::string(buf.begin(), buf.end());
}

cv::Mat decodeImage(const std::string& bytes) {
    if (bytes.empty()) return {};
    // Wraps the string's bytes as a one-row Mat without copying; the const_cast is there because
    // the constructor takes a non-const pointer, and decoding only reads.
    const cv::Mat raw(1, static_cast<int>(bytes.size()), CV_8U, const_cast<char*>(bytes.data()));
    try {
        return cv::imdecode(raw, cv::IMREAD_COLOR);
    } catch (const cv::Exception&) {
        return {};
    }
}

cv::Mat loadImage(const std::filesystem::path& path) {
    std::string bytes;
    try {
        bytes = readFile(path);
    } catch (const std::exception&) {
        throw std::runtime_error(path.string() + ": cannot be read");
    }
    cv::Mat img = decodeImage(bytes);
    if (img.empty()) throw std::runtime_error(path.string() + ": not a picture that can be decoded");
    return img;
}

// Float input in 0..1 gives L in 0..100 and unrounded a and b, which 8-bit Lab would rescale and
// round.
cv::Mat toLab(const cv::Mat& bgr) {
    cv::Mat f, lab;
    bgr.convertTo(f, CV_32FC3, 1.0 / 255.0);
    cv::cvtColor(f, lab, cv::COLOR_BGR2Lab);
    return lab;
}

cv::Mat labDistance(const cv::Mat& labA, const cv::Mat& labB) {
    cv::Mat d = labA - labB;
    d = d.mul(d);
    cv::Mat sum;
    // The row of ones adds the three squared channels into one; differences of 3, 4 and 0 end as
    // 5.
    cv::transform(d, sum, cv::Matx13f(1, 1, 1));
    cv::sqrt(sum, sum);
    return sum;
}

cv::Mat colourGradient(const cv::Mat& lab) {
    cv::Mat soft;
    cv::GaussianBlur(lab, soft, cv::Size(0, 0), 0.8);
    cv::Mat gx, gy;
    // The Sobel weights add up to 8 per unit of slope, so 0.125 makes the result Lab change per
    // pixel.
    cv::Sobel(soft, gx, CV_32F, 1, 0, 3, 0.125);
    cv::Sobel(soft, gy, CV_32F, 0, 1, 3, 0.125);
    cv::Mat sq = gx.mul(gx) + gy.mul(gy), sum;
    cv::transform(sq, sum, cv::Matx13f(1, 1, 1));
    cv::sqrt(sum, sum);
    return sum;
}

cv::Mat deltaE(const cv::Mat& bgrA, const cv::Mat& bgrB) {
    CV_Assert(bgrA.size() == bgrB.size() && bgrA.type() == CV_8UC3 && bgrB.type() == CV_8UC3);
    return labDistance(toLab(bgrA), toLab(bgrB));
}

// The largest channel difference decides, and it must exceed the tolerance: with 8, differences of
// 3, 9 and 0 mark the pixel 255, while 8 does not.
cv::Mat differingPixels(const cv::Mat& bgrA, const cv::Mat& bgrB, int tolerance) {
    CV_Assert(bgrA.size() == bgrB.size() && bgrA.type() == bgrB.type());
    cv::Mat diff, maxc;
    cv::absdiff(bgrA, bgrB, diff);
    std::vector<cv::Mat> ch;
    cv::split(diff, ch);
    maxc = cv::max(ch[0], cv::max(ch[1], ch[2]));
    return maxc > tolerance;
}

void fillHoles(cv::Mat& shape) {
    cv::Mat outside;
    cv::copyMakeBorder(shape, outside, 1, 1, 1, 1, cv::BORDER_CONSTANT, cv::Scalar(0));
    // The added border joins all background that touches the edges, so one fill from the corner
    // reaches it. Zeros left unfilled are enclosed and become 255, as does the shape itself, which
    // must not contain 128.
    cv::floodFill(outside, cv::Point(0, 0), cv::Scalar(128));
    shape.setTo(255, outside(cv::Rect(1, 1, shape.cols, shape.rows)) != 128);
}

}  // namespace levelmaker
