#pragma once
#include "zolsolutions/ZolExport.hpp"
#include "zolsolutions/serialization/ZolSerializationError.hpp"

namespace zolsolutions {

/// Raised when a JSON text cannot be read as a record: the text is not one well-formed JSON
/// document, a required member is missing, or a member holds a value of the wrong type. The
/// message names the field, the serial name of the record and where in the document it was.
/// One of the JSON errors, so that a host catching ZolSerializationError catches it too.
class ZOLSOLUTIONS_API ZolJsonDecodingError : public ZolSerializationError {
  public:
    using ZolSerializationError::ZolSerializationError;
};

}  // namespace zolsolutions
