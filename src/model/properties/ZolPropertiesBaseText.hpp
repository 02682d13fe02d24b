#pragma once
// A property record's rendered object as text, for callers that hand it on as text (the C
// interface): the tree toJsonElement() builds would only be written out again.

#include <string>

#include "zolsolutions/model/properties/ZolPropertiesBase.hpp"

namespace zolsolutions::detail {

/// The object toJsonElement() gives, as compact JSON text, members in order, written straight
/// from the record. Throws what toJsonElement() throws (an unregistered record kind, no identity).
std::string renderedPropertiesText(const ZolPropertiesBase& record);

}  // namespace zolsolutions::detail
