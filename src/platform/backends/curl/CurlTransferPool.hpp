#pragma once
// Finished transfers kept for the next requests of a session. Setting up a fresh easy handle for
// every request costs more than a whole request on a kept-alive connection, and a fresh handle
// also starts without a TLS session to resume. A few are kept, enough for the requests a session
// usually has in flight; past that, finished ones are freed. Worker thread only.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/backends/curl/CurlTransfer.hpp"

namespace zolsolutions::platform {

class CurlTransferPool {
  public:
    explicit CurlTransferPool(std::size_t capacity);

    /// A kept transfer, the one finished last, or a new one. Throws std::bad_alloc.
    std::unique_ptr<CurlTransfer> take();

    /// Resets `transfer` (which must be out of the multi handle) and keeps it, or frees it when
    /// the pool is full.
    void giveBack(std::unique_ptr<CurlTransfer> transfer) noexcept;

    /// Frees every kept transfer.
    void clear() noexcept { kept_.clear(); }

    /// The kept transfers let go of the settings they were last set up with (and of the
    /// configuration, with its host objects, behind them): the session has new ones.
    void forgetSettings() noexcept;

  private:
    std::vector<std::unique_ptr<CurlTransfer>> kept_;
    std::size_t capacity_;
};

}  // namespace zolsolutions::platform
