#include "standin/RecordingTlsServer.hpp"

#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <deque>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "standin/AnswerRelay.hpp"
#include "standin/LoopbackSockets.hpp"
#include "standin/TlsConnection.hpp"

namespace zolsolutions::standin {

namespace {

// Every open connection holds a thread here, and every request being answered one in the
// answering server; clients open one connection per concurrent request. Enough that a burst (100
// trackers at once) never waits for an idle connection to time out; connections beyond it wait
// in the listen backlog.
constexpr std::size_t kConnectionThreads = 128;
constexpr std::chrono::seconds kIoTimeout(5);
// How soon an idle connection or the accepting thread notices that the server is stopping.
constexpr int kStepMilliseconds = 50;
constexpr RequestFramer::Limits kLimits{.head = 64 * 1024, .body = 64 * 1024 * 1024};
constexpr const char* kEveryPath = ".*";

SslContextHandle tlsContext(X509* certificate, EVP_PKEY* key) {
    SslContextHandle context(SSL_CTX_new(TLS_server_method()));
    if (!context || SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION) != 1 ||
        SSL_CTX_use_certificate(context.get(), certificate) != 1 ||
        SSL_CTX_use_PrivateKey(context.get(), key) != 1 ||
        SSL_CTX_check_private_key(context.get()) != 1) {
        throw std::runtime_error("the loopback HTTPS server could not set up TLS");
    }
    SSL_CTX_set_options(context.get(), SSL_OP_NO_COMPRESSION);
    return context;
}

std::string refusal(int status) {
    const char* reason = status == 413   ? "Content Too Large"
                         : status == 431 ? "Request Header Fields Too Large"
                                         : "Bad Request";
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

}  // namespace

RecordingTlsServer::RecordingTlsServer(X509* certificate, EVP_PKEY* key, int port, Sink sink)
    : sink_(std::move(sink)), context_(tlsContext(certificate, key)) {
    listener_ = listenOnLoopback(port);
    if (listener_ < 0) {
        throw std::runtime_error(
            port == 0 ? std::string("the loopback HTTPS server could not bind a port")
                      : "the loopback HTTPS server could not bind port " + std::to_string(port));
    }
    port_ = boundPort(listener_);
    try {
        startAnsweringServer();
        acceptor_ = std::thread([this] { acceptConnections(); });
    } catch (...) {
        answering_.stop();
        if (answeringThread_.joinable()) {
            answeringThread_.join();
        }
        close(listener_);
        throw;
    }
}

RecordingTlsServer::~RecordingTlsServer() {
    stopping_ = true;
    acceptor_.join();
    close(listener_);
    answering_.stop();
    answeringThread_.join();
}

void RecordingTlsServer::startAnsweringServer() {
    const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
        this->answer(request, response);
    };
    // Routes, not a pre-routing handler: that would run before cpp-httplib reads the body.
    answering_.Get(kEveryPath, answer);
    answering_.Post(kEveryPath, answer);
    answering_.Put(kEveryPath, answer);
    answering_.Patch(kEveryPath, answer);
    answering_.Delete(kEveryPath, answer);
    answering_.Options(kEveryPath, answer);
    answering_.new_task_queue = [] { return new httplib::ThreadPool(kConnectionThreads); };
    // Without it every answer's second small write waits for the client's delayed ACK (~40 ms).
    answering_.set_tcp_nodelay(true);
    auto listening = std::make_shared<int>(-1);
    answering_.set_socket_options([listening](socket_t socket) {
        enableOption(socket, SOL_SOCKET, SO_REUSEADDR);
        *listening = socket;
    });
    answeringPort_ = answering_.bind_to_any_port("127.0.0.1");
    if (answeringPort_ <= 0) {
        throw std::runtime_error("the loopback HTTPS server could not bind a port");
    }
    // Every request opens a connection here: cpp-httplib's backlog of 5 would drop some of a
    // burst's connections, which then wait a second for their retry. Listening again only
    // lengthens the queue.
    listen(*listening, SOMAXCONN);
    answeringThread_ = std::thread([this] { answering_.listen_after_bind(); });
    // stop() is a no-op until the loop runs: wait for it, so that destruction never hangs.
    for (int i = 0; i < 5000 && !answering_.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void RecordingTlsServer::acceptConnections() {
    while (!stopping_) {
        workers_.remove_if([](Worker& worker) {
            if (!worker.finished) {
                return false;
            }
            worker.thread.join();
            return true;
        });
        pollfd listening{listener_, POLLIN, 0};
        if (workers_.size() >= kConnectionThreads) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kStepMilliseconds));
            continue;
        }
        if (poll(&listening, 1, kStepMilliseconds) <= 0) {
            continue;
        }
        sockaddr_in address{};
        socklen_t length = sizeof(address);
        const int socket =
            accept4(listener_, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC);
        if (socket < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kStepMilliseconds));
            continue;
        }
        enableOption(socket, IPPROTO_TCP, TCP_NODELAY);
        const std::size_t index = connections_.fetch_add(1);
        Worker& worker = workers_.emplace_back();
        try {
            worker.thread =
                std::thread([this, &worker, socket, index, port = ntohs(address.sin_port)] {
                    serve(socket, index, port);
                    worker.finished = true;
                });
        } catch (const std::system_error&) {
            close(socket);
            workers_.pop_back();
        }
    }
    for (Worker& worker : workers_) {
        worker.thread.join();
    }
    workers_.clear();
}

