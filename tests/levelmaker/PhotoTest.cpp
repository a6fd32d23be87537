/*
 * Feeds readPhoto a table of files it must refuse, checking the message of each refusal, then one
 * good JPEG it must accept. The helpers build the inputs as encoded bytes in memory, and the test
 * writes them one by one into a temporary folder. Each bad file also goes to generateLevel, which
 * must throw GenerateError.
 */
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <opencv2/imgcodecs.hpp>

#include "levelmaker/Generator.h"
#include "levelmaker/ImageIO.h"
#include "levelmaker/Photo.h"
#include "tests/levelmaker/TestPictures.h"

namespace levelmaker {
namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& p, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before anyone reads it.
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string pngBytes(const cv::Mat& img) {
    std::vector<uchar> buf;
    cv::imencode(".png", img, buf);
    return std::string(buf.begin(), buf.end());
}

// OpenCV writes no CMYK JPEG; libjpeg does.
std::string cmykJpeg(int w, int h) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 the library allocates and grows the memory itself; the caller
    // has to free it.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    // The defaults are derived from in_color_space, so that has to be set first.
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 4, 90);
    // jpeg_write_scanlines advances next_scanline, which ends the loop; the same row is written
    // each time.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // out and size are final only after jpeg_finish_compress, and the bytes are copied before the
    // buffer is freed.
    std::string bytes(reinterpret_cast<char*>(out), size);
    std::free(out);
    return bytes;
}

// A PNG that claims to be enormous: refused from its header, before a byte is decoded.
std::string hugePngHeader() {
    std::string b = pngBytes(cv::Mat(8, 8, CV_8UC3, cv::Scalar(1, 2, 3)));
    const unsigned side = 60000;
    // Width and height stand at bytes 16 and 20, after the 8-byte signature and the chunk's length
    // and type. They are big-endian: 60000 becomes 00 00 EA 60.
    for (int at : {16, 20})
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((side >> (24 - 8 * i)) & 0xff);
    return b;
}

TEST(LmPhoto, RefusesBadPhotosWithOneLineNamingThem) {
    // Inside this namespace, testing means levelmaker::testing, not GoogleTest's own namespace.
    testing::TempDir dir;
    const cv::Mat colour = testing::objectsPicture(400, 300);
    const std::string jpeg = encodeJpeg444(colour, 90);
    cv::Mat grey;
    cv::cvtColor(colour, grey, cv::COLOR_BGR2GRAY);
    std::vector<uchar> greyJpeg;
    cv::imencode(".jpg", grey, greyJpeg);
    cv::Mat alpha;
    cv::cvtColor(colour, alpha, cv::COLOR_BGR2BGRA);
    struct Case {
        const char* file;
        std::string bytes;
        const char* says;
    };
    // The third field is only a fragment of the expected message. The cut PNG needs a picture that
    // encodes to more than 3000 bytes, or substr would return it whole.
    const Case cases[] = {
        {"notes.jpg", "these are not pixels\n", "is not a picture"},
        {"empty.png", "", "is not a picture"},
        {"grey.jpg", std::string(greyJpeg.begin(), greyJpeg.end()), "grey-scale"},
        {"grey.png", pngBytes(grey), "grey-scale"},
        {"cmyk.jpg", cmykJpeg(400, 300), "CMYK"},
        {"alpha.png", pngBytes(alpha), "transparency"},
        {"dot.png", pngBytes(cv::Mat(1, 1, CV_8UC3, cv::Scalar(9, 9, 9))), "1x1, too small"},
        {"huge.png", hugePngHeader(), "too large"},
        {"cut.jpg", jpeg.substr(0, jpeg.size() / 2), "truncated or damaged JPEG"},
        {"cut.png", pngBytes(colour).substr(0, 3000), "truncated or damaged PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path p = dir.path() / c.file;
        writeBytes(p, c.bytes);
        try {
            readPhoto(p);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(p.string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
        // And `generate` writes nothing for it.
        GenerateOptions o;
        o.photo = p;
        o.id = "bad";
        o.differences = 3;
        // Even with upscaling allowed, the 1x1 picture must be refused.
        o.upscale = true;
        EXPECT_THROW(generateLevel(o), GenerateError);
    }
    writeBytes(dir.path() / "good.jpg", jpeg);
    // Guards against a reader that passes the cases above by refusing everything.
    EXPECT_EQ(readPhoto(dir.path() / "good.jpg").size(), colour.size());
}

}  // namespace
}  // namespace levelmaker
