#include "standin/AnswerRelay.hpp"

#include <utility>

namespace zolsolutions::standin {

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
        const std::size_t closing = head.find("\r\nConnection: close\r\n");
        if (headPassed_ && !clientCloses_ && closing != std::string::npos) {
            head.erase(closing + 2, std::string_view("Connection: close\r\n").size());
        }
        toClient += head;
    }
    toClient += std::exchange(held_, {});
    return true;
}

}  // namespace zolsolutions::standin
