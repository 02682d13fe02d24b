// Property records and enumerations. A Java record is a plain immutable value; the glue makes a
// library record from it only for as long as one call needs it (a send, the printed form, the
// hash), so that no native object's lifetime hangs on the Java garbage collector.
#include <optional>
#include <string>
#include <vector>

#include "JniJava.hpp"
#include "zolsolutions/zolsolutions.h"

using zolsolutions::jni::byteArraysToStrings;
using zolsolutions::jni::bytesToString;
using zolsolutions::jni::stringToBytes;

namespace {

// The order of ZolPropertiesBase.Kind in Java.
enum class Kind : jint {
    // Values are matched by position against Java's ordinal: apiResponse is 0 and sdkResult 9, the
    // bound recordCreate checks.
    apiResponse,
    appIdentified,
    defaults,
    deviceData,
    deviceIdentified,
    error,
    memoryInfo,
    permission,
    sdkConfiguration,
    sdkResult
};

/// Request parameters as the C interface takes them: absent (null) or present, maybe empty.
class RequestParams {
  public:
    // texts_ owns the strings and params_ only points into them, so texts_ must be filled first
    // and never change afterwards; an odd trailing text is skipped, so five texts give two params.
    RequestParams(JNIEnv* env, jobjectArray keysAndValues)
        : present_(keysAndValues != nullptr), texts_(byteArraysToStrings(env, keysAndValues)) {
        for (std::size_t i = 0; i + 1 < texts_.size(); i += 2) {
            params_.push_back({texts_[i].c_str(), texts_[i + 1].c_str()});
        }
    }
    // Present but empty still returns a non-null pointer, to a static blank pair, so the C
    // interface sees an empty list rather than an absent one; size() is then 0.
    const ZolSolutionsRequestParam* data() const {
        static const ZolSolutionsRequestParam none{"", ""};
        return !present_ ? nullptr : params_.empty() ? &none : params_.data();
    }
    std::size_t size() const { return params_.size(); }

  private:
    bool present_;
    std::vector<std::string> texts_;
    std::vector<ZolSolutionsRequestParam> params_;
};

// Maps an absent optional to null and otherwise points into the optional's own string, valid only
// while that optional lives.
const char* orNull(const std::optional<std::string>& text) {
    return text ? text->c_str() : nullptr;
}

ZolSolutionsZolPropertiesBase* makeRecord(Kind kind, const std::vector<std::string>& t,
                                          const RequestParams& p,
                                          const std::optional<std::string>& body) {
    const char* b = orNull(body);
    // Positions past the end of t give null, so a kind given fewer texts than it takes passes null
    // for the rest; an apiResponse with one text gets null for its last three.
    auto text = [&t](std::size_t i) { return i < t.size() ? t[i].c_str() : nullptr; };
    switch (kind) {
        case Kind::apiResponse:
            return ZolSolutionsZolAPIResponseProperties_initWithApiEndpoint_responseCode_responseTime_responseData_requestParams_requestBody(
                text(0), text(1), text(2), text(3), p.data(), p.size(), b);
        case Kind::appIdentified:
            return ZolSolutionsZolAppIdentifiedProperties_initWithAppName_appVersion_requestParams_requestBody(
                text(0), text(1), p.data(), p.size(), b);
        case Kind::defaults:
            return ZolSolutionsZolDefaultProperties_initWithRequestParams_requestBody(p.data(),
                                                                                      p.size(), b);
        case Kind::deviceData:
            return ZolSolutionsZolDeviceDataProperties_initWithDeviceData_requestParams_requestBody(
                text(0), p.data(), p.size(), b);
        case Kind::deviceIdentified:
            return ZolSolutionsZolDeviceIdentifiedProperties_initWithDeviceId_requestParams_requestBody(
                text(0), p.data(), p.size(), b);
        case Kind::error:
            return ZolSolutionsZolErrorProperties_initWithErrorCode_errorMessage_requestParams_requestBody(
                text(0), text(1), p.data(), p.size(), b);
        case Kind::memoryInfo:
            return ZolSolutionsZolMemoryInfoProperties_initWithMemoryUsedInMB_freeMemoryInMB_requestParams_requestBody(
                text(0), text(1), p.data(), p.size(), b);
        case Kind::permission: {
            // Permissions take every text as one list rather than by position, so any number of
            // texts is accepted.
            std::vector<const char*> permissions;
            for (const auto& permission : t) {
                permissions.push_back(permission.c_str());
            }
            return ZolSolutionsZolPermissionProperties_initWithPermissions_requestParams_requestBody(
                permissions.data(), permissions.size(), p.data(), p.size(), b);
        }
        case Kind::sdkConfiguration:
            return ZolSolutionsZolSDKConfigurationProperties_initWithConfiguration_requestParams_requestBody(
                text(0), p.data(), p.size(), b);
        case Kind::sdkResult:
            return ZolSolutionsZolSDKResultProperties_initWithResult_requestParams_requestBody(
                text(0), p.data(), p.size(), b);
    }
    // Reached only if kind holds a value outside the enumeration.
    return nullptr;
}

// Reinterprets a jlong as the library's record pointer, the inverse of recordCreate's cast.
auto* record(jlong handle) {
    return reinterpret_cast<ZolSolutionsZolPropertiesBase*>(handle);
}

/// A text the library returned, handed to Java as bytes and freed.
jbyteArray takeText(JNIEnv* env, char* text) {
    // A null from the library reaches Java as a null array.
    if (text == nullptr) {
        return nullptr;
    }
    jbyteArray bytes = stringToBytes(env, text);
    // Freed whether or not the byte[] could be made; on failure the OutOfMemoryError stays pending
    // and null is returned.
    ZolSolutions_free(text);
    return bytes;
}

// Enumerations are numbered 0 to 3 for event, event type, platform and feature toggle; wire picks
// the eventName-style text over name, and any other number gives null.
char* enumerationText(jint enumeration, jint value, bool wire) {
    switch (enumeration) {
        case 0:
            return wire ? ZolSolutionsZolEvent_eventName(value) : ZolSolutionsZolEvent_name(value);
        case 1:
            return wire ? ZolSolutionsZolEventType_eventTypeName(value)
                        : ZolSolutionsZolEventType_name(value);
        case 2:
            return wire ? ZolSolutionsZolPlatform_platformName(value)
                        : ZolSolutionsZolPlatform_name(value);
        case 3:
            return wire ? ZolSolutionsZolFeatureToggleEvent_featureName(value)
                        : ZolSolutionsZolFeatureToggleEvent_name(value);
        default:
            return nullptr;
    }
}

}  // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_com_zolsolutions_ZolNative_recordCreate(JNIEnv* env, jclass, jint kind,
                                                                     jobjectArray texts,
                                                                     jobjectArray params,
                                                                     jbyteArray requestBody) {
    // Kinds outside 0 to 9 return the handle 0 without calling the library.
    if (kind < 0 || kind > static_cast<jint>(Kind::sdkResult)) {
        return 0;
    }
    // Built before the call and kept alive through it, since the params point into its strings.
    const RequestParams requestParams(env, params);
    // The texts vector and body optional are temporaries that live until the full expression ends,
    // so makeRecord's pointers into them stay valid for the library call.
    return reinterpret_cast<jlong>(makeRecord(static_cast<Kind>(kind),
                                              byteArraysToStrings(env, texts), requestParams,
                                              bytesToString(env, requestBody)));
}

