#pragma once
// The preference store: integers and strings by key, kept in one JSON file. Save() replaces the file
// atomically (temporary file, flushed to disk, renamed), so a crash leaves the old or the new file,
// never a torn one. A corrupt or oversized file is moved aside and reported; one that exists but cannot
// be read, is not a regular file, or is read-only is reported and left untouched, and nothing is saved
// over it in this run. Either way nothing the player earned is overwritten.
#include <string>

namespace eng {

class Prefs {
  public:
    // Loads the store from path (an empty store when the file does not exist).
    static void Open(const std::string& path);
    static const std::string& Path();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static bool HasString(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes pending changes to the file; true when the file holds them.
    static bool Save();
    static bool Dirty();
    // Why changes cannot reach the file in this run (empty while they can): the file was unreadable or
    // read-only at open, or the last save failed. Reported once in the log; the game tells the player.
    static const std::string& SaveProblem();
    // Forgets everything in memory without touching the file (tests).
    static void Reset();
};

}  // namespace eng
