/*
 * Defines the response record's reading, printed form and JSON text. Reading is handed to the
 * document reader, while JSON writing builds a tree with the tree-based serializer and dumps it.
 */
#include "zolsolutions/model/featuretoggle/ZolFeatureToggleResponse.hpp"

#include "model/featuretoggle/ZolFeatureToggleDocumentReader.hpp"
#include "model/featuretoggle/ZolFeatureToggleSerializers.hpp"

namespace zolsolutions {

ZolFeatureToggleResponse ZolFeatureToggleResponse::fromJson(std::string_view json) {
    return detail::readFeatureToggleDocument(json);
}

// The fields member supplies its own printed form, nested inside these parentheses.
std::string ZolFeatureToggleResponse::toString() const {
    return "ZolFeatureToggleResponse(fields=" + fields_.toString() + ")";
}

std::string ZolFeatureToggleResponse::toJson() const {
    // dump() without an indent gives compact single-line text.
    return detail::ZolFeatureToggleSerializer<ZolFeatureToggleResponse>::write(*this).dump();
}

std::ostream& operator<<(std::ostream& out, const ZolFeatureToggleResponse& response) {
    return out << response.toString();
}

}  // namespace zolsolutions
