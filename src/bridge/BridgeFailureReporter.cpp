// The failure reporter for hosts that bind the C interface.
#include <string>
#include <string_view>

#include "bridge/BridgeCall.hpp"
#include "zolsolutions/visiblePublic/ZolFailureReporter.hpp"
#include "zolsolutions/zolsolutions.h"

extern "C" {

void ZolSolutions_setFailureReporter(ZolSolutionsFailureReporter reporter, void* context) {
    zolsolutions::detail::bridgeCall(__func__, [&] {
        if (reporter == nullptr) {
            zolsolutions::setFailureReporter({});
            return;
        }
        zolsolutions::setFailureReporter([reporter, context](std::string_view report) {
            // The C side wants a terminated text.
            const std::string text(report);
            const zolsolutions::detail::LastErrorKeeper keeper;
            reporter(context, text.c_str());
        });
    });
}

}  // extern "C"
