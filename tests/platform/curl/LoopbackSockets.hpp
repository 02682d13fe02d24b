#pragma once
// Plain TCP on loopback for the failure cases: a port nobody listens on, and a listener that
// takes connections and never says a word.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace zoltest {

/// A socket listening on a free loopback port; `port` receives the port.
inline int listenOnLoopback(int& port) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener, 16) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener >= 0) {
            close(listener);
        }
        throw std::runtime_error("cannot listen on loopback");
    }
    port = ntohs(address.sin_port);
    return listener;
}

class SilentTcpListener {
  public:
    SilentTcpListener() : socket_(listenOnLoopback(port_)) {}
    ~SilentTcpListener() {
        closeAccepted();
        close(socket_);
    }
    SilentTcpListener(const SilentTcpListener&) = delete;
    SilentTcpListener& operator=(const SilentTcpListener&) = delete;

    int port() const { return port_; }

    /// Takes one connection, keeping it open and unanswered; false when none came in time.
    bool acceptOne(std::chrono::milliseconds timeout) {
        pollfd waiting{socket_, POLLIN, 0};
        if (poll(&waiting, 1, static_cast<int>(timeout.count())) != 1) {
            return false;
        }
        const int accepted = accept(socket_, nullptr, nullptr);
        if (accepted < 0) {
            return false;
        }
        accepted_.push_back(accepted);
        return true;
    }

    /// The connection taken last; -1 before the first.
    int lastAccepted() const { return accepted_.empty() ? -1 : accepted_.back(); }

    /// Shuts the taken connections down, so that a thread blocked on one of them returns.
    void closeAccepted() {
        for (int accepted : accepted_) {
            shutdown(accepted, SHUT_RDWR);
            close(accepted);
        }
        accepted_.clear();
    }

  private:
    int port_ = 0;  // set while socket_ is made: declared before it
    int socket_;
    std::vector<int> accepted_;
};

/// A loopback port that was free a moment ago and has no listener.
inline int unusedLoopbackPort() {
    SilentTcpListener probe;
    return probe.port();
}

}  // namespace zoltest
