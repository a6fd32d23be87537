/*
 * Turns a photo file into an 8-bit BGR picture or refuses it with a message. readPhoto checks the
 * file's size before loading it, then chooses by the leading bytes, not the extension: JPEG goes
 * to libjpeg in decodeJpeg, the rest to OpenCV, a PNG after a look at its header. For JPEG and PNG
 * the size is judged before memory is taken for pixels. Refusals travel as PhotoError inside and
 * leave readPhoto as plain std::runtime_error.
 */
#include "levelmaker/Photo.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "levelmaker/Content.h"

namespace levelmaker {

namespace {

struct PhotoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string sizeText(long long w, long long h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// Takes long long so that a PNG's unsigned 32-bit sides arrive without turning negative. The pixel
// limit bites where the side limit does not: 12000x9000 has both sides under 16384 but 108
// megapixels, while 10000x8000, exactly 80, passes.
void checkSize(const std::string& name, long long w, long long h) {
    if (w <= 0 || h <= 0) throw PhotoError(name + ": the picture has no pixels");
    if (std::min(w, h) < kMinPhotoSide)
        throw PhotoError(name + " is " + sizeText(w, h) + ", too small to make a level from (at least " +
                         std::to_string(kMinPhotoSide) + " px on the short side)");
    if (std::max(w, h) > kMaxPhotoSide || static_cast<double>(w) * h > kMaxPhotoPixels)
        throw PhotoError(name + " is " + sizeText(w, h) + ", too large for a photo (at most " +
                         std::to_string(kMaxPhotoSide) + " px a side and 80 megapixels)");
}

// libjpeg reports errors through a callback that must not return; raise from it instead. Warnings
// (a file that ends early, corrupt data) would otherwise decode to grey blocks without a word.
[[noreturn]] void jpegFailed(j_common_ptr cinfo) {
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);
    throw PhotoError(message);
}

void jpegMessage(j_common_ptr cinfo, int level) {
    if (level < 0) jpegFailed(cinfo);
}

cv::Mat decodeJpeg(const std::string& name, const std::string& bytes) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    // jpeg_std_error fills in the whole table, so the two callbacks must be set after it, and
    // before jpeg_create_decompress, which can already report an error.
    cinfo.err = jpeg_std_error(&err);
    err.error_exit = jpegFailed;
    err.emit_message = jpegMessage;
    cv::Mat rgb;
    try {
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
                     static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&cinfo, TRUE);
        if (cinfo.jpeg_color_space == JCS_GRAYSCALE || cinfo.num_components == 1)
            throw PhotoError(name + " is a grey-scale JPEG; the level maker needs a colour photo");
        if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK)
            throw PhotoError(name + " is a CMYK JPEG; save it as RGB first");
        checkSize(name, cinfo.image_width, cinfo.image_height);
        // Has to stand between these calls: jpeg_read_header sets a default output space, and
        // jpeg_start_decompress works from what it finds here. RGB gives the three bytes a pixel
        // that the rows of `rgb` hold.
        cinfo.out_color_space = JCS_RGB;
        jpeg_start_decompress(&cinfo);
        rgb.create(static_cast<int>(cinfo.output_height), static_cast<int>(cinfo.output_width), CV_8UC3);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = rgb.ptr<unsigned char>(static_cast<int>(cinfo.output_scanline));
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
    } catch (const PhotoError& e) {
        jpeg_destroy_decompress(&cinfo);
        const std::string what = e.what();
        // Messages of our own already name the file; libjpeg's do not.
        if (what.rfind(name, 0) == 0) throw;
        throw PhotoError(name + " is a truncated or damaged JPEG (" + what + ")");
    }
    jpeg_destroy_decompress(&cinfo);
    cv::Mat bgr;
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    return bgr;
}

// Needs at + 3 to lie inside `b`. Where char is signed, the cast keeps a byte of 0x80 or more from
// spreading its sign over the higher bits: 00 00 07 80 gives 7 * 256 + 128 = 1920.
unsigned readBig32(const std::string& b, size_t at) {
    return (static_cast<unsigned>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<unsigned>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<unsigned>(static_cast<unsigned char>(b[at + 3]));
}

// The PNG's header says what it holds before anything is decoded.
void checkPngHeader(const std::string& name, const std::string& bytes) {
    // 33 bytes hold the signature (8) and the IHDR chunk: length 4, type 4, data 13, checksum 4.
    // So the type sits at 12, the width at 16, the height at 20 and the colour type at 25, all in
    // range below.
    if (bytes.size() < 33 || bytes.compare(12, 4, "IHDR") != 0) throw PhotoError(name + " is a damaged PNG");
    const unsigned w = readBig32(bytes, 16), h = readBig32(bytes, 20);
    const int colourType = static_cast<unsigned char>(bytes[25]);
    if (colourType == 0)
        throw PhotoError(name + " is a grey-scale PNG; the level maker needs a colour photo");
    if (colourType == 4 || colourType == 6 || bytes.find("tRNS") != std::string::npos)
        throw PhotoError(name + " is a PNG with transparency (alpha); a photo has none");
    checkSize(name, w, h);
}

}  // namespace

cv::Mat readPhoto(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw std::runtime_error(name + ": no such photo file");
    const std::uintmax_t bytesOnDisk = std::filesystem::file_size(path, ec);
    if (ec) throw std::runtime_error(name + ": cannot be read");
    if (bytesOnDisk > kMaxPhotoBytes)
        throw std::runtime_error(name + " is " + std::to_string(bytesOnDisk >> 20) +
                                 " MB, too large for a photo");
    std::string bytes;
    try {
        bytes = readFile(path);
    } catch (const std::exception&) {
        throw std::runtime_error(name + ": cannot be read");
    }
    try {
        if (bytes.size() >= 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0) return decodeJpeg(name, bytes);
        const bool png = bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
        if (png) checkPngHeader(name, bytes);
        // A one-row view of `bytes`, not a copy; kMaxPhotoBytes, 2^28, keeps the length within an
        // int.
        const cv::Mat raw(1, static_cast<int>(bytes.size()), CV_8U, bytes.data());
        cv::Mat img;
        try {
            // Unchanged keeps the file's own channels and depth; a colour mode would turn grey
            // into three channels and drop alpha, hiding both from the checks below. If the
            // decoder throws, img stays empty and meets the same check as a failed decode.
            img = cv::imdecode(raw, cv::IMREAD_UNCHANGED);
        } catch (const cv::Exception&) {
        }
        if (img.empty())
            throw PhotoError(png ? name + " is a truncated or damaged PNG"
                                 : name + " is not a picture the level maker can read (JPEG or PNG)");
        if (img.channels() == 1 || img.channels() == 2)
            throw PhotoError(name + " is grey-scale; the level maker needs a colour photo");
        if (img.channels() == 4) throw PhotoError(name + " has transparency (alpha); a photo has none");
        checkSize(name, img.cols, img.rows);
        if (img.depth() != CV_8U) {
            cv::Mat eight;
            // 65535 / 257 is exactly 255, so 16-bit white stays white, and 32896 becomes 128.
            img.convertTo(eight, CV_8U, img.depth() == CV_16U ? 1.0 / 257.0 : 1.0);
            img = eight;
        }
        return img;
    } catch (const PhotoError& e) {
        throw std::runtime_error(e.what());
    }
}

}  // namespace levelmaker
