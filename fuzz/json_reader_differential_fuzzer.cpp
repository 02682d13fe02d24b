// The pull reader against nlohmann/json on validity: whatever nlohmann accepts the reader must
// accept, and the reader may accept more only where the grammar allows what nlohmann refuses to
// hold (a number beyond double range, an escaped surrogate without its partner). Also checks the
// depth limit: a text refused for depth is otherwise well-formed and really nests that deep.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "serialization/ZolJsonPullReader.hpp"

namespace {

using zolsolutions::detail::ZolJsonEvent;
using zolsolutions::detail::ZolJsonPullReader;
using zolsolutions::detail::ZolJsonSyntaxError;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

/// Accepts every event; remembers why nlohmann stopped, if it did.
struct Acceptor : nlohmann::json_sax<nlohmann::json> {
    int errorId = 0;
    std::string errorMessage;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        errorId = error.id;
        errorMessage = error.what();
        return false;
    }
};

struct Reading {
    bool wellFormed = false;
    bool nestingLimit = false;
    std::size_t deepest = 0;
};

Reading readAll(std::string_view text, std::size_t maxDepth) {
    Reading reading;
    try {
        ZolJsonPullReader reader(text, maxDepth);
        while (reader.next() != ZolJsonEvent::kEndOfText) {
            reading.deepest = std::max(reading.deepest, reader.depth());
        }
        reading.wellFormed = true;
    } catch (const ZolJsonSyntaxError& error) {
        reading.nestingLimit = error.nestingLimit();
    }
    return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Reading unlimited = readAll(text, ZolJsonPullReader::kUnlimitedDepth);

    constexpr std::size_t kLimit = 16;
    const Reading limited = readAll(text, kLimit);
    if (unlimited.wellFormed) {
        require(limited.wellFormed == (unlimited.deepest <= kLimit));
        require(limited.wellFormed || limited.nestingLimit);
    } else {
        require(!limited.wellFormed);
    }

    Acceptor acceptor;
    const bool accepted = nlohmann::json::sax_parse(text.begin(), text.end(), &acceptor);
    if (accepted) {
        // nlohmann takes a NUL byte outside a string for the end of the text and ignores the
        // rest; the reader refuses it, as the grammar does.
        require(unlimited.wellFormed || text.find('\0') != std::string_view::npos);
    } else if (unlimited.wellFormed) {
        const bool overflow = acceptor.errorId == 406;
        const bool surrogate =
            acceptor.errorId == 101 && acceptor.errorMessage.find("surrogate") != std::string::npos;
        require(overflow || surrogate);
    }
    return 0;
}
