// Kills a process with SIGKILL while it writes progress through the real store, again and again, and
// checks after each kill that the preference file is still a valid store and that no level the writer
// had been told was saved is missing or unsolved. `progress_kill_test KILLS [SEED]` prints the figures
// and exits 1 when a file was invalid or a level was lost.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/content/ProgressStore.h"

namespace fs = std::filesystem;

namespace {

// The writer: reads the progress, then opens and solves one level after another as the game does
// (each a flushed "LEVELS" write), telling the parent after each save that returned.
[[noreturn]] void Writer(const std::string& prefs, int ackFd) {
    eng::Prefs::Open(prefs);
    LevelStateTable levels;
    ProgressStore::LoadLevels(levels);
    PackUnlockList packs;
    ProgressStore::LoadPacks(packs);
    for (int n = static_cast<int>(levels.size());; ++n) {
        const std::string id = "L" + std::to_string(n);
        levels.Set(id, LevelState::unsolved);
        ProgressStore::SaveLevels(levels);
        levels.Set(id, LevelState::solved);
        ProgressStore::SaveLevels(levels);
        if (!eng::Prefs::SaveProblem().empty()) _exit(3);
        if (n % 7 == 0) {
            packs.Add("P" + std::to_string(n));
            ProgressStore::SavePacks(packs);
        }
        std::string ack = id + "\n";
        if (write(ackFd, ack.data(), ack.size()) < 0) _exit(4);
    }
}

struct Figures {
    int kills = 0, invalidFiles = 0, lostLevels = 0, saves = 0;
};

// The file as the next start reads it: empty when it is not a valid store.
std::optional<std::set<std::string>> SolvedInFile(const std::string& prefs) {
    std::ifstream in(prefs);
    if (!in) return std::set<std::string>{};  // not written yet
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto it = j.find("LEVELS");
    if (it == j.end()) return std::set<std::string>{};
    if (!it->is_string()) return std::nullopt;
    LevelStateTable levels;
    ProgressStore::ParseLevels(it->get<std::string>(), levels);
    std::set<std::string> solved;
    for (const auto& [id, state] : levels)
        if (state == LevelState::solved) solved.insert(id);
    return solved;
}

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 30;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
    std::mt19937 rng(seed);
    const fs::path dir = fs::temp_directory_path() / ("dt_kill_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string prefs = (dir / "prefs.json").string();

    Figures f;
    std::set<std::string> acknowledged;
    for (; f.kills < kills; ++f.kills) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return 2;
        pid_t pid = fork();
        if (pid == 0) {
            close(pipeFds[0]);
            Writer(prefs, pipeFds[1]);
        }
        close(pipeFds[1]);
        // A few milliseconds up to a few dozen: many land inside a save (write, fsync, rename).
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(500, 40000)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // Every save the writer told of before it died.
        std::string acks;
        char buf[4096];
        for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;)
            acks.append(buf, static_cast<size_t>(n));
        close(pipeFds[0]);
        for (size_t at = 0, end; (end = acks.find('\n', at)) != std::string::npos; at = end + 1) {
            acknowledged.insert(acks.substr(at, end - at));
            ++f.saves;
        }
        if (WIFEXITED(status)) {
            std::printf("the writer stopped by itself with status %d\n", WEXITSTATUS(status));
            ++f.invalidFiles;
        }
        auto solved = SolvedInFile(prefs);
        if (!solved) {
            std::printf("kill %d: %s is not a valid preference file\n", f.kills + 1, prefs.c_str());
            ++f.invalidFiles;
            break;
        }
        for (const std::string& id : acknowledged)
            if (!solved->count(id)) {
                std::printf("kill %d: level %s was saved but is not solved in the file\n", f.kills + 1,
                            id.c_str());
                ++f.lostLevels;
            }
        if (f.lostLevels) break;
    }
    std::printf(
        "Kill test: %d kills, %d saves acknowledged, %zu levels solved, %d invalid files, %d lost levels\n",
        f.kills, f.saves, acknowledged.size(), f.invalidFiles, f.lostLevels);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return f.invalidFiles || f.lostLevels ? 1 : 0;
}
