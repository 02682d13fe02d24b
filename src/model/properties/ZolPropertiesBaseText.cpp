/*
 * Renders a property record straight to compact JSON text. The text plan is built from the record
 * and the serializer module, and its size is given to the writer before writing.
 */
#include "model/properties/ZolPropertiesBaseText.hpp"

#include <utility>

#include "serialization/ZolJsonWriter.hpp"
#include "serialization/ZolPropertiesText.hpp"
#include "serialization/ZolSerializerModule.hpp"

namespace zolsolutions::detail {

std::string renderedPropertiesText(const ZolPropertiesBase& record) {
    const ZolPropertiesText text(record, ZolSerializerModule::module());
    // The writer is handed the text's size up front, before any member is written.
    ZolJsonWriter out(text.size());
    text.writeTo(out);
    return std::move(out).text();
}

}  // namespace zolsolutions::detail
