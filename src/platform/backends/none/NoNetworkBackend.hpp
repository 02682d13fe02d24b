#pragma once
// The network backend of a build without libcurl: the host's transport carries every request,
// and a request that reaches this backend fails at once, saying how to install one.

#include <memory>
#include <optional>

#include "platform/NetworkBackend.hpp"

namespace zolsolutions::platform {

class NoNetworkBackend final : public NetworkBackend {
  public:
    /// What a request fails with when no host transport is configured.
    static const char* const kNoTransportDescription;

    void attach(std::shared_ptr<SessionInbox> inbox) override;
    void start(TaskStart start) override;
    void perform() override {}
    /// Waits in the inbox itself (its condition variable): nothing else can need the worker.
    void wait(std::optional<SessionClock::time_point> until) override;
    bool waitsOnItsOwn() const noexcept override { return false; }
    void stop() noexcept override {}

  private:
    std::shared_ptr<SessionInbox> inbox_;
};

}  // namespace zolsolutions::platform
