#include "StandInProcess.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <thread>

#include "standin/SelfSignedCertificate.hpp"
#include "standin/ServiceHosts.hpp"
#include "standin/ToggleDocuments.hpp"

namespace zolbench {

namespace {

struct ServerAddress {
    int port = 0;
    char caFile[512] = {};
};

bool writeAll(int fd, const void* bytes, std::size_t size) {
    return write(fd, bytes, size) == static_cast<ssize_t>(size);
}

bool readAll(int fd, void* bytes, std::size_t size) {
    return read(fd, bytes, size) == static_cast<ssize_t>(size);
}

// The child's whole life: serve until the parent closes its end of `stopFrom`, then report.
// A lean server that answers as the stand-in does (switch documents on, "OK" to a track post)
// but records nothing and keeps a connection for the whole run, as a data plane does: per event,
// the server then costs less than either client, so the clients' differences show.
[[noreturn]] void serve(int reportTo, int stopFrom) {
    std::atomic<std::size_t> trackRequests{0};
    {
        const zolsolutions::standin::SelfSignedCertificate certificate;
        httplib::SSLServer server(certificate.certificate(), certificate.privateKey());
        server.set_keep_alive_max_count(std::numeric_limits<std::size_t>::max());
        server.set_tcp_nodelay(true);  // an answer goes out whole, not after a delayed ACK
        server.Get(
            R"(/v1/projects/[^/]+/databases/[^/]+/documents/feature_toggle/([A-Za-z0-9_-]+))",
            [](const httplib::Request& request, httplib::Response& response) {
                response.set_content(
                    zolsolutions::standin::toggleDocumentBody(request.matches[1].str(), true),
                    "application/json; charset=UTF-8");
            });
        server.Post("/v1/track", [&](const httplib::Request&, httplib::Response& response) {
            trackRequests.fetch_add(1, std::memory_order_relaxed);
            response.set_content("OK", "text/plain");
        });
        const int port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) {
            std::_Exit(1);
        }
        std::thread listener([&server] { server.listen_after_bind(); });
        ServerAddress address;
        address.port = port;
        std::snprintf(address.caFile, sizeof address.caFile, "%s", certificate.caFile().c_str());
        const bool told = writeAll(reportTo, &address, sizeof address);
        char ignored = 0;
        if (told) {
            static_cast<void>(read(stopFrom, &ignored, 1));  // returns once the parent lets go
        }
        server.stop();
        listener.join();
        if (!told) {
            std::_Exit(1);
        }
    }
    const std::size_t count = trackRequests.load();
    static_cast<void>(writeAll(reportTo, &count, sizeof count));
    std::_Exit(0);
}

}  // namespace

StandInProcess::StandInProcess() {
    int toParent[2];
    int toChild[2];
    if (pipe(toParent) != 0) {
        throw std::runtime_error("no pipe for the server process");
    }
    if (pipe(toChild) != 0) {
        close(toParent[0]);
        close(toParent[1]);
        throw std::runtime_error("no pipe for the server process");
    }
    child_ = fork();
    if (child_ == 0) {
        close(toParent[0]);
        close(toChild[1]);
        serve(toParent[1], toChild[0]);
    }
    close(toParent[1]);
    close(toChild[0]);
    stopWriter_ = toChild[1];
    resultReader_ = toParent[0];
    ServerAddress address;
    if (child_ < 0 || !readAll(resultReader_, &address, sizeof address)) {
        throw std::runtime_error("the server process did not start");
    }
    port_ = address.port;
    caFile_ = address.caFile;
}

StandInProcess::~StandInProcess() {
    if (stopWriter_ >= 0) {
        close(stopWriter_);
    }
    close(resultReader_);
    if (child_ > 0) {
        waitpid(child_, nullptr, 0);
    }
}

std::vector<std::string> StandInProcess::connectToRules() const {
    const std::string port = std::to_string(port_);
    // The two hosts reach the server under two spellings of the loopback address, so that curl
    // keeps their connections apart as it does for two real hosts; under one spelling it would
    // check the idle connection of the other service before every request.
    return {std::string(zolsolutions::standin::kAnalyticsHost) + ":443:127.0.0.1:" + port,
            std::string(zolsolutions::standin::kDocumentDatabaseHost) + ":443:localhost:" + port};
}

std::size_t StandInProcess::stopAndCountTrackRequests() {
    close(stopWriter_);
    stopWriter_ = -1;
    std::size_t count = 0;
    if (!readAll(resultReader_, &count, sizeof count)) {
        throw std::runtime_error("the server process did not report its requests");
    }
    return count;
}

}  // namespace zolbench
