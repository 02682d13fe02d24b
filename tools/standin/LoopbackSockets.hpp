#pragma once
// Plain TCP sockets on 127.0.0.1, as the stand-in's TLS server needs them. Each function returns
// -1 or false on failure and leaves nothing open behind it.

#include <chrono>
#include <string_view>

namespace zolsolutions::standin {

/// Sets an on/off socket option to on.
void enableOption(int socket, int level, int option);
/// A listening socket on 127.0.0.1 at `port` (0: any free one), or -1.
int listenOnLoopback(int port);
/// The port `socket` is bound to.
int boundPort(int socket);
/// A connection to 127.0.0.1:`port`, without Nagle's delay, whose sends wait at most
/// `sendTimeout`; or -1.
int connectToLoopback(int port, std::chrono::seconds sendTimeout);
/// False when not all of `bytes` could be sent.
bool sendAll(int socket, std::string_view bytes);

}  // namespace zolsolutions::standin
