#pragma once
// A host transport that holds every request with its reply, for the test to answer when it likes.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "zolsolutions/platform/UrlSession.hpp"

namespace zoltest {

using namespace std::chrono_literals;
using zolsolutions::platform::HostReply;
using zolsolutions::platform::HostRequest;
using zolsolutions::platform::SessionConfiguration;

/// Holds every request handed to the host transport with its reply, for the test to answer.
class HeldRequests {
  public:
    SessionConfiguration configuration() {
        SessionConfiguration configuration;
        configuration.hostTransport = [this](HostRequest request, HostReply reply) {
            {
                std::lock_guard lock(mutex_);
                held_.push_back({std::move(request), std::move(reply)});
            }
            arrived_.notify_all();
        };
        return configuration;
    }
    std::pair<HostRequest, HostReply> take() {
        std::unique_lock lock(mutex_);
        if (!arrived_.wait_for(lock, 30s, [&] { return !held_.empty(); })) {
            throw std::runtime_error("no request was intercepted");
        }
        auto next = std::move(held_.front());
        held_.pop_front();
        return next;
    }

  private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::pair<HostRequest, HostReply>> held_;
};

}  // namespace zoltest
