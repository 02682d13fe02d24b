#pragma once
// A TLS client that sends bytes exactly as given, well formed or not, and reads back whatever the
// server answers: what an HTTP library would refuse to put on the wire.

#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zoltest {

class RawTlsClient {
  public:
    /// Connected to 127.0.0.1:`port` and past the handshake, trusting only `caFile`. Each read
    /// waits at most 30 s. Throws std::runtime_error when it cannot connect.
    RawTlsClient(int port, const std::string& caFile)
        : context_(SSL_CTX_new(TLS_client_method()), SSL_CTX_free),
          socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const timeval timeout{.tv_sec = 30, .tv_usec = 0};
        setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        if (!context_ || socket_ < 0 ||
            SSL_CTX_load_verify_locations(context_.get(), caFile.c_str(), nullptr) != 1 ||
            connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            throw std::runtime_error("cannot connect to the server");
        }
        SSL_CTX_set_verify(context_.get(), SSL_VERIFY_PEER, nullptr);
        ssl_.reset(SSL_new(context_.get()));
        SSL_set_fd(ssl_.get(), socket_);
        SSL_set_tlsext_host_name(ssl_.get(), "localhost");
        if (SSL_connect(ssl_.get()) != 1) {
            throw std::runtime_error("the TLS handshake failed");
        }
    }
    ~RawTlsClient() {
        ssl_.reset();
        close(socket_);
    }
    RawTlsClient(const RawTlsClient&) = delete;
    RawTlsClient& operator=(const RawTlsClient&) = delete;

    void send(std::string_view bytes) {
        if (SSL_write(ssl_.get(), bytes.data(), static_cast<int>(bytes.size())) <= 0) {
            throw std::runtime_error("the server stopped reading");
        }
    }

    /// Everything up to and including the first `marker`, or all there is when the server closes
    /// or stops sending first.
    std::string readThrough(std::string_view marker) {
        while (received_.find(marker) == std::string::npos && readMore()) {
        }
        const std::size_t end = received_.find(marker);
        const std::size_t length =
            end == std::string::npos ? received_.size() : end + marker.size();
        std::string taken = received_.substr(0, length);
        received_.erase(0, length);
        return taken;
    }

    /// Everything the server sends until it closes the connection.
    std::string readToEnd() { return readThrough(std::string_view("\0\0never\0\0", 11)); }

  private:
    bool readMore() {
        char buffer[16 * 1024];
        const int count = SSL_read(ssl_.get(), buffer, sizeof(buffer));
        if (count <= 0) {
            return false;
        }
        received_.append(buffer, static_cast<std::size_t>(count));
        return true;
    }

    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context_;
    int socket_;
    std::unique_ptr<SSL, decltype(&SSL_free)> ssl_{nullptr, SSL_free};
    std::string received_;
};

}  // namespace zoltest
