#include "StandInProcess.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "standin/ServiceHosts.hpp"
#include "standin/StandIn.hpp"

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
[[noreturn]] void serve(int reportTo, int stopFrom) {
    std::size_t trackRequests = 0;
    {
        zolsolutions::standin::StandIn standIn;
        ServerAddress address;
        address.port = standIn.port();
        std::snprintf(address.caFile, sizeof address.caFile, "%s", standIn.caFile().c_str());
        if (!writeAll(reportTo, &address, sizeof address)) {
            std::_Exit(1);
        }
        char ignored = 0;
        static_cast<void>(read(stopFrom, &ignored, 1));  // returns once the parent lets go
        for (const auto& request : standIn.requests()) {
            trackRequests += request.method == "POST" && request.path() == "/v1/track";
        }
    }
    static_cast<void>(writeAll(reportTo, &trackRequests, sizeof trackRequests));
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
    const std::string target = ":443:127.0.0.1:" + std::to_string(port_);
    return {std::string(zolsolutions::standin::kAnalyticsHost) + target,
            std::string(zolsolutions::standin::kDocumentDatabaseHost) + target};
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
