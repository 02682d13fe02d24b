#include "standin/LoopbackSockets.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace zolsolutions::standin {

namespace {

sockaddr_in loopbackAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

}  // namespace

void enableOption(int socket, int level, int option) {
    const int yes = 1;
    setsockopt(socket, level, option, &yes, sizeof(yes));
}

int listenOnLoopback(int port) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) {
        return -1;
    }
    // Not SO_REUSEPORT, which would let a second server take half of this one's connections;
    // SO_REUSEADDR still allows a quick restart on a port whose old connections linger.
    enableOption(listener, SOL_SOCKET, SO_REUSEADDR);
    const sockaddr_in address = loopbackAddress(port);
    // With port 0 the kernel picks the port; boundPort reads it back afterwards.
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listener, SOMAXCONN) != 0) {
        // Closing on a failed bind or listen keeps the promise that -1 leaves nothing open.
        close(listener);
        return -1;
    }
    return listener;
}

int boundPort(int socket) {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    // For a listener bound with port 0 this is where the chosen port, say 40123, becomes known.
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

int connectToLoopback(int port, std::chrono::seconds sendTimeout) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopbackAddress(port);
    if (socket < 0 ||
        connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        // socket() itself may have failed, so only a real descriptor is closed.
        if (socket >= 0) {
            close(socket);
        }
        return -1;
    }
    enableOption(socket, IPPROTO_TCP, TCP_NODELAY);
    // Only whole seconds are kept; tv_usec stays 0.
    const timeval timeout{.tv_sec = sendTimeout.count(), .tv_usec = 0};
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
    return socket;
}

bool sendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a vanished peer into a failed send with EPIPE instead of a SIGPIPE
        // for the process.
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        // Zero bytes sent counts as failure so the loop cannot spin; a send that outlasts
        // SO_SNDTIMEO also fails here.
        if (sent <= 0) {
            return false;
        }
        // Partial sends continue from where they stopped: 10000 bytes with 4096 sent leaves 5904
        // for the next round.
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

}  // namespace zolsolutions::standin
