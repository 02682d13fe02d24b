#include "standin/AnswerRelay.hpp"

#include <utility>

namespace zolsolutions::standin {

namespace {

/// Whether the body after `head` (a final answer's) ends only where its connection does.
bool bodyEndsAtClose(std::string_view head) {
    std::string lowered(head);
    for (char& c : lowered) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const std::string_view status = head.substr(std::string_view("HTTP/1.1 ").size(), 3);
    return status != "204" && status != "304" &&
           lowered.find("\r\ncontent-length:") == std::string::npos &&
           lowered.find("\r\ntransfer-encoding:") == std::string::npos;
}

}  // namespace

bool AnswerRelay::take(std::string_view bytes, std::string& toClient) {
    toClient.clear();
    held_.append(bytes);
    while (!headPassed_) {
        const std::size_t end = held_.find("\r\n\r\n");
        if (end == std::string::npos) {
            return held_.size() <= headLimit_;
        }
        std::string head = held_.substr(0, end + 4);
        held_.erase(0, end + 4);
        // "100 Continue" and its kind come first, as they are; the final head follows.
        headPassed_ = !head.starts_with("HTTP/1.1 1");
        closes_ = closes_ || (headPassed_ && bodyEndsAtClose(head));
        const std::size_t closing = head.find("\r\nConnection: close\r\n");
        if (headPassed_ && !closes_ && closing != std::string::npos) {
            head.erase(closing + 2, std::string_view("Connection: close\r\n").size());
        }
        toClient += head;
    }
    toClient += std::exchange(held_, {});
    return true;
}

}  // namespace zolsolutions::standin