JNIEXPORT void JNICALL Java_com_zolsolutions_ZolNative_recordRelease(JNIEnv*, jclass,
                                                                     jlong handle) {
    ZolSolutionsZolPropertiesBase_release(record(handle));
}

JNIEXPORT jbyteArray JNICALL Java_com_zolsolutions_ZolNative_recordDescription(JNIEnv* env, jclass,
                                                                               jlong handle) {
    // The returned text is freed by takeText once it is copied into the byte[].
    return takeText(env, ZolSolutionsZolPropertiesBase_description(record(handle)));
}

JNIEXPORT jbyteArray JNICALL Java_com_zolsolutions_ZolNative_recordJson(JNIEnv* env, jclass,
                                                                        jlong handle) {
    return takeText(env, ZolSolutionsZolPropertiesBase_toJsonElement(record(handle)));
}

JNIEXPORT jint JNICALL Java_com_zolsolutions_ZolNative_recordHash(JNIEnv*, jclass, jlong handle) {
    return ZolSolutionsZolPropertiesBase_hash(record(handle));
}

JNIEXPORT jboolean JNICALL Java_com_zolsolutions_ZolNative_recordEquals(JNIEnv*, jclass, jlong a,
                                                                        jlong b) {
    // Compares the two library records, not the identity of the Java objects.
    return static_cast<jboolean>(ZolSolutionsZolPropertiesBase_isEqual(record(a), record(b)));
}

JNIEXPORT jint JNICALL Java_com_zolsolutions_ZolNative_enumCount(JNIEnv*, jclass,
                                                                 jint enumeration) {
    // Asking values with a null buffer and zero capacity returns the count alone; an unknown
    // enumeration reports 0.
    switch (enumeration) {
        case 0:
            return static_cast<jint>(ZolSolutionsZolEvent_values(nullptr, 0));
        case 1:
            return static_cast<jint>(ZolSolutionsZolEventType_values(nullptr, 0));
        case 2:
            return static_cast<jint>(ZolSolutionsZolPlatform_values(nullptr, 0));
        case 3:
            return static_cast<jint>(ZolSolutionsZolFeatureToggleEvent_values(nullptr, 0));
        default:
            return 0;
    }
}

JNIEXPORT jbyteArray JNICALL Java_com_zolsolutions_ZolNative_enumName(JNIEnv* env, jclass,
                                                                      jint enumeration, jint value,
                                                                      jboolean wire) {
    // Only JNI_TRUE selects the wire text.
    return takeText(env, enumerationText(enumeration, value, wire == JNI_TRUE));
}

JNIEXPORT jbyteArray JNICALL Java_com_zolsolutions_ZolNative_lastError(JNIEnv* env, jclass) {
    // The library's text is only copied, not freed, unlike the texts passed to takeText; when
    // there is no error, Java gets a null array.
    const char* message = ZolSolutions_lastError();
    return message == nullptr ? nullptr : stringToBytes(env, message);
}

}  // extern "C"
