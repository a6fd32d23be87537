#pragma once
// The file side of the preference store: reading the file without ever blocking or swallowing
// gigabytes, and replacing it atomically. Kept apart from the store's state so that each way a file can
// be hostile (missing, unreadable, too large, not a regular file, read-only, a link) is decided in one
// place and can be tested alone.
#include <string>

namespace eng {

struct PrefsFileRead {
    enum class Kind {
        Missing,     // no file: a first run
        Ok,          // `text` holds the whole file
        Unreadable,  // exists but cannot be read (permission, I/O error): keep it, never overwrite it
        NotRegular,  // a folder, FIFO, device or socket: refused without reading
        TooLarge,    // larger than kMaxBytes: treated like a corrupt file
    };
    Kind kind = Kind::Missing;
    std::string text;
    std::string why;  // for the log line, when not Ok or Missing
};

// Far above any real progress (a few kilobytes), far below what would stall the start.
constexpr size_t kMaxPrefsFileBytes = 4u << 20;

PrefsFileRead ReadPrefsFile(const std::string& path);

// Where saves go for `path`: the file a symbolic link leads to (so that the link stays a link), or
// `path` itself. `note` tells what was decided, for one log line, when the path is a link.
std::string PrefsWriteTarget(const std::string& path, std::string& note);

// True when the file exists and its owner may not write it: the user asked for it to stay as it is.
bool IsReadOnlyFile(const std::string& path);

// Replaces `path` with `text` atomically: temporary file, flushed, renamed, folder flushed. On failure
// `why` says which step failed and why.
bool WriteFileDurably(const std::string& path, const std::string& text, std::string& why);

// Moves a file aside as PATH.corrupt (or .corrupt1, ...). Returns the new name, or empty with `why`.
std::string MoveFileAside(const std::string& path, std::string& why);

}  // namespace eng
