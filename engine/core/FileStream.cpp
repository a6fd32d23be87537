#include "engine/core/FileStream.h"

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
    plain.canRead = [](const std::string& path) {
        std::error_code ec;
        return std::filesystem::is_regular_file(path, ec);
    };
    return plain;
}

void FileStream::Use(FileCalls c) {
    calls() = c.readAll && c.canRead ? std::move(c) : PlainCalls();
}

FileRead FileStream::ReadAll(const std::string& path) {
    return calls().readAll(path);
}

bool FileStream::CanRead(const std::string& path) {
    return calls().canRead(path);
}

}  // namespace eng
