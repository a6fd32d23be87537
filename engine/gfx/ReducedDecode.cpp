#include "engine/gfx/ReducedDecode.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/gfx/ImageFormat.h"

#if defined(__EMSCRIPTEN__)
// The browser build has no libjpeg: every picture decodes whole.
namespace eng {
Image DecodeForSide(std::span<const uint8_t> bytes, std::string_view what, int) {
    return Image::Decode(bytes, what);
}
}  // namespace eng
#else

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace eng {
namespace {

// Larger sides Image::Decode refuses (with its line).
constexpr int kLargestSide = 8192;

struct Errors {
    jpeg_error_mgr mgr;
    std::jmp_buf fail;
    bool warned;
    char first[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<Errors*>(info->err)->fail, 1);
}

void OnMessage(j_common_ptr info, int level) {
    if (level >= 0) return;  // trace messages
    Errors* e = reinterpret_cast<Errors*>(info->err);
    if (!e->warned) info->err->format_message(info, e->first);
    e->warned = true;
}

// Decodes into `out` (sized here, before any row is read); false when libjpeg gave up. Plain C state
// only between setjmp and longjmp: `out` is made before and only written through its buffer.
bool DecodeScaled(const uint8_t* data, unsigned long size, unsigned denom, Image& out, Errors& errors) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = OnError;
    errors.mgr.emit_message = OnMessage;
    errors.warned = false;
    errors.first[0] = '\0';
    if (setjmp(errors.fail)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = denom;
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_calc_output_dimensions(&info);
    if (static_cast<int>(info.output_width) != out.width() ||
        static_cast<int>(info.output_height) != out.height()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.Row(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

Image DecodeForSide(std::span<const uint8_t> bytes, std::string_view what, int side) {
    const ImageFormat format = DetectImageFormat(bytes);
    if (format != ImageFormat::Jpeg || !IsCompleteImage(bytes, format)) return Image::Decode(bytes, what);
    const ImageDimensions size = ReadImageDimensions(bytes, format);
    unsigned denom = 8;
    auto scaled = [&](int length) {
        return (length + static_cast<int>(denom) - 1) / static_cast<int>(denom);
    };
    while (denom > 1 && (scaled(size.width) < side || scaled(size.height) < side)) denom /= 2;
    // Whole size, or a header Image::Decode refuses (with its line).
    if (denom == 1 || size.width <= 0 || size.height <= 0 || size.width > kLargestSide ||
        size.height > kLargestSide)
        return Image::Decode(bytes, what);
    Image out(scaled(size.width), scaled(size.height));
    Errors errors;
    if (!DecodeScaled(bytes.data(), static_cast<unsigned long>(bytes.size()), denom, out, errors))
        return Image::Decode(bytes, what);
    // As Image::Decode says it: the decoder padded what the data lacks with grey.
    if (errors.warned)
        Log::Error("Image '" + std::string(what) + "': its JPEG data does not match its header (" +
                   std::string(errors.first) + "); parts of it may show grey");
    return out;
}

}  // namespace eng

#endif  // __EMSCRIPTEN__
