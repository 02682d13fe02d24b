#pragma once
// An answer of the answering server on its way to the client.

#include <cstddef>
#include <string>
#include <string_view>

namespace zolsolutions::standin {

/// The answering server's head is held until it is whole: cpp-httplib was asked to close its
/// connection after the answer, and says so in the head, but the client's connection stays open
/// unless the client asked to close it or the body ends only where the connection does.
class AnswerRelay {
  public:
    /// `headLimit` bounds the bytes held for the head.
    AnswerRelay(bool clientCloses, std::size_t headLimit)
        : closes_(clientCloses), headLimit_(headLimit) {}

    /// Takes the answering side's next bytes and sets `toClient` to those to pass on now. False
    /// when the head outgrows its limit.
    bool take(std::string_view bytes, std::string& toClient);
    /// Whether all of the head has gone to the client.
    bool headPassed() const noexcept { return headPassed_; }
    /// Whether the client's connection closes after this answer.
    bool closes() const noexcept { return closes_; }

  private:
    bool closes_;
    std::size_t headLimit_;
    bool headPassed_ = false;
    std::string held_;
};

}  // namespace zolsolutions::standin