void RecordingTlsServer::serve(int socket, std::size_t index, int remotePort) {
    // A client that goes away mid-answer must cost an error on this connection, not the process.
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);

    TlsConnection client(context_.get(), socket, kIoTimeout);
    if (client.handshake(stopping_)) {
        RequestFramer framer(index, remotePort, kLimits);
        relay(client, framer);
    }
    // Requests that were never answered (cpp-httplib refused them itself) are forgotten with it.
    std::lock_guard lock(pendingMutex_);
    pending_.erase(pending_.lower_bound({index, 0}), pending_.lower_bound({index + 1, 0}));
}

void RecordingTlsServer::relay(TlsConnection& client, RequestFramer& framer) {
    std::deque<RequestFramer::Piece> waiting;  // read and framed, not yet passed on
    int answering = -1;                        // where the current request goes
    std::optional<AnswerRelay> answer;         // once its request is whole: until that side closes
    RequestFramer::Step last;                  // the last bytes read: whether the stream broke off
    auto lastHeard = std::chrono::steady_clock::now();
    std::string toClient;
    char buffer[16 * 1024];
    while (true) {
        // Each request on a connection of its own: cpp-httplib reads ahead and would drop the
        // start of a request sent right behind another. Pipelined requests wait here.
        while (!answer && !waiting.empty()) {
            RequestFramer::Piece piece = std::move(waiting.front());
            waiting.pop_front();
            if (answering < 0 && (answering = connectToLoopback(answeringPort_, kIoTimeout)) < 0) {
                return;
            }
            if (piece.completed) {
                // Before its last byte goes: the answering side looks it up once it has them all.
                std::lock_guard lock(pendingMutex_);
                pending_.insert_or_assign(piece.completed->first,
                                          std::move(piece.completed->second));
                answer.emplace(piece.closes, kLimits.head);
            }
            if (!sendAll(answering, piece.bytes)) {
                close(answering);
                return;
            }
        }
        if (answering < 0 && waiting.empty()) {
            if (last.broken) {
                if (last.refusal != 0 && client.writeAll(refusal(last.refusal))) {
                    client.closeAfterDraining(std::chrono::seconds(1));
                }
                return;
            }
            if (stopping_ || std::chrono::steady_clock::now() - lastHeard > kIoTimeout) {
                return;
            }
        } else if (stopping_ && !answer) {
            break;  // a request still arriving is cut off; an answer being given goes out
        }
        const bool reading = !answer && !last.broken && !stopping_;
        const bool buffered = reading && client.hasBufferedBytes();
        // A negative descriptor is left out of the poll.
        pollfd sockets[2] = {{answering, POLLIN, 0}, {reading ? client.socket() : -1, POLLIN, 0}};
        if (poll(sockets, 2, buffered ? 0 : kStepMilliseconds) < 0 && errno != EINTR) {
            break;
        }
        if (sockets[0].revents != 0) {
            const ssize_t count = recv(answering, buffer, sizeof(buffer), 0);
            if (count <= 0 && !(answer && answer->headPassed())) {
                break;  // closed before its request was whole or its answer begun
            }
            if (count <= 0) {
                close(std::exchange(answering, -1));
                if (std::exchange(answer, std::nullopt)->closes()) {
                    return;
                }
                lastHeard = std::chrono::steady_clock::now();
                continue;
            }
            const bool passed =
                answer ? answer->take({buffer, static_cast<std::size_t>(count)}, toClient)
                       : (toClient.assign(buffer, count), true);
            if (!passed || !client.writeAll(toClient)) {
                break;
            }
        }
        if (reading && (buffered || sockets[1].revents != 0)) {
            const ssize_t count = client.read(buffer, sizeof(buffer));
            if (count <= 0) {
                break;
            }
            lastHeard = std::chrono::steady_clock::now();
            last = framer.feed({buffer, static_cast<std::size_t>(count)});
            std::move(last.pieces.begin(), last.pieces.end(), std::back_inserter(waiting));
            if (last.broken && last.refusal == 0) {
                break;
            }
        }
    }
    if (answering >= 0) {
        close(answering);
    }
}

void RecordingTlsServer::answer(const httplib::Request& request, httplib::Response& response) {
    RequestKey key;
    std::optional<RecordedRequest> recorded;
    if (parseRequestKey(request.get_header_value(kRequestKeyHeader), key)) {
        std::lock_guard lock(pendingMutex_);
        if (auto found = pending_.find(key); found != pending_.end()) {
            recorded = std::move(found->second);
            pending_.erase(found);
        }
    }
    if (!recorded) {
        response.status = 403;  // it did not come through the TLS side
        return;
    }
    sink_(*recorded, response);
}

}  // namespace zolsolutions::standin
