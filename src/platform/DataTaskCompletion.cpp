/*
 * Runs a completion handler with a moved-in outcome and turns whatever it throws into a diagnostic
 * line, so nothing unwinds out of this noexcept function.
 */
#include "platform/DataTaskCompletion.hpp"

#include <exception>
#include <string>

#include "platform/SessionInbox.hpp"

namespace zolsolutions::platform {

void deliverOutcome(DataTaskCompletionHandler& handler, DataTaskOutcome outcome,
                    const SessionInbox& session) noexcept {
    // An empty handler has nothing to run; the outcome is dropped.
    if (!handler) {
        return;
    }
    try {
        handler(std::move(outcome.data), std::move(outcome.response), std::move(outcome.error));
    } catch (const std::exception& thrown) {
        // Building the message string can itself throw; reportDiagnostic alone never does.
        try {
            session.reportDiagnostic(
                std::string("zolsolutions: a data task's completion handler threw: ") +
                thrown.what());
        } catch (...) {
        }
    } catch (...) {
        session.reportDiagnostic("zolsolutions: a data task's completion handler threw");
    }
}

}  // namespace zolsolutions::platform
