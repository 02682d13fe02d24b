/*
 * Wraps one accepted socket in an OpenSSL server session. The constructor bounds blocking reads
 * and writes with socket time-outs, and handshake() runs SSL_accept without blocking so that it
 * notices cancellation. read() and writeAll() then move decrypted bytes. failed_ marks a fatal
 * error or a shutdown already sent, and closeAfterDraining() and the destructor check it before
 * sending close_notify.
 */
#include "standin/TlsConnection.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace zolsolutions::standin {

namespace {

void setSocketTimeout(int socket, int option, std::chrono::milliseconds timeout) {
    timeval value{};
    value.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    // 2500 ms gives 2 s and 500000 µs.
    value.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    setsockopt(socket, SOL_SOCKET, option, &value, sizeof(value));
}

}  // namespace

TlsConnection::TlsConnection(SSL_CTX* context, int socket, std::chrono::milliseconds timeout)
    : socket_(socket), timeout_(timeout), ssl_(SSL_new(context)) {
    setSocketTimeout(socket_, SO_RCVTIMEO, timeout);
    setSocketTimeout(socket_, SO_SNDTIMEO, timeout);
    if (ssl_) {
        SSL_set_fd(ssl_.get(), socket_);
    }
}

TlsConnection::~TlsConnection() {
    // After a fatal error OpenSSL must not be asked to shut down cleanly.
    if (ssl_ && SSL_is_init_finished(ssl_.get()) && !failed_) {
        SSL_shutdown(ssl_.get());
    }
    ssl_.reset();
    shutdown(socket_, SHUT_RDWR);
    close(socket_);
}

void TlsConnection::closeAfterDraining(std::chrono::milliseconds time) {
    if (!failed_) {
        SSL_shutdown(ssl_.get());
        failed_ = true;
    }
    // Ending only the write side lets the client see the end of the stream while its remaining
    // bytes are still read and dropped.
    shutdown(socket_, SHUT_WR);
    const auto deadline = std::chrono::steady_clock::now() + time;
    char ignored[4096];
    for (auto left = time; left.count() > 0;
         left = std::chrono::duration_cast<std::chrono::milliseconds>(
             deadline - std::chrono::steady_clock::now())) {
        pollfd descriptor{socket_, POLLIN, 0};
        // Draining stops at the deadline, on an error, when nothing arrives in the time left, or
        // when the client closes.
        if (poll(&descriptor, 1, static_cast<int>(left.count())) <= 0 ||
            recv(socket_, ignored, sizeof(ignored), 0) <= 0) {
            return;
        }
    }
}

bool TlsConnection::handshake(const std::atomic<bool>& cancelled) {
    // Without blocking, in short steps, so that a client that never speaks does not hold up a
    // server being stopped.
    const int flags = fcntl(socket_, F_GETFL);
    fcntl(socket_, F_SETFL, flags | O_NONBLOCK);
    const auto deadline = std::chrono::steady_clock::now() + timeout_;
    int result = 0;
    // Each round waits at most 50 ms, so a cancellation is seen about that soon, while the whole
    // handshake is bounded by timeout_.
    while (ssl_ && !cancelled && std::chrono::steady_clock::now() < deadline) {
        result = SSL_accept(ssl_.get());
        const int error = result == 1 ? SSL_ERROR_NONE : SSL_get_error(ssl_.get(), result);
        if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
            break;
        }
        pollfd descriptor{socket_,
                          static_cast<short>(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), 0};
        poll(&descriptor, 1, 50);
    }
    // Blocking mode is restored so later reads and writes wait under the socket time-outs.
    fcntl(socket_, F_SETFL, flags);
    failed_ = result != 1;
    return !failed_;
}

bool TlsConnection::hasBufferedBytes() const {
    return SSL_pending(ssl_.get()) > 0;
}

ssize_t TlsConnection::read(char* bytes, std::size_t size) {
    // SSL_read takes an int, so larger sizes are clamped to INT_MAX.
    const int count =
        SSL_read(ssl_.get(), bytes, static_cast<int>(std::min<std::size_t>(size, INT_MAX)));
    if (count <= 0) {
        const int error = SSL_get_error(ssl_.get(), count);
        // A clean close_notify from the client reads as 0 and is no failure; anything else,
        // including a time-out, sets failed_.
        failed_ = error != SSL_ERROR_ZERO_RETURN;
        return failed_ ? -1 : 0;
    }
    return count;
}

bool TlsConnection::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const int count = SSL_write(ssl_.get(), bytes.data(),
                                    static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 20)));
        if (count <= 0) {
            failed_ = true;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

}  // namespace zolsolutions::standin
