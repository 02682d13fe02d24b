#pragma once
// An HTTPS server for both services in a child process of its own, so that the CPU time, memory
// and context switches the benchmark reads from its own process are the client's alone. Construct
// it before the process starts any thread: the child is forked.

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace zolbench {

class StandInProcess {
  public:
    /// Forks the server and waits until it listens. Throws std::runtime_error when it does not.
    StandInProcess();
    /// Stops the server (if stopAndCountTrackRequests did not) and reaps it.
    ~StandInProcess();
    StandInProcess(const StandInProcess&) = delete;
    StandInProcess& operator=(const StandInProcess&) = delete;

    /// Curl's --connect-to rules that send both service hosts to the server.
    std::vector<std::string> connectToRules() const;
    /// The CA bundle that makes a client trust the server; valid while the server runs.
    const std::string& caFile() const noexcept { return caFile_; }

    /// Stops the server and returns how many posts to the track route it received.
    std::size_t stopAndCountTrackRequests();

  private:
    pid_t child_ = -1;
    int port_ = 0;
    std::string caFile_;
    int stopWriter_ = -1;    // closing it stops the child
    int resultReader_ = -1;  // the child's count arrives here
};

}  // namespace zolbench
