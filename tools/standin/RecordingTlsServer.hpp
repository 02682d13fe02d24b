#pragma once
// A TLS server on 127.0.0.1 that records every request from the bytes the client sent, and hands
// every request, whatever its method and path, to one sink.
//
// It ends TLS itself, keeps connections alive itself, and passes each request's decrypted bytes
// on, over a loopback connection of its own, to a plain cpp-httplib server that answers through
// the sink's httplib::Response. Handlers so keep all that cpp-httplib offers (content providers,
// chunked answers, 100-continue) while only its public interface is used. Each head passed on
// carries the key of its recorded request, so an answer always goes with the request it belongs
// to; the end of the answering connection is the end of the answer.

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <thread>

#include "standin/OpenSslHandles.hpp"
#include "standin/RecordedRequest.hpp"
#include "standin/RequestFramer.hpp"

namespace zolsolutions::standin {

class TlsConnection;

class RecordingTlsServer {
  public:
    /// Runs on the answering server's threads, one request at a time per connection; requests of
    /// different connections run concurrently. `response` is cpp-httplib's fresh one.
    using Sink = std::function<void(const RecordedRequest&, httplib::Response&)>;

    /// Listening on 127.0.0.1 at `port`, or for 0 at a free port, once constructed. Takes its own
    /// references to `certificate` and `key`. Throws std::runtime_error when TLS cannot be set up
    /// or the port cannot be bound.
    RecordingTlsServer(X509* certificate, EVP_PKEY* key, int port, Sink sink);
    /// Stops accepting, lets every connection finish the answer it is giving (a handler that
    /// blocks delays this), then closes them and joins every thread.
    ~RecordingTlsServer();
    RecordingTlsServer(const RecordingTlsServer&) = delete;
    RecordingTlsServer& operator=(const RecordingTlsServer&) = delete;

    int port() const noexcept { return port_; }
    /// TLS connections accepted so far.
    std::size_t connectionCount() const noexcept { return connections_.load(); }

  private:
    struct Worker {
        std::thread thread;
        std::atomic<bool> finished{false};
    };

    void startAnsweringServer();
    void acceptConnections();
    void serve(int socket, std::size_t index, int remotePort);
    void relay(TlsConnection& client, RequestFramer& framer);
    void answer(const httplib::Request& request, httplib::Response& response);

    Sink sink_;
    SslContextHandle context_;
    httplib::Server answering_;  // plain HTTP, on loopback, reached only through relay()
    int answeringPort_ = -1;
    std::thread answeringThread_;
    int listener_ = -1;
    int port_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> connections_{0};
    std::mutex pendingMutex_;
    std::map<RequestKey, RecordedRequest> pending_;  // received whole, not yet answered
    std::list<Worker> workers_;                      // touched by the accepting thread only
    std::thread acceptor_;
};

}  // namespace zolsolutions::standin
