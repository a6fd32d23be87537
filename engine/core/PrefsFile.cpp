/*
 * Reads, judges and replaces a preference file through POSIX calls, keeping no state between
 * calls. Reading opens the path first and examines the open descriptor, so the file that was
 * judged is the file that is read. Writing goes through a temporary file and a rename. A rename
 * replaces a link rather than its target, so a path that may be a link has to go through
 * PrefsWriteTarget before WriteFileDurably.
 */
#include "engine/core/PrefsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace eng {
namespace {
std::string Errno(int e) {
    return std::strerror(e);
}

const char* FileKind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}
}  // namespace

PrefsFileRead ReadPrefsFile(const std::string& path) {
    using Kind = PrefsFileRead::Kind;
    PrefsFileRead r;
    // Non-blocking, so that a FIFO at the path cannot hold the start; it is refused below unread.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // The default kind, Missing, stands. A link whose target is gone also ends here.
        if (errno == ENOENT) return r;
        // Saved now, because the stat below may overwrite errno.
        int e = errno;
        struct stat st {};
        // Some special files, such as sockets, cannot be opened at all, so the path is examined by
        // name to report them as NotRegular instead of Unreadable.
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            r.kind = Kind::NotRegular;
            r.why = FileKind(st.st_mode);
        } else {
            r.kind = Kind::Unreadable;
            r.why = "cannot be opened: " + Errno(e);
        }
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.kind = Kind::Unreadable;
        r.why = "cannot be examined: " + Errno(errno);
    } else if (!S_ISREG(st.st_mode)) {
        r.kind = Kind::NotRegular;
        r.why = FileKind(st.st_mode);
    } else if (static_cast<unsigned long long>(st.st_size) > kMaxPrefsFileBytes) {
        r.kind = Kind::TooLarge;
        r.why = std::to_string(st.st_size) + " bytes, more than the " + std::to_string(kMaxPrefsFileBytes) +
                " a preference file may hold";
    } else {
        // Read to the end, but never past the limit: the size may change while we read.
        r.kind = Kind::Ok;
        char buf[65536];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                r.kind = Kind::Unreadable;
                r.why = "cannot be read: " + Errno(errno);
                // Part of a file must not pass for the whole, so what was read so far is dropped.
                r.text.clear();
                break;
            }
            if (n == 0) break;
            r.text.append(buf, static_cast<size_t>(n));
            // Checked after each chunk, so memory use passes the limit by one buffer at most.
            if (r.text.size() > kMaxPrefsFileBytes) {
                r.kind = Kind::TooLarge;
                r.why = "more than the " + std::to_string(kMaxPrefsFileBytes) +
                        " bytes a preference file may hold";
                r.text.clear();
                break;
            }
        }
    }
    ::close(fd);
    return r;
}

std::string PrefsWriteTarget(const std::string& path, std::string& note) {
    note.clear();
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
    if (ec || target.empty()) return path;
    note = "Preference file " + path + " is a link to " + target.string() + "; saving there";
    return target.string();
}

// Judges by the owner's write bit, not by whether this process could write: mode 0444 gives true
// even for root, 0644 gives false. A missing file or a folder gives false.
bool IsReadOnlyFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

bool WriteFileDurably(const std::string& path, const std::string& text, std::string& why) {
    // Beside the target, so that the rename stays within one file system. A leftover from an
    // interrupted save is truncated and reused.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot create " + tmp + ": " + Errno(errno);
        return false;
    }
    size_t done = 0;
    // write may take only part of the data: if 4 of 10 bytes go out, the next call starts at
    // offset 4 with 6 left. Empty text skips the loop and yields an empty file.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = "cannot write " + tmp + ": " + (n < 0 ? Errno(errno) : std::string("nothing written"));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // Must come before the rename, or a crash could leave the final name on contents that never
    // reached the disk.
    if (::fsync(fd) != 0) {
        why = "cannot flush " + tmp + ": " + Errno(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    // Closing can still report a delayed write error, so the old file is not replaced until it
    // succeeds.
    if (::close(fd) != 0) {
        why = "cannot close " + tmp + ": " + Errno(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        why = "cannot rename " + tmp + " to " + path + ": " + Errno(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent, which means the current folder.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::string MoveFileAside(const std::string& path, std::string& why) {
    std::error_code ec;
    std::string aside = path + ".corrupt";
    // Looks for a free name, since a rename would overwrite an earlier copy: with .corrupt and
    // .corrupt1 taken, the result is .corrupt2.
    for (int i = 1; std::filesystem::exists(aside, ec); ++i) aside = path + ".corrupt" + std::to_string(i);
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        why = ec.message();
        return {};
    }
    return aside;
}

}  // namespace eng
