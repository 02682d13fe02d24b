#pragma once
// Splits the bytes a client sends on one connection into requests as they arrive, keeping each
// request exactly as sent. Every head passed on is marked with a key under which the complete
// request can be found again, so that whoever answers it can tell which recorded request it is
// answering, and with "Connection: close", so that the end of its connection is the end of the
// answer.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "standin/RecordedRequest.hpp"

namespace zolsolutions::standin {

/// The connection a request came on and its place there, both counted from 0.
using RequestKey = std::pair<std::size_t, std::size_t>;

/// The header line (name) that carries a request's key on the stream passed on.
inline constexpr char kRequestKeyHeader[] = "Zol-Standin-Request";

/// Reads "CONNECTION/INDEX", as the marked head carries it; false when it is not that.
bool parseRequestKey(std::string_view text, RequestKey& key);

class RequestFramer {
  public:
    struct Limits {
        std::size_t head;  // request line, header lines and chunk trailers
        std::size_t body;  // after any chunked framing is taken off
    };

    /// Bytes to pass on, each head marked with its key, and the request they end, if any.
    struct Piece {
        std::string bytes;
        std::optional<std::pair<RequestKey, RecordedRequest>> completed;
        bool closes = false;  // the client asked to close the connection after its answer
    };

    struct Step {
        std::vector<Piece> pieces;  // a piece after one that completes a request starts a new one
        /// Set once the stream cannot be read on; nothing after it is looked at.
        bool broken = false;
        /// When broken between two requests: the status to answer with. 0 when broken inside
        /// a request, whose head may already have been passed on: then the connection closes.
        int refusal = 0;
    };

    RequestFramer(std::size_t connection, int remotePort, Limits limits);

    Step feed(std::string_view bytes);

  private:
    enum class State { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer, Broken };

    std::size_t readHead(std::string_view bytes, Step& step);
    std::size_t readBody(std::string_view bytes, Step& step);
    std::size_t readChunkSize(std::string_view bytes, Step& step);
    std::size_t readChunkEnd(std::string_view bytes, Step& step);
    std::size_t readTrailer(std::string_view bytes, Step& step);
    void complete(Step& step);
    static std::string& output(Step& step);
    void breakOff(Step& step, int refusal);

    std::size_t connection_;
    int remotePort_;
    Limits limits_;
    State state_ = State::Head;
    std::string pending_;      // bytes received and not yet consumed
    std::size_t scanned_ = 0;  // of pending_, known to hold no end of head
    std::size_t requests_ = 0;
    RecordedRequest current_;
    std::size_t remaining_ = 0;  // of the body or of the current chunk
    std::size_t trailerBytes_ = 0;
    bool closes_ = false;
};

}  // namespace zolsolutions::standin
