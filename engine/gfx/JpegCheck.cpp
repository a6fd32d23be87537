#include "engine/gfx/JpegCheck.h"

#if defined(__EMSCRIPTEN__)
// The browser build has no libjpeg; its pictures are the ones packed with the page, checked when the
// content was made (levelmaker check).
namespace eng {
std::optional<std::string> JpegDataProblem(std::span<const uint8_t>) {
    return std::nullopt;
}
}  // namespace eng
#else

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace eng {
namespace {
struct Errors {
    jpeg_error_mgr mgr;
    std::jmp_buf fail;
    int warnings;
    char first[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
    Errors* e = reinterpret_cast<Errors*>(info->err);
    if (e->warnings == 0) info->err->format_message(info, e->first);
    ++e->warnings;
    std::longjmp(e->fail, 1);
}

void OnMessage(j_common_ptr info, int level) {
    if (level >= 0) return;  // trace messages
    Errors* e = reinterpret_cast<Errors*>(info->err);
    if (e->warnings == 0) info->err->format_message(info, e->first);
    ++e->warnings;
}

// Plain C state only between setjmp and longjmp.
int CountProblems(const uint8_t* data, unsigned long size, Errors& errors) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = OnError;
    errors.mgr.emit_message = OnMessage;
    errors.warnings = 0;
    errors.first[0] = '\0';
    if (setjmp(errors.fail)) {
        jpeg_destroy_decompress(&info);
        return errors.warnings;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = 8;
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&info);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * info.output_components, 1);
    while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, row, 1);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return errors.warnings;
}
}  // namespace

std::optional<std::string> JpegDataProblem(std::span<const uint8_t> bytes) {
    Errors errors;
    if (CountProblems(bytes.data(), static_cast<unsigned long>(bytes.size()), errors) == 0)
        return std::nullopt;
    return std::string(errors.first);
}

}  // namespace eng

#endif  // __EMSCRIPTEN__
