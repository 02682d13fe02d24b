#include "standin/LoopbackHttpsServer.hpp"

#include <stdexcept>
#include <utility>

#include "standin/ServiceHosts.hpp"

namespace zolsolutions::standin {

namespace {

// Runs inside the member initializer, before the TLS server is built: 70000 or -1 throws
// std::invalid_argument, while 0 passes through to mean any free port.
int checkedPort(int port) {
    if (port < 0 || port > 65535) {
        throw std::invalid_argument("not a port number: " + std::to_string(port));
    }
    return port;
}

}  // namespace

// certificate_ is declared before server_, so it is constructed first and its certificate and key
// exist when the TLS server takes them.
LoopbackHttpsServer::LoopbackHttpsServer(const std::vector<std::string>& hosts, int port)
    : certificate_(hosts),
      server_(std::make_unique<RecordingTlsServer>(
          certificate_.certificate(), certificate_.privateKey(), checkedPort(port),
          [this](const RecordedRequest& request, httplib::Response& response) {
              // Logged before dispatch, so requests() and waitForRequests() see it even while its
              // handler is still running.
              log_.add(request);
              dispatch(request, response);
          })) {}

LoopbackHttpsServer::~LoopbackHttpsServer() = default;

void LoopbackHttpsServer::on(std::string method, const std::string& pathPattern, Handler handler) {
    auto route = std::make_shared<const Route>(
        Route{std::move(method), std::regex(pathPattern), std::move(handler)});
    std::lock_guard lock(routesMutex_);
    routes_.push_back(std::move(route));
}

std::vector<std::string> LoopbackHttpsServer::connectToRules() const {
    const std::string target = ":443:127.0.0.1:" + std::to_string(port());
    return {std::string(kAnalyticsHost) + target, std::string(kDocumentDatabaseHost) + target};
}

void LoopbackHttpsServer::dispatch(const RecordedRequest& request, httplib::Response& response) {
    std::shared_ptr<const Route> match;
    {
        std::lock_guard lock(routesMutex_);
        const std::string path(request.path());
        for (const auto& route : routes_) {
            if (route->method == request.method && std::regex_match(path, route->path)) {
                match = route;
                break;
            }
        }
    }
    // Set before the lookup so every handler starts from 200; a miss overwrites it with 404 and
    // leaves the body empty.
    response.status = 200;
    if (!match) {
        response.status = 404;
        return;
    }
    match->handler(request, response);
}

}  // namespace zolsolutions::standin
