/*
 * Reads per-thread figures from /proc. threadNamed scans this process's task directory and
 * compares each thread's comm name, and contextSwitches sums the two switch counters in a thread's
 * status file.
 */
#include "ThreadSwitches.hpp"

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace zolbench {

namespace {

// Closes the task directory on every return from threadNamed.
struct DirectoryCloser {
    void operator()(DIR* directory) const noexcept { closedir(directory); }
};

std::string taskPath(pid_t tid, const char* file) {
    return "/proc/self/task/" + std::to_string(tid) + "/" + file;
}

}  // namespace

std::optional<pid_t> threadNamed(std::string_view name) {
    std::unique_ptr<DIR, DirectoryCloser> tasks(opendir("/proc/self/task"));
    if (!tasks) {
        return std::nullopt;
    }
    while (const dirent* entry = readdir(tasks.get())) {
        // Skips the . and .. entries; the rest are thread ids.
        if (entry->d_name[0] == '.') {
            continue;
        }
        const auto tid = static_cast<pid_t>(std::strtol(entry->d_name, nullptr, 10));
        std::ifstream comm(taskPath(tid, "comm"));
        std::string threadName;
        // getline drops comm's trailing newline; the first thread listed with the name wins.
        if (std::getline(comm, threadName) && threadName == name) {
            return tid;
        }
    }
    return std::nullopt;
}

std::optional<std::uint64_t> contextSwitches(pid_t tid) {
    std::ifstream status(taskPath(tid, "status"));
    if (!status) {
        return std::nullopt;
    }
    std::uint64_t total = 0;
    int found = 0;
    std::string line;
    while (std::getline(status, line)) {
        for (const std::string_view field :
             {"voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"}) {
            // Compares from the start of the line, so the voluntary field does not match the
            // nonvoluntary line.
            if (line.compare(0, field.size(), field) == 0) {
                total += std::strtoull(line.c_str() + field.size(), nullptr, 10);
                ++found;
            }
        }
    }
    return found == 2 ? std::optional<std::uint64_t>(total) : std::nullopt;
}

}  // namespace zolbench
