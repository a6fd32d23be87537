/*
 * Routes every read through one process-wide set of calls, which starts as the plain C++ ones and
 * is replaced as a whole by Use. A failure comes back as an empty optional with a reason, so
 * callers must tell that apart from a present vector of no bytes, which is an empty file or range.
 */
#include "engine/core/FileStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace eng {
namespace {

FileCalls& calls() {
    static FileCalls c = FileStream::PlainCalls();
    return c;
}

}  // namespace

FileCalls FileStream::PlainCalls() {
    FileCalls plain;
    plain.readAll = [](const std::string& path) {
        FileRead out;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            out.error = std::string("cannot open: ") + std::strerror(errno);
            return out;
        }
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            out.error = "read failed";
            return out;
        }
        out.bytes = std::move(bytes);
        return out;
    };
    plain.readPart = [](const std::string& path, uint64_t offset, size_t length) {
        FilePart out;
        // Opened at the end so that tellg gives the file's size; the seek below then moves to the
        // wanted offset.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in) {
            out.error = std::string("cannot open: ") + std::strerror(errno);
            return out;
        }
        out.fileSize = static_cast<uint64_t>(in.tellg());
        // Clamped to what is left: offset 90 and length 20 in a 100-byte file give 10 bytes, and
        // an offset at or past the end gives none. The test comes before the subtraction, which
        // would otherwise wrap.
        std::vector<uint8_t> bytes(offset < out.fileSize ? std::min<uint64_t>(length, out.fileSize - offset)
                                                         : 0);
        in.seekg(static_cast<std::streamoff>(std::min(offset, out.fileSize)));
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
            out.error = "read failed";
            return out;
        }
        out.bytes = std::move(bytes);
        return out;
    };
    plain.canRead = [](const std::string& path) {
        std::error_code ec;
        return std::filesystem::is_regular_file(path, ec);
    };
    return plain;
}

void FileStream::Use(FileCalls c) {
    // readAll and canRead are required, and a set lacking either is dropped whole. readPart may be
    // empty, because ReadPart then cuts its range from a whole read.
    calls() = c.readAll && c.canRead ? std::move(c) : PlainCalls();
}

FileRead FileStream::ReadAll(const std::string& path) {
    return calls().readAll(path);
}

FilePart FileStream::ReadPart(const std::string& path, uint64_t offset, size_t length) {
    if (calls().readPart) return calls().readPart(path, offset, length);
    FileRead whole = calls().readAll(path);
    FilePart out;
    out.error = whole.error;
    if (!whole.bytes) return out;
    out.fileSize = whole.bytes->size();
    size_t from = static_cast<size_t>(std::min<uint64_t>(offset, out.fileSize));
    // from is at most fileSize, so the subtraction cannot wrap, and clamping the length before
    // adding keeps a huge one from overflowing.
    size_t to = from + static_cast<size_t>(std::min<uint64_t>(length, out.fileSize - from));
    out.bytes.emplace(whole.bytes->begin() + static_cast<std::ptrdiff_t>(from),
                      whole.bytes->begin() + static_cast<std::ptrdiff_t>(to));
    return out;
}

bool FileStream::CanRead(const std::string& path) {
    return calls().canRead(path);
}

}  // namespace eng
