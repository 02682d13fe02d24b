/*
 * Keeps at most capacity reset transfers as a stack: take pops the one given back last, else
 * builds a new one; giveBack keeps or frees.
 */
#include "platform/backends/curl/CurlTransferPool.hpp"

#include <utility>

namespace zolsolutions::platform {

CurlTransferPool::CurlTransferPool(std::size_t capacity) : capacity_(capacity) {
    // Reserved now, so that giving back never allocates.
    kept_.reserve(capacity_);
}

std::unique_ptr<CurlTransfer> CurlTransferPool::take() {
    if (kept_.empty()) {
        return std::make_unique<CurlTransfer>();
    }
    std::unique_ptr<CurlTransfer> transfer = std::move(kept_.back());
    kept_.pop_back();
    return transfer;
}

void CurlTransferPool::giveBack(std::unique_ptr<CurlTransfer> transfer) noexcept {
    if (!transfer || kept_.size() >= capacity_) {
        return;  // freed here
    }
    // Reset only on the kept path, so a freed transfer skips it, and a kept one holds no body or
    // answer while it waits.
    transfer->reset();
    kept_.push_back(std::move(transfer));
}

void CurlTransferPool::forgetSettings() noexcept {
    for (const auto& transfer : kept_) {
        transfer->forgetSettings();
    }
}

}  // namespace zolsolutions::platform
