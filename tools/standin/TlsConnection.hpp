#pragma once
// The server's end of one accepted TLS connection, used from one thread at a time.

#include <openssl/ssl.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string_view>

#include "standin/OpenSslHandles.hpp"

namespace zolsolutions::standin {

class TlsConnection {
  public:
    /// Takes `socket` over: the destructor sends close_notify and closes it. Each read and write
    /// waits at most `timeout`, so that a silent client cannot hold a thread for long.
    TlsConnection(SSL_CTX* context, int socket, std::chrono::milliseconds timeout);
    ~TlsConnection();
    TlsConnection(const TlsConnection&) = delete;
    TlsConnection& operator=(const TlsConnection&) = delete;

    /// Runs the TLS handshake; false when it fails, times out or `cancelled` turns true.
    bool handshake(const std::atomic<bool>& cancelled);
    /// True when decrypted bytes wait to be read: read() returns them without touching the socket,
    /// which may itself show nothing to read.
    bool hasBufferedBytes() const;
    /// Up to `size` decrypted bytes; 0 once the client has closed, -1 on an error or time-out.
    ssize_t read(char* bytes, std::size_t size);
    /// False when not all of `bytes` could be sent.
    bool writeAll(std::string_view bytes);

    /// Sends close_notify, ends sending, and drops what the client still sends for up to `time`:
    /// closing a socket with unread bytes resets the connection, which can take the last answer
    /// away from a client that has not read it yet.
    void closeAfterDraining(std::chrono::milliseconds time);

    int socket() const noexcept { return socket_; }

  private:
    int socket_;
    std::chrono::milliseconds timeout_;
    SslHandle ssl_;
    bool failed_ = false;  // or shut down already: no close_notify is due
};

}  // namespace zolsolutions::standin
