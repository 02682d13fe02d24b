/*
 * Every member forwards to the inbox shared with the worker thread, so any thread may call it; the
 * worker picks posted work up on its next turn. dataTaskWithRequest gives the inbox to a task that
 * posts when resumed, while startTask posts at once.
 */
#include "platform/UrlSession.hpp"

#include <utility>

namespace zolsolutions::platform {

UrlSession& UrlSession::shared() {
    // The one process-wide object of this layer. Its destructor joins the worker at exit.
    static UrlSession session;
    return session;
}

// inbox_ is declared before worker_, so it is built first, and the worker, whose thread starts in
// its constructor, gets a live inbox. A null backend falls back to makeNetworkBackend().
UrlSession::UrlSession(SessionConfiguration configuration, std::unique_ptr<NetworkBackend> backend)
    : inbox_(std::make_shared<SessionInbox>(std::move(configuration))),
      worker_(inbox_, backend ? std::move(backend) : makeNetworkBackend()) {}

std::shared_ptr<DataTask> UrlSession::dataTaskWithRequest(
    MutableUrlRequest request, DataTaskCompletionHandler completionHandler) {
    return std::make_shared<DataTask>(DataTask::Key(), inbox_, std::move(request),
                                      std::move(completionHandler));
}

void UrlSession::startTask(MutableUrlRequest request, DataTaskCompletionHandler completionHandler) {
    inbox_->postStart(std::move(request), std::move(completionHandler));
}

void UrlSession::configure(SessionConfiguration configuration) {
    inbox_->configure(std::move(configuration));
}

void UrlSession::update(const std::function<void(SessionConfiguration&)>& change) {
    inbox_->update(change);
}

void UrlSession::setDiagnosticSink(DiagnosticSink sink) {
    inbox_->setDiagnosticSink(std::move(sink));
}

void configureSharedSession(SessionConfiguration configuration) {
    UrlSession::shared().configure(std::move(configuration));
}

}  // namespace zolsolutions::platform

namespace zolsolutions::platform {

void updateSharedSession(const std::function<void(SessionConfiguration&)>& change) {
    UrlSession::shared().update(change);
}

}  // namespace zolsolutions::platform
