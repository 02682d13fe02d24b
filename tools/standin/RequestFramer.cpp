/*
 * Frames one connection's byte stream into HTTP/1.1 requests. feed() keeps unconsumed bytes in
 * pending_ and hands the rest to the reader for the current state until a reader takes nothing.
 * readHead parses the head, refuses ambiguous framing and emits a rewritten head; the body readers
 * then copy the framing through unchanged while collecting the decoded body. complete() attaches
 * the finished request to the current output piece, so later bytes start a new piece, and
 * breakOff() stops all reading.
 */
#include "standin/RequestFramer.hpp"

#include <algorithm>
#include <charconv>
#include <string>

namespace zolsolutions::standin {

namespace {

/// All of `text` as a number in `base`; false for anything else, an empty text or an overflow.
bool parseNumber(std::string_view text, int base, std::size_t& number) {
    const char* end = text.data() + text.size();
    // "12a" in base 10 stops at 'a' and is refused; "1f" in base 16 gives 31.
    const auto [stop, error] = std::from_chars(text.data(), end, number, base);
    return !text.empty() && error == std::errc() && stop == end;
}

std::string keyText(const RequestKey& key) {
    return std::to_string(key.first) + "/" + std::to_string(key.second);
}

}  // namespace

bool parseRequestKey(std::string_view text, RequestKey& key) {
    const std::size_t slash = text.find('/');
    // "3/14" gives {3, 14}; text without a slash, or with anything around the numbers such as
    // "3/14/", is refused.
    return slash != std::string_view::npos && parseNumber(text.substr(0, slash), 10, key.first) &&
           parseNumber(text.substr(slash + 1), 10, key.second);
}

RequestFramer::RequestFramer(std::size_t connection, int remotePort, Limits limits)
    : connection_(connection), remotePort_(remotePort), limits_(limits) {}

RequestFramer::Step RequestFramer::feed(std::string_view bytes) {
    Step step;
    // Bytes arrive in arbitrary slices and accumulate until a reader finds a whole unit; consumed
    // bytes are erased only after the loop, so each rest view stays valid.
    pending_.append(bytes);
    std::size_t used = 0;
    while (state_ != State::Broken) {
        const std::string_view rest = std::string_view(pending_).substr(used);
        std::size_t taken = 0;
        switch (state_) {
            case State::Head:
                taken = readHead(rest, step);
                break;
            case State::Body:
            case State::ChunkData:
                taken = readBody(rest, step);
                break;
            case State::ChunkSize:
                taken = readChunkSize(rest, step);
                break;
            case State::ChunkEnd:
                taken = readChunkEnd(rest, step);
                break;
            case State::Trailer:
                taken = readTrailer(rest, step);
                break;
            case State::Broken:
                break;
        }
        // A reader returns 0 when it needs more bytes or has broken the stream; either way nothing
        // more can be read until the next feed.
        if (taken == 0) {
            break;
        }
        used += taken;
    }
    if (state_ == State::Broken) {
        step.broken = true;
        // Later feeds start in Broken, skip the loop and only set the flag again.
        pending_.clear();
    } else {
        pending_.erase(0, used);
    }
    return step;
}

std::size_t RequestFramer::readHead(std::string_view bytes, Step& step) {
    std::size_t end = std::string_view::npos;
    // scanned_ resumes the search where the previous feed stopped, so a head arriving in small
    // slices is not rescanned from its start.
    for (std::size_t i = scanned_; i < bytes.size() && end == std::string_view::npos; ++i) {
        if (bytes[i] != '\n') {
            continue;
        }
        if (i == 0 || bytes[i - 1] != '\r') {
            breakOff(step, 400);  // a line that ends in a bare LF: read two ways, trusted by none
            return 0;
        }
        if (i >= 3 && bytes.substr(i - 3, 4) == "\r\n\r\n") {
            end = i + 1;
        }
    }
    scanned_ = bytes.size();
    // With no blank line yet, more than limits_.head waiting bytes get 431; a finished head longer
    // than the limit gets 431 as well.
    if (end == std::string_view::npos || end > limits_.head) {
        if (std::min(end, bytes.size()) > limits_.head) {
            breakOff(step, 431);
        }
        return 0;
    }
    scanned_ = 0;
    current_ = RecordedRequest{};
    if (!parseRequestHead(bytes.substr(0, end), current_)) {
        breakOff(step, 400);
        return 0;
    }
    current_.connection = connection_;
    current_.remotePort = remotePort_;
    const auto connection = current_.header("Connection");
    const bool oldVersion = bytes.substr(0, bytes.find("\r\n")).ends_with("HTTP/1.0");
    // An HTTP/1.0 request without a Connection header closes; with "Connection: keep-alive" it
    // does not; HTTP/1.1 closes only on "close".
    closes_ = connection ? equalsIgnoringCase(*connection, "close")
                         : oldVersion;  // HTTP/1.0 keeps a connection only when asked to
    // The body's framing as HTTP/1.1 reads it. Anything two readers could take two ways (two
    // lengths, a length and a coding, a coding other than chunked) is refused outright.
    std::size_t lengths = 0;
    std::size_t codings = 0;
    for (const auto& [name, value] : current_.headers) {
        lengths += equalsIgnoringCase(name, "Content-Length") ? 1 : 0;
        codings += equalsIgnoringCase(name, "Transfer-Encoding") ? 1 : 0;
    }
    remaining_ = 0;
    if (codings > 0) {
        if (codings > 1 || lengths > 0 ||
            !equalsIgnoringCase(*current_.header("Transfer-Encoding"), "chunked")) {
            breakOff(step, 400);
            return 0;
        }
        state_ = State::ChunkSize;
    } else if (lengths > 0) {
        if (lengths > 1 || !parseNumber(*current_.header("Content-Length"), 10, remaining_)) {
            breakOff(step, 400);
            return 0;
        }
        // A Content-Length above limits_.body is refused with 413 before any body byte is read.
        if (remaining_ > limits_.body) {
            breakOff(step, 413);
            return 0;
        }
        state_ = State::Body;
    }
    // The key line and Connection: close go right after the request line, ahead of the client's
    // own headers; the blank line that ends the head stays last.
    const std::size_t lineEnd = bytes.find("\r\n") + 2;
    output(step)
        .append(bytes.substr(0, lineEnd))
        .append(kRequestKeyHeader)
        .append(": " + keyText({connection_, requests_}) + "\r\nConnection: close\r\n")
        .append(bytes.substr(lineEnd, end - lineEnd));
    // A head with neither length nor coding, or with Content-Length 0, is a whole request at once.
    if (state_ == State::Head || (state_ == State::Body && remaining_ == 0)) {
        complete(step);
    }
    return end;
}

std::size_t RequestFramer::readBody(std::string_view bytes, Step& step) {
    // Shared by Body and ChunkData, e.g. remaining_ 10 with 4 bytes at hand takes 4 and leaves 6
    // for later feeds.
    const std::size_t taken = std::min(remaining_, bytes.size());
    current_.body.append(bytes.substr(0, taken));
    output(step).append(bytes.substr(0, taken));
    remaining_ -= taken;
    if (remaining_ == 0 && state_ == State::Body) {
        complete(step);
    } else if (remaining_ == 0) {
        state_ = State::ChunkEnd;
    }
    return taken;
}

std::size_t RequestFramer::readChunkSize(std::string_view bytes, Step& step) {
    const std::size_t end = bytes.find("\r\n");
    if (end == std::string_view::npos) {
        // A size line that never ends is cut off at limits_.head; refusal 0, since this request's
        // head has already been passed on.
        if (bytes.size() > limits_.head) {
            breakOff(step, 0);
        }
        return 0;
    }
    // Chunk extensions say nothing the stand-in needs.
    const std::string_view size = bytes.substr(0, std::min(end, bytes.find(';')));
    // Each chunk is checked against what the body may still grow by, so the chunks together never
    // exceed limits_.body and the subtraction cannot wrap.
    if (!parseNumber(size, 16, remaining_) || remaining_ > limits_.body - current_.body.size()) {
        breakOff(step, 0);
        return 0;
    }
    output(step).append(bytes.substr(0, end + 2));
    trailerBytes_ = 0;
    state_ = remaining_ == 0 ? State::Trailer : State::ChunkData;
    return end + 2;
}

std::size_t RequestFramer::readChunkEnd(std::string_view bytes, Step& step) {
    if (bytes.size() < 2) {
        return 0;
    }
    if (bytes.substr(0, 2) != "\r\n") {
        breakOff(step, 0);
        return 0;
    }
    output(step).append("\r\n");
    state_ = State::ChunkSize;
    return 2;
}

std::size_t RequestFramer::readTrailer(std::string_view bytes, Step& step) {
    const std::size_t end = bytes.find("\r\n");
    // A line counts with its CRLF; a line without one yet counts in full, so an endless line
    // reaches the limit.
    const std::size_t length = end == std::string_view::npos ? bytes.size() : end + 2;
    if (trailerBytes_ + length > limits_.head) {
        breakOff(step, 0);
        return 0;
    }
    if (end == std::string_view::npos) {
        return 0;
    }
    // Trailer fields are neither recorded nor passed on (cpp-httplib cannot read them).
    trailerBytes_ += length;
    // Only the empty line that ends the trailer is passed on, closing the chunked body.
    if (end == 0) {
        output(step).append("\r\n");
        complete(step);
    }
    return length;
}

std::string& RequestFramer::output(Step& step) {
    if (step.pieces.empty() || step.pieces.back().completed) {
        step.pieces.emplace_back();
    }
    return step.pieces.back().bytes;
}

void RequestFramer::complete(Step& step) {
    output(step);
    step.pieces.back().closes = closes_;
    // requests_ advances only here, so the key matches the one readHead wrote into this request's
    // head.
    step.pieces.back().completed.emplace(RequestKey{connection_, requests_++}, std::move(current_));
    current_ = RecordedRequest{};
    state_ = State::Head;
}

void RequestFramer::breakOff(Step& step, int refusal) {
    state_ = State::Broken;
    step.refusal = refusal;
}

}  // namespace zolsolutions::standin
