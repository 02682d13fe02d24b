#pragma once
// Everything a host needs: the tracker, the catalogue, the property records, the response and
// toggle records, toJsonObject, the failure reporter and the library's version.

#include "zolsolutions/ZolVersion.hpp"
#include "zolsolutions/httpApi/endpoint/ZolHttpResponse.hpp"
#include "zolsolutions/model/enums/ZolEvent.hpp"
#include "zolsolutions/model/enums/ZolEventType.hpp"
#include "zolsolutions/model/enums/ZolFeatureToggleEvent.hpp"
#include "zolsolutions/model/enums/ZolPlatform.hpp"
#include "zolsolutions/model/featuretoggle/ZolBooleanValue.hpp"
#include "zolsolutions/model/featuretoggle/ZolFeatureToggleFields.hpp"
#include "zolsolutions/model/featuretoggle/ZolFeatureToggleResponse.hpp"
#include "zolsolutions/model/featuretoggle/ZolJsonDecodingError.hpp"
#include "zolsolutions/model/properties/ZolNotInitializedError.hpp"
#include "zolsolutions/model/properties/ZolPropertiesRecords.hpp"
#include "zolsolutions/serialization/ZolSerializationError.hpp"
#include "zolsolutions/util/ZolMapExtensions.hpp"
#include "zolsolutions/visiblePublic/ZolFailureReporter.hpp"
#include "zolsolutions/visiblePublic/ZolTracker.hpp"

/// \namespace zolsolutions
/// The library's C++ interface. A host builds a ZolTracker per capture run and reports events
/// (ZolEvent, each with one of the property records) and crashes through it.
