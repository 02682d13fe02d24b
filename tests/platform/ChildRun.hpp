#pragma once
// Runs one test of this very binary in a child process, for what only a process exit shows: the
// child sees `variable` set, its standard output is collected, and it must end within `deadline`.
//
// Where the tests run under a user-mode emulator (a cross build's, under qemu), the kernel cannot
// start this program by itself: ZOL_TEST_EMULATOR then holds the emulator's command (its words
// separated by spaces) and the child is started through it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace zoltest {

struct ChildResult {
    bool exited = false;
    int status = 0;
    std::string output;
};

inline std::vector<std::string> emulatorWords() {
    std::vector<std::string> words;
    const char* command = std::getenv("ZOL_TEST_EMULATOR");
    std::istringstream stream(command != nullptr ? command : "");
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

/// This program's path, as the emulator shows it to the program (not its own).
inline std::string selfPath() {
    std::vector<char> path(PATH_MAX + 1);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) {
        throw std::runtime_error("readlink /proc/self/exe failed");
    }
    return std::string(path.data(), static_cast<std::size_t>(length));
}

inline ChildResult runChild(const std::string& filter, const char* variable,
                            std::chrono::milliseconds deadline) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> words = emulatorWords();
    words.push_back(words.empty() ? "/proc/self/exe" : selfPath());
    words.push_back("--gtest_filter=" + filter);
    std::vector<char*> arguments;
    for (std::string& word : words) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);
    setenv(variable, "1", 1);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    unsetenv(variable);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error("posix_spawn failed");
    }
    // The pipe reaches end-of-file when the child has exited; wait for that, up to the deadline.
    ChildResult result;
    const auto until = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        pollfd readable{pipeEnds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char chunk[4096];
        const ssize_t count = read(pipeEnds[0], chunk, sizeof(chunk));
        if (count <= 0) {
            result.exited = true;
            break;
        }
        result.output.append(chunk, static_cast<std::size_t>(count));
    }
    close(pipeEnds[0]);
    if (!result.exited) {
        kill(child, SIGKILL);
    }
    waitpid(child, &result.status, 0);
    return result;
}

}  // namespace zoltest
