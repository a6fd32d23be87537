/*
 * Checks picture bytes and then decodes them into memory that the caller's sink provides.
 * InspectPicture settles the format and size from the file's header, and DecodePicture relies on
 * that result for the same bytes. JPEG files are first tried with libjpeg directly; PNG files, and
 * JPEG files with other component counts than it takes, go through SDL_image, as everything does
 * on Emscripten. The sink is called at most once in a decode, whichever path is taken.
 */
#include "engine/gfx/internal/PictureDecode.h"

#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/gfx/JpegCheck.h"
#include "engine/gfx/internal/ImageLibrary.h"
#include "engine/gfx/internal/SdlPtr.h"

#if !defined(__EMSCRIPTEN__)
#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#endif

namespace eng {
namespace {

// Far above any picture the game ships (1024 px), far below what would exhaust memory.
constexpr int kMaxImageSide = 8192;

void LogDecodeFailure(std::string_view what, std::string_view why) {
    Log::Error("Image '" + std::string(what) + "' could not be decoded: " + std::string(why));
}

void LogDataProblem(std::string_view what, std::string_view problem) {
    Log::Error("Image '" + std::string(what) + "': its JPEG data does not match its header (" +
               std::string(problem) + "); parts of it may show grey");
}

// Any file through SDL_image, converted into the sink's order.
bool DecodeWithSdlImage(std::span<const uint8_t> bytes, const PictureInfo& info, PixelOrder order,
                        const PixelSink& sink, std::string_view what) {
    // The decoder pads what the data lacks with grey without a word: say so, and show it anyway.
    if (info.format == ImageFormat::Jpeg)
        if (auto problem = JpegDataProblem(bytes)) LogDataProblem(what, *problem);
    const ImageLibrary* img = ImageLibrary::Get();
    if (!img) {
        LogDecodeFailure(what, ImageLibrary::failure());
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the load close the stream whether or not it succeeds, so rw needs no owner here.
    SurfacePtr decoded(img->Load_RW(rw, 1));
    if (!decoded) {
        LogDecodeFailure(what, IMG_GetError());
        return false;
    }
    // The decoder goes by the frame it decodes, which a crafted file can make differ from the header
    // read before: say so, and refuse what would exceed the limit the header promised to keep.
    if (decoded->w != info.width || decoded->h != info.height) {
        Log::Error("Image '" + std::string(what) + "': its header says " + std::to_string(info.width) + "x" +
                   std::to_string(info.height) + " but it decodes to " + std::to_string(decoded->w) + "x" +
                   std::to_string(decoded->h));
        // A mismatch within the limit is only logged: a header of 100x100 over a 200x100 picture
        // goes on, while one that decodes to 9000x100 stops here.
        if (decoded->w > kMaxImageSide || decoded->h > kMaxImageSide) return false;
    }
    int pitch = 0;
    // The sink gets the decoded size, not the header's, because the rows written below follow the
    // decoded one.
    uint8_t* out = sink(decoded->w, decoded->h, pitch);
    if (!out) return false;
    // The 32 formats name the order of bytes in memory on either endianness, which is what
    // PixelOrder describes.
    Uint32 format = order == PixelOrder::Rgba ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_BGRA32;
    // Straight into the sink in one pass; palette images need the surface converter.
    SDL_LockSurface(decoded.get());
    // A failure here is not final: the surface conversion below then writes every row again from
    // the start.
    bool converted = !SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) &&
                     SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format, decoded->pixels,
                                       decoded->pitch, format, out, pitch) == 0;
    SDL_UnlockSurface(decoded.get());
    if (converted) return true;
    SurfacePtr whole(SDL_ConvertSurfaceFormat(decoded.get(), format, 0));
    if (!whole) {
        LogDecodeFailure(what, SDL_GetError());
        return false;
    }
    SDL_LockSurface(whole.get());
    // Rows are copied one at a time because the two pitches may differ: 3 pixels take 12 bytes,
    // but either side may pad its rows further.
    for (int y = 0; y < whole->h; ++y)
        std::memcpy(out + static_cast<size_t>(y) * pitch,
                    static_cast<const uint8_t*>(whole->pixels) + static_cast<size_t>(y) * whole->pitch,
                    static_cast<size_t>(whole->w) * 4);
    SDL_UnlockSurface(whole.get());
    return true;
}

#if !defined(__EMSCRIPTEN__)
// What libjpeg reports during one decode. The library knows only the jpeg_error_mgr, so mgr must
// stay the first member: the callbacks cast its address back to the whole struct. Here first keeps
// the text of the first warning, and fatal the reason the decode ended.
struct JpegErrors {
    jpeg_error_mgr mgr;
    std::jmp_buf fail;
    int warnings;
    char first[JMSG_LENGTH_MAX];
    char fatal[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return, so this jumps back to the setjmp in
// DecodeJpegDirect. The message is formatted before the jump, while the decoder's state still
// exists.
void OnJpegError(j_common_ptr info) {
    JpegErrors* e = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, e->fatal);
    std::longjmp(e->fail, 1);
}

// A negative level is a warning about damaged data, after which libjpeg carries on. Only the first
// text is kept but each warning is counted, so three of them leave warnings at 3 and one message
// to log.
void OnJpegMessage(j_common_ptr info, int level) {
    if (level >= 0) return;  // trace messages
    JpegErrors* e = reinterpret_cast<JpegErrors*>(info->err);
    if (e->warnings == 0) info->err->format_message(info, e->first);
    ++e->warnings;
}

// NotHere means that the sink has not been called and another decoder may still take the file;
// Failed is final.
enum class JpegResult { Decoded, Failed, NotHere };

// Plain C state only between setjmp and longjmp. Colour and grey files only; the rest (CMYK) are left
// to SDL_image. The decoder's own settings (accurate DCT, smooth upsampling) give the pixels SDL_image
// gives.
JpegResult DecodeJpegDirect(const uint8_t* data, unsigned long size, int expectWidth, int expectHeight,
                            J_COLOR_SPACE space, const PixelSink& sink, JpegErrors& errors) {
    jpeg_decompress_struct info;
    // This call fills the manager with the library's defaults, so the two handlers must be
    // replaced after it.
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = OnJpegError;
    errors.mgr.emit_message = OnJpegMessage;
    errors.warnings = 0;
    errors.first[0] = errors.fatal[0] = '\0';
    // The jump target has to be set before the first libjpeg call that can report an error. A jump
    // lands here with a nonzero value, and the decoder's memory is released on that way out too.
    if (setjmp(errors.fail)) {
        jpeg_destroy_decompress(&info);
        return JpegResult::Failed;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // Three components are colour and one is grey. Returning before the sink is called leaves it
    // unused for SDL_image.
    if (info.num_components != 3 && info.num_components != 1) {
        jpeg_destroy_decompress(&info);
        return JpegResult::NotHere;
    }
    info.out_color_space = space;
    jpeg_start_decompress(&info);
    int pitch = 0;
    // The sink is asked only when the decoded size equals the expected one, so the rows written
    // below fit what it was asked to hold.
    uint8_t* out = static_cast<int>(info.output_width) == expectWidth &&
                           static_cast<int>(info.output_height) == expectHeight
                       ? sink(expectWidth, expectHeight, pitch)
                       : nullptr;
    if (!out) {
        std::snprintf(errors.fatal, sizeof errors.fatal, "it decodes to %ux%u, not the %dx%d of its header",
                      info.output_width, info.output_height, expectWidth, expectHeight);
        jpeg_destroy_decompress(&info);
        return JpegResult::Failed;
    }
    while (info.output_scanline < info.output_height) {
        // The library advances output_scanline as it reads, so it serves as both loop condition
        // and row index: with a pitch of 4096, row 5 starts at byte 20480.
        JSAMPROW row = out + static_cast<size_t>(info.output_scanline) * pitch;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return JpegResult::Decoded;
}
#endif

}  // namespace

// The checks run from cheap to specific, and the later two need the format found by the first.
// Each failure logs one line and returns nothing.
std::optional<PictureInfo> InspectPicture(std::span<const uint8_t> bytes, std::string_view what) {
    ImageFormat format = DetectImageFormat(bytes);
    if (format == ImageFormat::Unknown) {
        LogDecodeFailure(what, bytes.empty() ? "no data" : "not a PNG or JPEG file");
        return std::nullopt;
    }
    if (!IsCompleteImage(bytes, format)) {
        LogDecodeFailure(what, format == ImageFormat::Png ? "truncated PNG data" : "truncated JPEG data");
        return std::nullopt;
    }
    ImageDimensions size = ReadImageDimensions(bytes, format);
    // The limit itself is allowed: a side of 8192 passes and 8193 is refused. This happens before
    // any pixel memory is asked for.
    if (size.width <= 0 || size.height <= 0 || size.width > kMaxImageSide || size.height > kMaxImageSide) {
        LogDecodeFailure(what,
                         "unusable size " + std::to_string(size.width) + "x" + std::to_string(size.height));
        return std::nullopt;
    }
    return PictureInfo{format, size.width, size.height};
}

bool DecodePicture(std::span<const uint8_t> bytes, const PictureInfo& info, PixelOrder order,
                   const PixelSink& sink, std::string_view what) {
#if !defined(__EMSCRIPTEN__)
    if (info.format == ImageFormat::Jpeg) {
        JpegErrors errors;
        // The JCS_EXT colour spaces come from libjpeg-turbo and give four bytes a pixel with
        // opaque alpha, so no conversion follows.
        JpegResult result =
            DecodeJpegDirect(bytes.data(), static_cast<unsigned long>(bytes.size()), info.width, info.height,
                             order == PixelOrder::Rgba ? JCS_EXT_RGBA : JCS_EXT_BGRA, sink, errors);
        if (result == JpegResult::Failed) {
            LogDecodeFailure(what, errors.fatal);
            return false;
        }
        if (result == JpegResult::Decoded) {
            // Warnings do not undo the decode: the picture is already in the sink and counts as a
            // success.
            if (errors.warnings > 0) LogDataProblem(what, errors.first);
            return true;
        }
    }
#endif
    // PNG files and JPEG files answered with NotHere arrive here, in both cases with the sink not
    // yet called.
    return DecodeWithSdlImage(bytes, info, order, sink, what);
}

}  // namespace eng
