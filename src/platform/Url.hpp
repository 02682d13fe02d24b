#pragma once
// A URL that has been checked to be one: it has a scheme and a host. Checked by the library's own
// reading of the URL grammar, so that a build without libcurl checks the same way.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zolsolutions::platform {

class Url {
  public:
    /// No object when `text` is not a URL: no scheme (nothing is guessed), no host, spaces or
    /// control characters, a bad port, or an embedded NUL. Any scheme of the right shape is a
    /// URL; whether it can be fetched is decided when a request for it runs.
    static std::optional<Url> fromString(std::string_view text);

    /// The text exactly as given; nothing is normalised or escaped.
    const std::string& text() const noexcept { return text_; }
    /// Moves the text out, leaving this URL empty (no longer one): for a request being used up.
    std::string takeText() noexcept { return std::move(text_); }

  private:
    explicit Url(std::string text) : text_(std::move(text)) {}

    std::string text_;
};

/// True when `url` starts with the scheme "https:" (in any case).
bool isHttpsUrl(std::string_view url) noexcept;

}  // namespace zolsolutions::platform
