#pragma once
// Context switches of one thread of this process, read from /proc: how often it went to sleep
// (voluntary) or was put aside (involuntary). A thread that sleeps undisturbed adds none.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace zolbench {

/// The id of this process's thread named `name` (as pthread_setname_np set it); nullopt when no
/// thread has that name.
std::optional<pid_t> threadNamed(std::string_view name);

/// Voluntary plus involuntary context switches of thread `tid` so far; nullopt when it is gone.
std::optional<std::uint64_t> contextSwitches(pid_t tid);

}  // namespace zolbench
