/**
 * \file
 * ZolSolutions: the C interface of the telemetry library, for hosts that bind a foreign ABI
 * (Flutter through dart:ffi, React Native through JSI or a native module, Swift, Python ctypes).
 * Plain C11; no C++ type appears here. Link libzolsolutions.so.
 *
 * Names: the prefix ZolSolutions, the class, then the operation's host-facing name with every
 * colon turned into an underscore (initWithErrorCode:errorMessage: becomes
 * ZolSolutionsZolErrorProperties_initWithErrorCode_errorMessage). Enumerators are constants under
 * their lower camel case names (ZolSolutionsZolEvent_documentFrontCaptureStarted).
 *
 * Ownership:
 * - Objects are opaque handles. Each handle a function returns belongs to the caller and is given
 *   back with the release function of its kind (..._release); releasing NULL does nothing. Every
 *   handle is immutable, so one may be read from several threads at once; it must not be released
 *   while another thread still uses it.
 * - Texts passed in are UTF-8, NUL-terminated, and copied during the call: the caller may free
 *   them as soon as the call returns. Bytes that are not well-formed UTF-8 are kept as given, and
 *   JSON output shows each bad sequence as U+FFFD (JSON input must be well-formed).
 * - Texts returned (char *) belong to the caller, are NUL-terminated, and are freed with
 *   ZolSolutions_free. Structured values (lists, maps, JSON elements) are returned as compact
 *   JSON text.
 * - Texts passed to a callback are lent for the duration of that callback only.
 *
 * Failures: no call aborts the process or lets an exception out. A call that cannot do its work
 * (NULL where a text or handle is required, an enumerator value outside its enumeration, a record
 * of another kind than the function is for, malformed JSON, no memory) returns its failure
 * value (NULL, false, or 0 where the result type has no room for one) and leaves a message that
 * ZolSolutions_lastError() returns. Every other call clears that message, so after a call that
 * succeeded ZolSolutions_lastError() returns NULL, whatever the callbacks it ran did meanwhile.
 * That tells an optional member that is absent (NULL, no message) from a failure (NULL, a
 * message), and a false or 0 that is a value from one that reports a failure. The exceptions,
 * which leave the message alone so that a host may free what it holds before reading it:
 * ZolSolutions_free, the _release functions, ZolSolutions_lastError itself and
 * ZolSolutions_version.
 */
#ifndef ZOLSOLUTIONS_ZOLSOLUTIONS_H
#define ZOLSOLUTIONS_ZOLSOLUTIONS_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__) || defined(__clang__)
#define ZOLSOLUTIONS_C_API __attribute__((visibility("default")))
#else
#define ZOLSOLUTIONS_C_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---------------------------------------------------------------------------------------------
 * Texts and failures
 */

/**
 * \return The version of the library that was loaded, "MAJOR.MINOR.PATCH" (for example
 * "0.1.0"): a static text, never NULL, not to be freed. Only a new MAJOR removes or changes a
 * function or type of this interface; it is the number in the shared library's SONAME
 * (libzolsolutions.so.MAJOR).
 */
ZOLSOLUTIONS_C_API const char* ZolSolutions_version(void);

/**
 * Frees a text that a function of this library returned.
 * \param text The text; NULL does nothing.
 */
ZOLSOLUTIONS_C_API void ZolSolutions_free(void* text);

/**
 * \return The message of the last call on this thread that failed, or NULL when that call
 * succeeded. It belongs to the library and stays valid until the next call into the library on
 * this thread; copy it to keep it. Calling this function does not clear it.
 */
ZOLSOLUTIONS_C_API const char* ZolSolutions_lastError(void);

/* ---------------------------------------------------------------------------------------------
 * Failure reports
 *
 * A failed delivery is never passed to the caller of a send operation; it is reported, one line
 * per failure ("zolsolutions: sendEvent failed: ..."), credentials masked. By default the line
 * goes to standard error, which nobody reads on Android or iOS.
 */

/**
 * Receives one failure report (`report`), a single line without a line break, lent for the
 * duration of the call, and the `context` given with it. It is called on the thread where the
 * failure happened: a host thread inside a send call, the library's URL-session thread, or the
 * thread that ended the previous operation of a tracker; reports may arrive on several threads at
 * once. It must return quickly and must not block: on the session thread every request of the
 * process waits for it.
 */
typedef void (*ZolSolutionsFailureReporter)(void* context, const char* report);

/**
 * Installs `reporter` for the whole process, replacing the one before; `context` is passed to
 * every call untouched. NULL restores the default (standard error). Safe from any thread, also
 * from inside a reporter. Returns once the reports under way on the replaced reporter have ended
 * (except one on the calling thread, when called from inside it): from then on the replaced
 * reporter is not called again and its context may be freed. So do not call it while holding a
 * lock that a reporter takes, nor from the destructor of a static object (C++) or an exit handler.
 * \param reporter The new reporter; NULL: the default.
 * \param context Passed to every call of `reporter`.
 */
ZOLSOLUTIONS_C_API void ZolSolutions_setFailureReporter(ZolSolutionsFailureReporter reporter,
                                                        void* context);

/* ---------------------------------------------------------------------------------------------
 * The URL session: the host transport (the app's own HTTP stack carrying every request, what a
 * phone app installs), and, in builds with the libcurl backend, where the service hosts are
 * really reached and which certificate authority is trusted. Each function changes only what it
 * names: a host transport survives setting a CA file, and the other way round. Any thread may
 * call them at any time, except from the destructor of a static object (C++) or an exit handler;
 * requests started earlier finish under the configuration they started with.
 */

/**
 * Sets where the service hosts are reached and which CA is trusted, for the libcurl backend; the
 * host transport, when one is installed, is kept (and carries the requests). Certificates are
 * always verified.
 * \param connectTo `connectToCount` rules of the form "HOST:PORT:CONNECT_HOST:CONNECT_PORT" (as
 * curl's --connect-to): a request for HOST:PORT is connected to CONNECT_HOST:CONNECT_PORT while
 * the Host header and the TLS server name stay HOST. May be NULL when the count is 0.
 * \param connectToCount How many rules `connectTo` holds.
 * \param caFile A PEM bundle trusted instead of the system's; NULL or "" keeps the system's.
 * \return False, and nothing changed, when a rule is NULL or the CA file cannot be read (or is a
 * directory).
 */
ZOLSOLUTIONS_C_API bool ZolSolutions_configureSharedSession(const char* const* connectTo,
                                                            size_t connectToCount,
                                                            const char* caFile);

/**
 * Sets how long the library gives each request, from its start to its answer, before it fails it
 * as timed out (60 s unless set), whoever carries it: libcurl or the host transport, which hears
 * of it through its cancel function. Every other session setting is kept. Requests already under
 * way keep the deadline they started with.
 * \param milliseconds The time each request is given; more than 0.
 * \return False, and nothing changed, when `milliseconds` is 0 or less.
 */
ZOLSOLUTIONS_C_API bool ZolSolutions_setRequestDeadline(int64_t milliseconds);

/**
 * One request handed to the host transport. The handle and everything its accessors return
 * belong to the library and stay valid until the host answers it (..._complete or ..._fail) or
 * releases it (..._release), whichever comes first; after that the handle must not be used. Any
 * thread may use it, one thread at a time.
 */
typedef struct ZolSolutionsHostRequest ZolSolutionsHostRequest;

/**
 * Receives each request of the session (`request`, with the `context` given at installation), on
 * the library's URL-session thread. It must hand the
 * request to the host's HTTP stack and return at once (every other request waits meanwhile),
 * then answer later, exactly once, from any thread. Redirects, TLS (certificate verification,
 * pinning), proxies and cookies are the host stack's business: send the request exactly as it
 * is described (method, URL, headers in order, body bytes) and report what came back. The
 * library still holds every request to its deadline (see ZolSolutionsHostRequest_timeLeft) and
 * refuses an answer body over its size limit (1 MiB) as too large.
 */
typedef void (*ZolSolutionsHostSendFunction)(void* context, ZolSolutionsHostRequest* request);

/**
 * Optional: told, on the URL-session thread, with the `context` given at installation, that the
 * library gave up on request `requestId` (ZolSolutionsHostRequest_id): its deadline passed, or the
 * session stops at process exit. The host may cancel its own request; the handle stays valid until
 * it is answered or released, and that answer is accepted and ignored. It must return quickly; it
 * may answer or release the handle (of this or any request) from inside the call.
 */
typedef void (*ZolSolutionsHostCancelFunction)(void* context, uint64_t requestId);

/**
 * Installs the host transport for the whole process. Other session settings are kept. Requests
 * handed to the replaced transport keep it: their handles stay valid until answered or released.
 * After the transport is replaced or removed, neither of its functions is called again (but for a
 * call already under way on the session thread), so uninstall it (send NULL) before the host's own
 * runtime shuts down (a Python interpreter, a JVM): a cancel notice at process exit would otherwise
 * reach it. `context` must stay valid until then. A request of a removed transport that had not yet
 * been handed over fails. \param send From now on receives every request of the library; NULL
 * removes the transport. \param cancel Hears of the requests the library gave up on; may be NULL.
 * \param context Passed to `send` and `cancel` untouched.
 * \return True.
 */
ZOLSOLUTIONS_C_API bool ZolSolutions_setHostTransport(ZolSolutionsHostSendFunction send,
                                                      ZolSolutionsHostCancelFunction cancel,
                                                      void* context);

/**
 * \param request A request handed to the host transport.
 * \return The request's identity, as a cancel notice names it; unique within the process.
 */
ZOLSOLUTIONS_C_API uint64_t ZolSolutionsHostRequest_id(const ZolSolutionsHostRequest* request);
/**
 * \param request A request handed to the host transport.
 * \return The method ("GET", "POST"), NUL-terminated.
 */
ZOLSOLUTIONS_C_API const char* ZolSolutionsHostRequest_method(
    const ZolSolutionsHostRequest* request);
/**
 * \param request A request handed to the host transport.
 * \return The URL, NUL-terminated, exactly as the library built it.
 */
ZOLSOLUTIONS_C_API const char* ZolSolutionsHostRequest_url(const ZolSolutionsHostRequest* request);
/**
 * \param request A request handed to the host transport.
 * \return How many header fields the request has.
 */
ZOLSOLUTIONS_C_API size_t
ZolSolutionsHostRequest_headerCount(const ZolSolutionsHostRequest* request);
/**
 * \param request A request handed to the host transport.
 * \param index 0-based, in the order the fields were set.
 * \return The name of header field `index`, or NULL past the end.
 */
ZOLSOLUTIONS_C_API const char* ZolSolutionsHostRequest_headerName(
    const ZolSolutionsHostRequest* request, size_t index);
/**
 * \param request A request handed to the host transport.
 * \param index 0-based, in the order the fields were set.
 * \return The value of header field `index` (may be ""), or NULL past the end.
 */
ZOLSOLUTIONS_C_API const char* ZolSolutionsHostRequest_headerValue(
    const ZolSolutionsHostRequest* request, size_t index);
/**
 * \param request A request handed to the host transport.
 * \param length Receives the body's length; may be NULL.
 * \return The body's bytes, `*length` of them (not NUL-terminated), or NULL with `*length` 0
 * when the request has no body.
 */
ZOLSOLUTIONS_C_API const uint8_t* ZolSolutionsHostRequest_body(
    const ZolSolutionsHostRequest* request, size_t* length);
/**
 * \param request A request handed to the host transport.
 * \return Milliseconds left, when the request was handed over, before the library gives up on
 * it and fails it as timed out; the host's own time-out need not be longer.
 */
ZOLSOLUTIONS_C_API int64_t ZolSolutionsHostRequest_timeLeft(const ZolSolutionsHostRequest* request);

/**
 * Adds a header field of the answer (optional, informational), before ..._complete.
 * \param request A request handed to the host transport.
 * \param name The field's name; copied.
 * \param value The field's value; copied.
 * \return False (and the last error set) for a NULL argument or a handle already answered.
 */
ZOLSOLUTIONS_C_API bool ZolSolutionsHostRequest_addResponseHeader(ZolSolutionsHostRequest* request,
                                                                  const char* name,
                                                                  const char* value);
/**
 * Answers the request with an HTTP status and a body. The handle is freed. An answer the library
 * cannot take (a status out of range, a NULL body with a length) fails the request with a
 * description saying why; it is still an answer: the handle is freed.
 * \param request A request handed to the host transport.
 * \param status The HTTP status, 100 to 999.
 * \param body `length` bytes, copied; may be NULL when `length` is 0.
 * \param length The body's length.
 * \return False, with the last error set, for an answer the library cannot take, and for a NULL
 * or unknown handle (one already answered or released), which is left alone.
 */
ZOLSOLUTIONS_C_API bool ZolSolutionsHostRequest_complete(ZolSolutionsHostRequest* request,
                                                         int status, const uint8_t* body,
                                                         size_t length);
/**
 * Answers the request with a transport failure. The handle is freed.
 * \param request A request handed to the host transport.
 * \param description What failed (UTF-8, copied); NULL gives a generic description.
 * \return False, with the last error set, for a NULL or unknown handle.
 */
ZOLSOLUTIONS_C_API bool ZolSolutionsHostRequest_fail(ZolSolutionsHostRequest* request,
                                                     const char* description);
/**
 * Frees the handle without answering: the request fails as released without an answer. For a
 * host that cannot carry it at all.
 * \param request A request handed to the host transport; NULL or an unknown handle does
 * nothing.
 */
ZOLSOLUTIONS_C_API void ZolSolutionsHostRequest_release(ZolSolutionsHostRequest* request);

/* ---------------------------------------------------------------------------------------------
 * Enumerations. A value is the enumerator's 0-based ordinal. For each enumeration:
 *   - ..._values(out, capacity) writes the enumerators in declaration order into `out` (up to
 *     `capacity` of them; `out` may be NULL when `capacity` is 0) and returns how many there are;
 *   - ..._name(value) returns the enumerator name in upper snake case ("SDK_RESULT");
 *   - the wire name (eventName, eventTypeName, platformName) returns it in lower case
 *     ("sdk_result"); featureName returns the switch's document name.
 * A value outside the enumeration makes the text functions fail (NULL).
 */

/** An event: one of the ZolSolutionsZolEvent_ constants. */
typedef int32_t ZolSolutionsZolEvent;
enum {
    ZolSolutionsZolEvent_identify = 0,
    ZolSolutionsZolEvent_startSdk = 1,
    ZolSolutionsZolEvent_cameraPermissionRequested = 2,
    ZolSolutionsZolEvent_cameraPermissionGranted = 3,
    ZolSolutionsZolEvent_cameraPermissionDenied = 4,
    ZolSolutionsZolEvent_previewScreenRetryClicked = 5,
    ZolSolutionsZolEvent_previewAccepted = 6,
    ZolSolutionsZolEvent_firstOpen = 7,
    ZolSolutionsZolEvent_permissionRequested = 8,
    ZolSolutionsZolEvent_permissionGranted = 9,
    ZolSolutionsZolEvent_permissionDenied = 10,
    ZolSolutionsZolEvent_captureScreenOpened = 11,
    ZolSolutionsZolEvent_documentFrontCaptureStarted = 12,
    ZolSolutionsZolEvent_documentBackCaptureStarted = 13,
    ZolSolutionsZolEvent_documentCapturedValidated = 14,
    ZolSolutionsZolEvent_sdkResult = 15,
    ZolSolutionsZolEvent_sdkClosed = 16,
    ZolSolutionsZolEvent_sdkConfiguration = 17,
    ZolSolutionsZolEvent_appIdentified = 18,
    ZolSolutionsZolEvent_deviceIdentified = 19,
    ZolSolutionsZolEvent_deviceData = 20,
    ZolSolutionsZolEvent_captureRequested = 21,
    ZolSolutionsZolEvent_captureTaken = 22,
    ZolSolutionsZolEvent_captureInvalid = 23,
    ZolSolutionsZolEvent_captureFinished = 24,
    ZolSolutionsZolEvent_qualityVerified = 25,
    ZolSolutionsZolEvent_memoryInfo = 26,
    ZolSolutionsZolEvent_documentValidated = 27,
    ZolSolutionsZolEvent_documentCaptureCompleted = 28,
    ZolSolutionsZolEvent_previewScreenOpened = 29,
    ZolSolutionsZolEvent_attestationRouteCalled = 30,
    ZolSolutionsZolEvent_uploadRouteCalled = 31,
    ZolSolutionsZolEvent_validationRouteCalled = 32,
    ZolSolutionsZolEvent_imageUploadLinksRouteCalled = 33,
    ZolSolutionsZolEvent_apiResponse = 34,
    ZolSolutionsZolEvent_internalError = 35,
    ZolSolutionsZolEvent_serverDownError = 36,
    ZolSolutionsZolEvent_networkError = 37,
    ZolSolutionsZolEvent_serverError = 38,
    ZolSolutionsZolEvent_providerInstallationError = 39,
    ZolSolutionsZolEvent_securityError = 40,
    ZolSolutionsZolEvent_crash = 41
};
/**
 * \param out Receives the enumerators; may be NULL when `capacity` is 0.
 * \param capacity How many enumerators `out` has room for.
 * \return How many enumerators there are.
 */
ZOLSOLUTIONS_C_API size_t ZolSolutionsZolEvent_values(ZolSolutionsZolEvent* out, size_t capacity);
/**
 * \param event An enumerator.
 * \return The name in upper snake case (free it with ZolSolutions_free); NULL for a value
 * outside the enumeration.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolEvent_name(ZolSolutionsZolEvent event);
/**
 * \param event An enumerator.
 * \return The wire name, the name in lower case (free it with ZolSolutions_free); NULL for a
 * value outside the enumeration.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolEvent_eventName(ZolSolutionsZolEvent event);

/** The category of an event: one of the ZolSolutionsZolEventType_ constants. */
typedef int32_t ZolSolutionsZolEventType;
enum {
    ZolSolutionsZolEventType_userInteraction = 0,
    ZolSolutionsZolEventType_apiCall = 1,
    ZolSolutionsZolEventType_sdkStep = 2,
    ZolSolutionsZolEventType_sdkFlow = 3,
    ZolSolutionsZolEventType_sdkError = 4,
    ZolSolutionsZolEventType_identify = 5,
    ZolSolutionsZolEventType_deviceInfo = 6,
    ZolSolutionsZolEventType_crash = 7
};
/**
 * \param out Receives the enumerators; may be NULL when `capacity` is 0.
 * \param capacity How many enumerators `out` has room for.
 * \return How many enumerators there are.
 */
ZOLSOLUTIONS_C_API size_t ZolSolutionsZolEventType_values(ZolSolutionsZolEventType* out,
                                                          size_t capacity);
/**
 * \param type An enumerator.
 * \return The name in upper snake case (free it with ZolSolutions_free); NULL for a value
 * outside the enumeration.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolEventType_name(ZolSolutionsZolEventType type);
/**
 * \param type An enumerator.
 * \return The wire name, the name in lower case (free it with ZolSolutions_free); NULL for a
 * value outside the enumeration.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolEventType_eventTypeName(ZolSolutionsZolEventType type);

/** A host platform: one of the ZolSolutionsZolPlatform_ constants. */
typedef int32_t ZolSolutionsZolPlatform;
enum {
    ZolSolutionsZolPlatform_nativeAndroid = 0,
    ZolSolutionsZolPlatform_nativeIos = 1,
    ZolSolutionsZolPlatform_flutterAndroid = 2,
    ZolSolutionsZolPlatform_flutterIos = 3,
    ZolSolutionsZolPlatform_reactNativeAndroid = 4,
    ZolSolutionsZolPlatform_reactNativeIos = 5
};
/**
 * \param out Receives the enumerators; may be NULL when `capacity` is 0.
 * \param capacity How many enumerators `out` has room for.
 * \return How many enumerators there are.
 */
ZOLSOLUTIONS_C_API size_t ZolSolutionsZolPlatform_values(ZolSolutionsZolPlatform* out,
                                                         size_t capacity);
/**
 * \param platform An enumerator.
 * \return The name in upper snake case (free it with ZolSolutions_free); NULL for a value
 * outside the enumeration.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolPlatform_name(ZolSolutionsZolPlatform platform);
/**
 * \param platform An enumerator.
 * \return The wire name, the name in lower case (free it with ZolSolutions_free); NULL for a
 * value outside the enumeration.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolPlatform_platformName(ZolSolutionsZolPlatform platform);

/** A remote switch: one of the ZolSolutionsZolFeatureToggleEvent_ constants. */
typedef int32_t ZolSolutionsZolFeatureToggleEvent;
enum {
    ZolSolutionsZolFeatureToggleEvent_crashlytics = 0,
    ZolSolutionsZolFeatureToggleEvent_analytics = 1
};
/**
 * \param out Receives the enumerators; may be NULL when `capacity` is 0.
 * \param capacity How many enumerators `out` has room for.
 * \return How many enumerators there are.
 */
ZOLSOLUTIONS_C_API size_t
ZolSolutionsZolFeatureToggleEvent_values(ZolSolutionsZolFeatureToggleEvent* out, size_t capacity);
/**
 * \param toggle An enumerator.
 * \return The name in upper snake case (free it with ZolSolutions_free); NULL for a value
 * outside the enumeration.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolFeatureToggleEvent_name(
    ZolSolutionsZolFeatureToggleEvent toggle);
/**
 * \param toggle An enumerator.
 * \return The switch's document name, "crash_handler" or "analytics_handler" (free it with
 * ZolSolutions_free); NULL for a value outside the enumeration.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolFeatureToggleEvent_featureName(
    ZolSolutionsZolFeatureToggleEvent toggle);

/* ---------------------------------------------------------------------------------------------
 * Property records: what an analytics event carries. Ten kinds share one handle type; the
 * typedefs below name the kind a function builds or expects. A function of one kind given a
 * record of another fails. Records are immutable.
 *
 * requestParams: an array of `requestParamsCount` key/value pairs, kept in that order (a key
 * given twice keeps its first place and its last value). NULL means absent, which is not the
 * same as present and empty (a non-NULL pointer with a count of 0). requestBody: NULL means
 * absent, "" is present and empty. permissions: an array of `permissionsCount` texts; NULL is
 * accepted for an empty list.
 */

/** A property record of any kind. */
typedef struct ZolSolutionsZolPropertiesBase ZolSolutionsZolPropertiesBase;
/** The answer of a back-end route the kit called. */
typedef ZolSolutionsZolPropertiesBase ZolSolutionsZolAPIResponseProperties;
/** The host application's name and version. */
typedef ZolSolutionsZolPropertiesBase ZolSolutionsZolAppIdentifiedProperties;
/** The record of events that carry nothing of their own; compared by identity. */
typedef ZolSolutionsZolPropertiesBase ZolSolutionsZolDefaultProperties;
/** A description of the device. */
typedef ZolSolutionsZolPropertiesBase ZolSolutionsZolDeviceDataProperties;
/** The device's identifier. */
typedef ZolSolutionsZolPropertiesBase ZolSolutionsZolDeviceIdentifiedProperties;
/** An error the kit met: its code and message. */
typedef ZolSolutionsZolPropertiesBase ZolSolutionsZolErrorProperties;
/** Memory figures in megabytes, as texts the host formats. */
typedef ZolSolutionsZolPropertiesBase ZolSolutionsZolMemoryInfoProperties;
/** The permissions asked for, in order. */
typedef ZolSolutionsZolPropertiesBase ZolSolutionsZolPermissionProperties;
/** The kit's configuration, as the host formats it. */
typedef ZolSolutionsZolPropertiesBase ZolSolutionsZolSDKConfigurationProperties;
/** The outcome of a capture run. */
typedef ZolSolutionsZolPropertiesBase ZolSolutionsZolSDKResultProperties;

/** One requestParams entry; both texts are required. */
typedef struct ZolSolutionsRequestParam {
    const char* key;   /**< The parameter's name. */
    const char* value; /**< Its value. */
} ZolSolutionsRequestParam;

/* Every kind. */
/**
 * \param record The handle to give back; NULL does nothing.
 */
ZOLSOLUTIONS_C_API void ZolSolutionsZolPropertiesBase_release(
    ZolSolutionsZolPropertiesBase* record);
/**
 * platform, clientId and personId are those of the most recently constructed tracker, read at
 * each call; they (and toJsonElement) fail while no tracker has been constructed in the process.
 * \param record A record of any kind.
 * \return The platform's wire name ("native_ios"; free it with ZolSolutions_free), or NULL on
 * failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolPropertiesBase_platform(
    const ZolSolutionsZolPropertiesBase* record);
/**
 * \param record A record of any kind.
 * \return The newest tracker's client id (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolPropertiesBase_clientId(
    const ZolSolutionsZolPropertiesBase* record);
/**
 * \param record A record of any kind.
 * \return The newest tracker's person id (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolPropertiesBase_personId(
    const ZolSolutionsZolPropertiesBase* record);
/**
 * \param record A record of any kind.
 * \return The current time, "2024-05-06T07:08:09.010Z" (free it with ZolSolutions_free), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolPropertiesBase_timestamp(
    const ZolSolutionsZolPropertiesBase* record);
/**
 * \param record A record of any kind.
 * \return A JSON object text of the entries in order (free it with ZolSolutions_free); NULL (and
 * no message) when absent.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolPropertiesBase_requestParams(
    const ZolSolutionsZolPropertiesBase* record);
/**
 * \param record A record of any kind.
 * \return The request's body (free it with ZolSolutions_free); NULL (and no message) when absent.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolPropertiesBase_requestBody(
    const ZolSolutionsZolPropertiesBase* record);
/**
 * \param record A record of any kind.
 * \return The object an event sends as its "properties", as compact JSON text (free it with
 * ZolSolutions_free): platform, clientId, personId, timestamp, then the record's own members;
 * absent members are left out. NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolPropertiesBase_toJsonElement(
    const ZolSolutionsZolPropertiesBase* record);
/**
 * \param record A record of any kind.
 * \param other The one to compare it with.
 * \return True for the same kind and equal stored members (the identity and the timestamp take
 * no part). A ZolDefaultProperties equals only itself, that is a handle of the very same record.
 */
ZOLSOLUTIONS_C_API bool ZolSolutionsZolPropertiesBase_isEqual(
    const ZolSolutionsZolPropertiesBase* record, const ZolSolutionsZolPropertiesBase* other);
/**
 * \param record A record of any kind.
 * \return A hash consistent with ..._isEqual, the same as the C++ record's hashCode().
 */
ZOLSOLUTIONS_C_API int32_t
ZolSolutionsZolPropertiesBase_hash(const ZolSolutionsZolPropertiesBase* record);
/**
 * \param record A record of any kind.
 * \return The printed form (free it with ZolSolutions_free): "ZolErrorProperties(errorCode=E42,
 * errorMessage=..., requestParams=null, requestBody=null)"; NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolPropertiesBase_description(
    const ZolSolutionsZolPropertiesBase* record);

/* ZolAPIResponseProperties */
/**
 * \param apiEndpoint The route called, such as "/upload".
 * \param responseCode The answer's status code, as text.
 * \param responseTime How long the call took, as text.
 * \param responseData What the answer said, as text.
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolAPIResponseProperties*
ZolSolutionsZolAPIResponseProperties_initWithApiEndpoint_responseCode_responseTime_responseData(
    const char* apiEndpoint, const char* responseCode, const char* responseTime,
    const char* responseData);
/**
 * \param apiEndpoint The route called, such as "/upload".
 * \param responseCode The answer's status code, as text.
 * \param responseTime How long the call took, as text.
 * \param responseData What the answer said, as text.
 * \param requestParams The request's parameters, `requestParamsCount` pairs in order; NULL:
 * absent.
 * \param requestParamsCount How many pairs `requestParams` holds.
 * \param requestBody The request's body; NULL: absent.
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolAPIResponseProperties*
ZolSolutionsZolAPIResponseProperties_initWithApiEndpoint_responseCode_responseTime_responseData_requestParams_requestBody(
    const char* apiEndpoint, const char* responseCode, const char* responseTime,
    const char* responseData, const ZolSolutionsRequestParam* requestParams,
    size_t requestParamsCount, const char* requestBody);
/**
 * \param record An API response record.
 * \param apiEndpoint The route called, such as "/upload".
 * \param responseCode The answer's status code, as text.
 * \param responseTime How long the call took, as text.
 * \param responseData What the answer said, as text.
 * \param requestParams The request's parameters, `requestParamsCount` pairs in order; NULL:
 * absent.
 * \param requestParamsCount How many pairs `requestParams` holds.
 * \param requestBody The request's body; NULL: absent.
 * \return A new handle holding the given members (give it back with its kind's ..._release),
 * or NULL on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolAPIResponseProperties*
ZolSolutionsZolAPIResponseProperties_doCopyApiEndpoint_responseCode_responseTime_responseData_requestParams_requestBody(
    const ZolSolutionsZolAPIResponseProperties* record, const char* apiEndpoint,
    const char* responseCode, const char* responseTime, const char* responseData,
    const ZolSolutionsRequestParam* requestParams, size_t requestParamsCount,
    const char* requestBody);
/**
 * \param record An API response record.
 * \return The apiEndpoint (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolAPIResponseProperties_apiEndpoint(
    const ZolSolutionsZolAPIResponseProperties* record);
/**
 * \param record An API response record.
 * \return The responseCode (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolAPIResponseProperties_responseCode(
    const ZolSolutionsZolAPIResponseProperties* record);
/**
 * \param record An API response record.
 * \return The responseTime (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolAPIResponseProperties_responseTime(
    const ZolSolutionsZolAPIResponseProperties* record);
/**
 * \param record An API response record.
 * \return The responseData (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolAPIResponseProperties_responseData(
    const ZolSolutionsZolAPIResponseProperties* record);

/* ZolAppIdentifiedProperties */
/**
 * \param appName The host application's name.
 * \param appVersion The host application's version.
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolAppIdentifiedProperties*
ZolSolutionsZolAppIdentifiedProperties_initWithAppName_appVersion(const char* appName,
                                                                  const char* appVersion);
/**
 * \param appName The host application's name.
 * \param appVersion The host application's version.
 * \param requestParams The request's parameters, `requestParamsCount` pairs in order; NULL:
 * absent.
 * \param requestParamsCount How many pairs `requestParams` holds.
 * \param requestBody The request's body; NULL: absent.
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolAppIdentifiedProperties*
ZolSolutionsZolAppIdentifiedProperties_initWithAppName_appVersion_requestParams_requestBody(
    const char* appName, const char* appVersion, const ZolSolutionsRequestParam* requestParams,
    size_t requestParamsCount, const char* requestBody);
/**
 * \param record An app record.
 * \param appName The host application's name.
 * \param appVersion The host application's version.
 * \param requestParams The request's parameters, `requestParamsCount` pairs in order; NULL:
 * absent.
 * \param requestParamsCount How many pairs `requestParams` holds.
 * \param requestBody The request's body; NULL: absent.
 * \return A new handle holding the given members (give it back with its kind's ..._release),
 * or NULL on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolAppIdentifiedProperties*
ZolSolutionsZolAppIdentifiedProperties_doCopyAppName_appVersion_requestParams_requestBody(
    const ZolSolutionsZolAppIdentifiedProperties* record, const char* appName,
    const char* appVersion, const ZolSolutionsRequestParam* requestParams,
    size_t requestParamsCount, const char* requestBody);
/**
 * \param record An app record.
 * \return The appName (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolAppIdentifiedProperties_appName(
    const ZolSolutionsZolAppIdentifiedProperties* record);
/**
 * \param record An app record.
 * \return The appVersion (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolAppIdentifiedProperties_appVersion(
    const ZolSolutionsZolAppIdentifiedProperties* record);

/* ZolDefaultProperties: no members of its own, and no copy (it is compared by identity). */
/**
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolDefaultProperties* ZolSolutionsZolDefaultProperties_init(void);
/**
 * \param requestParams The request's parameters, `requestParamsCount` pairs in order; NULL:
 * absent.
 * \param requestParamsCount How many pairs `requestParams` holds.
 * \param requestBody The request's body; NULL: absent.
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolDefaultProperties*
ZolSolutionsZolDefaultProperties_initWithRequestParams_requestBody(
    const ZolSolutionsRequestParam* requestParams, size_t requestParamsCount,
    const char* requestBody);

/* ZolDeviceDataProperties */
/**
 * \param deviceData A description of the device.
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolDeviceDataProperties*
ZolSolutionsZolDeviceDataProperties_initWithDeviceData(const char* deviceData);
/**
 * \param deviceData A description of the device.
 * \param requestParams The request's parameters, `requestParamsCount` pairs in order; NULL:
 * absent.
 * \param requestParamsCount How many pairs `requestParams` holds.
 * \param requestBody The request's body; NULL: absent.
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolDeviceDataProperties*
ZolSolutionsZolDeviceDataProperties_initWithDeviceData_requestParams_requestBody(
    const char* deviceData, const ZolSolutionsRequestParam* requestParams,
    size_t requestParamsCount, const char* requestBody);
/**
 * \param record A device data record.
 * \param deviceData A description of the device.
 * \param requestParams The request's parameters, `requestParamsCount` pairs in order; NULL:
 * absent.
 * \param requestParamsCount How many pairs `requestParams` holds.
 * \param requestBody The request's body; NULL: absent.
 * \return A new handle holding the given members (give it back with its kind's ..._release),
 * or NULL on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolDeviceDataProperties*
ZolSolutionsZolDeviceDataProperties_doCopyDeviceData_requestParams_requestBody(
    const ZolSolutionsZolDeviceDataProperties* record, const char* deviceData,
    const ZolSolutionsRequestParam* requestParams, size_t requestParamsCount,
    const char* requestBody);
/**
 * \param record A device data record.
 * \return The deviceData (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolDeviceDataProperties_deviceData(
    const ZolSolutionsZolDeviceDataProperties* record);

/* ZolDeviceIdentifiedProperties */
/**
 * \param deviceId The device's identifier.
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolDeviceIdentifiedProperties*
ZolSolutionsZolDeviceIdentifiedProperties_initWithDeviceId(const char* deviceId);
/**
 * \param deviceId The device's identifier.
 * \param requestParams The request's parameters, `requestParamsCount` pairs in order; NULL:
 * absent.
 * \param requestParamsCount How many pairs `requestParams` holds.
 * \param requestBody The request's body; NULL: absent.
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolDeviceIdentifiedProperties*
ZolSolutionsZolDeviceIdentifiedProperties_initWithDeviceId_requestParams_requestBody(
    const char* deviceId, const ZolSolutionsRequestParam* requestParams, size_t requestParamsCount,
    const char* requestBody);
/**
 * \param record A device id record.
 * \param deviceId The device's identifier.
 * \param requestParams The request's parameters, `requestParamsCount` pairs in order; NULL:
 * absent.
 * \param requestParamsCount How many pairs `requestParams` holds.
 * \param requestBody The request's body; NULL: absent.
 * \return A new handle holding the given members (give it back with its kind's ..._release),
 * or NULL on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolDeviceIdentifiedProperties*
ZolSolutionsZolDeviceIdentifiedProperties_doCopyDeviceId_requestParams_requestBody(
    const ZolSolutionsZolDeviceIdentifiedProperties* record, const char* deviceId,
    const ZolSolutionsRequestParam* requestParams, size_t requestParamsCount,
    const char* requestBody);
/**
 * \param record A device id record.
 * \return The deviceId (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolDeviceIdentifiedProperties_deviceId(
    const ZolSolutionsZolDeviceIdentifiedProperties* record);

/* ZolErrorProperties */
/**
 * \param errorCode The error's code.
 * \param errorMessage The error's message.
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolErrorProperties*
ZolSolutionsZolErrorProperties_initWithErrorCode_errorMessage(const char* errorCode,
                                                              const char* errorMessage);
/**
 * \param errorCode The error's code.
 * \param errorMessage The error's message.
 * \param requestParams The request's parameters, `requestParamsCount` pairs in order; NULL:
 * absent.
 * \param requestParamsCount How many pairs `requestParams` holds.
 * \param requestBody The request's body; NULL: absent.
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolErrorProperties*
ZolSolutionsZolErrorProperties_initWithErrorCode_errorMessage_requestParams_requestBody(
    const char* errorCode, const char* errorMessage, const ZolSolutionsRequestParam* requestParams,
    size_t requestParamsCount, const char* requestBody);
/**
 * \param record An error record.
 * \param errorCode The error's code.
 * \param errorMessage The error's message.
 * \param requestParams The request's parameters, `requestParamsCount` pairs in order; NULL:
 * absent.
 * \param requestParamsCount How many pairs `requestParams` holds.
 * \param requestBody The request's body; NULL: absent.
 * \return A new handle holding the given members (give it back with its kind's ..._release),
 * or NULL on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolErrorProperties*
ZolSolutionsZolErrorProperties_doCopyErrorCode_errorMessage_requestParams_requestBody(
    const ZolSolutionsZolErrorProperties* record, const char* errorCode, const char* errorMessage,
    const ZolSolutionsRequestParam* requestParams, size_t requestParamsCount,
    const char* requestBody);
/**
 * \param record An error record.
 * \return The errorCode (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolErrorProperties_errorCode(
    const ZolSolutionsZolErrorProperties* record);
/**
 * \param record An error record.
 * \return The errorMessage (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolErrorProperties_errorMessage(
    const ZolSolutionsZolErrorProperties* record);

/* ZolMemoryInfoProperties: the figures are texts the host formats. */
/**
 * \param memoryUsedInMB The memory in use, in megabytes, as text.
 * \param freeMemoryInMB The free memory, in megabytes, as text.
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolMemoryInfoProperties*
ZolSolutionsZolMemoryInfoProperties_initWithMemoryUsedInMB_freeMemoryInMB(
    const char* memoryUsedInMB, const char* freeMemoryInMB);
/**
 * \param memoryUsedInMB The memory in use, in megabytes, as text.
 * \param freeMemoryInMB The free memory, in megabytes, as text.
 * \param requestParams The request's parameters, `requestParamsCount` pairs in order; NULL:
 * absent.
 * \param requestParamsCount How many pairs `requestParams` holds.
 * \param requestBody The request's body; NULL: absent.
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolMemoryInfoProperties*
ZolSolutionsZolMemoryInfoProperties_initWithMemoryUsedInMB_freeMemoryInMB_requestParams_requestBody(
    const char* memoryUsedInMB, const char* freeMemoryInMB,
    const ZolSolutionsRequestParam* requestParams, size_t requestParamsCount,
    const char* requestBody);
/**
 * \param record A memory record.
 * \param memoryUsedInMB The memory in use, in megabytes, as text.
 * \param freeMemoryInMB The free memory, in megabytes, as text.
 * \param requestParams The request's parameters, `requestParamsCount` pairs in order; NULL:
 * absent.
 * \param requestParamsCount How many pairs `requestParams` holds.
 * \param requestBody The request's body; NULL: absent.
 * \return A new handle holding the given members (give it back with its kind's ..._release),
 * or NULL on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolMemoryInfoProperties*
ZolSolutionsZolMemoryInfoProperties_doCopyMemoryUsedInMB_freeMemoryInMB_requestParams_requestBody(
    const ZolSolutionsZolMemoryInfoProperties* record, const char* memoryUsedInMB,
    const char* freeMemoryInMB, const ZolSolutionsRequestParam* requestParams,
    size_t requestParamsCount, const char* requestBody);
/**
 * \param record A memory record.
 * \return The memoryUsedInMB (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolMemoryInfoProperties_memoryUsedInMB(
    const ZolSolutionsZolMemoryInfoProperties* record);
/**
 * \param record A memory record.
 * \return The freeMemoryInMB (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolMemoryInfoProperties_freeMemoryInMB(
    const ZolSolutionsZolMemoryInfoProperties* record);

/* ZolPermissionProperties */
/**
 * \param permissions The permissions asked for, `permissionsCount` texts in order; NULL for none.
 * \param permissionsCount How many texts `permissions` holds.
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolPermissionProperties*
ZolSolutionsZolPermissionProperties_initWithPermissions(const char* const* permissions,
                                                        size_t permissionsCount);
/**
 * \param permissions The permissions asked for, `permissionsCount` texts in order; NULL for none.
 * \param permissionsCount How many texts `permissions` holds.
 * \param requestParams The request's parameters, `requestParamsCount` pairs in order; NULL:
 * absent.
 * \param requestParamsCount How many pairs `requestParams` holds.
 * \param requestBody The request's body; NULL: absent.
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolPermissionProperties*
ZolSolutionsZolPermissionProperties_initWithPermissions_requestParams_requestBody(
    const char* const* permissions, size_t permissionsCount,
    const ZolSolutionsRequestParam* requestParams, size_t requestParamsCount,
    const char* requestBody);
/**
 * \param record A permission record.
 * \param permissions The permissions asked for, `permissionsCount` texts in order; NULL for none.
 * \param permissionsCount How many texts `permissions` holds.
 * \param requestParams The request's parameters, `requestParamsCount` pairs in order; NULL:
 * absent.
 * \param requestParamsCount How many pairs `requestParams` holds.
 * \param requestBody The request's body; NULL: absent.
 * \return A new handle holding the given members (give it back with its kind's ..._release),
 * or NULL on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolPermissionProperties*
ZolSolutionsZolPermissionProperties_doCopyPermissions_requestParams_requestBody(
    const ZolSolutionsZolPermissionProperties* record, const char* const* permissions,
    size_t permissionsCount, const ZolSolutionsRequestParam* requestParams,
    size_t requestParamsCount, const char* requestBody);
/**
 * A JSON array text of the permissions, in order.
 * \param record A permission record.
 * \return The permissions (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolPermissionProperties_permissions(
    const ZolSolutionsZolPermissionProperties* record);

/* ZolSDKConfigurationProperties */
/**
 * \param configuration The kit's configuration, as text.
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolSDKConfigurationProperties*
ZolSolutionsZolSDKConfigurationProperties_initWithConfiguration(const char* configuration);
/**
 * \param configuration The kit's configuration, as text.
 * \param requestParams The request's parameters, `requestParamsCount` pairs in order; NULL:
 * absent.
 * \param requestParamsCount How many pairs `requestParams` holds.
 * \param requestBody The request's body; NULL: absent.
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolSDKConfigurationProperties*
ZolSolutionsZolSDKConfigurationProperties_initWithConfiguration_requestParams_requestBody(
    const char* configuration, const ZolSolutionsRequestParam* requestParams,
    size_t requestParamsCount, const char* requestBody);
/**
 * \param record A configuration record.
 * \param configuration The kit's configuration, as text.
 * \param requestParams The request's parameters, `requestParamsCount` pairs in order; NULL:
 * absent.
 * \param requestParamsCount How many pairs `requestParams` holds.
 * \param requestBody The request's body; NULL: absent.
 * \return A new handle holding the given members (give it back with its kind's ..._release),
 * or NULL on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolSDKConfigurationProperties*
ZolSolutionsZolSDKConfigurationProperties_doCopyConfiguration_requestParams_requestBody(
    const ZolSolutionsZolSDKConfigurationProperties* record, const char* configuration,
    const ZolSolutionsRequestParam* requestParams, size_t requestParamsCount,
    const char* requestBody);
/**
 * \param record A configuration record.
 * \return The configuration (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolSDKConfigurationProperties_configuration(
    const ZolSolutionsZolSDKConfigurationProperties* record);

/* ZolSDKResultProperties */
/**
 * \param result The capture run's outcome.
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolSDKResultProperties*
ZolSolutionsZolSDKResultProperties_initWithResult(const char* result);
/**
 * \param result The capture run's outcome.
 * \param requestParams The request's parameters, `requestParamsCount` pairs in order; NULL:
 * absent.
 * \param requestParamsCount How many pairs `requestParams` holds.
 * \param requestBody The request's body; NULL: absent.
 * \return A new record (give it back with ZolSolutionsZolPropertiesBase_release), or NULL
 * on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolSDKResultProperties*
ZolSolutionsZolSDKResultProperties_initWithResult_requestParams_requestBody(
    const char* result, const ZolSolutionsRequestParam* requestParams, size_t requestParamsCount,
    const char* requestBody);
/**
 * \param record A result record.
 * \param result The capture run's outcome.
 * \param requestParams The request's parameters, `requestParamsCount` pairs in order; NULL:
 * absent.
 * \param requestParamsCount How many pairs `requestParams` holds.
 * \param requestBody The request's body; NULL: absent.
 * \return A new handle holding the given members (give it back with its kind's ..._release),
 * or NULL on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolSDKResultProperties*
ZolSolutionsZolSDKResultProperties_doCopyResult_requestParams_requestBody(
    const ZolSolutionsZolSDKResultProperties* record, const char* result,
    const ZolSolutionsRequestParam* requestParams, size_t requestParamsCount,
    const char* requestBody);
/**
 * \param record A result record.
 * \return The result (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolSDKResultProperties_result(
    const ZolSolutionsZolSDKResultProperties* record);

/* ---------------------------------------------------------------------------------------------
 * toJsonObject: a JSON object text in, the same object without its member "type" out, as compact
 * text, members in their order (a member given twice keeps its first place and its last value).
 * Values are taken as they are written, at any depth: numbers keep their digits (1.10 stays 1.10,
 * 12345678901234567890123 stays as it is), members of nested objects stay as given. Strings are
 * written again with the library's escaping (quotation mark, backslash and control characters
 * escaped, other text as UTF-8; an escaped surrogate without its partner becomes U+FFFD). Fails
 * for malformed JSON (including text that is not UTF-8) and for JSON that is not an object.
 */
/**
 * \param json A JSON object's text.
 * \return The object without its member "type", as compact text (free it with
 * ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolMapExtensionsKt_toJsonObject(const char* json);

/* ---------------------------------------------------------------------------------------------
 * ZolHttpResponse: a status code and an optional body text.
 */

/** The result of one HTTP request. */
typedef struct ZolSolutionsZolHttpResponse ZolSolutionsZolHttpResponse;

/**
 * \param statusCode The HTTP status code.
 * \param body The body; NULL: absent, which differs from "".
 * \return A new handle (give it back with ZolSolutionsZolHttpResponse_release), or NULL on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolHttpResponse* ZolSolutionsZolHttpResponse_initWithStatusCode_body(
    int32_t statusCode, const char* body);
/**
 * \param response A response.
 * \param statusCode The HTTP status code.
 * \param body The body; NULL: absent, which differs from "".
 * \return A new handle holding the given members (give it back with its kind's ..._release),
 * or NULL on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolHttpResponse* ZolSolutionsZolHttpResponse_doCopyStatusCode_body(
    const ZolSolutionsZolHttpResponse* response, int32_t statusCode, const char* body);
/**
 * \param response The handle to release; NULL does nothing.
 */
ZOLSOLUTIONS_C_API void ZolSolutionsZolHttpResponse_release(ZolSolutionsZolHttpResponse* response);
/**
 * \param response A response.
 * \return The HTTP status code.
 */
ZOLSOLUTIONS_C_API int32_t
ZolSolutionsZolHttpResponse_statusCode(const ZolSolutionsZolHttpResponse* response);
/**
 * \param response A response.
 * \return The body (free it with ZolSolutions_free); NULL (and no message) when absent.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolHttpResponse_body(
    const ZolSolutionsZolHttpResponse* response);
/**
 * \param response A response.
 * \param other The one to compare it with.
 * \return True for equal status codes and equal bodies.
 */
ZOLSOLUTIONS_C_API bool ZolSolutionsZolHttpResponse_isEqual(
    const ZolSolutionsZolHttpResponse* response, const ZolSolutionsZolHttpResponse* other);
/**
 * \param response A response.
 * \return statusCode * 31 + the UTF-16 hash of the body (0 when absent), wrapping at 32 bits.
 */
ZOLSOLUTIONS_C_API int32_t
ZolSolutionsZolHttpResponse_hash(const ZolSolutionsZolHttpResponse* response);
/**
 * \param response A response.
 * \return The printed form, "ZolHttpResponse(statusCode=200, body=OK)", an absent body as null
 * (free it with ZolSolutions_free); NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolHttpResponse_description(
    const ZolSolutionsZolHttpResponse* response);

/* ---------------------------------------------------------------------------------------------
 * Feature-toggle documents: ZolFeatureToggleResponse(fields) > ZolFeatureToggleFields(enabled) >
 * ZolBooleanValue(booleanValue). The answer of a document is fields.enabled.booleanValue.
 * Functions that take a nested record copy it; accessors return a new handle.
 */

/** The typed value of a toggle document's "enabled" field. */
typedef struct ZolSolutionsZolBooleanValue ZolSolutionsZolBooleanValue;
/** The "fields" object of a toggle document. */
typedef struct ZolSolutionsZolFeatureToggleFields ZolSolutionsZolFeatureToggleFields;
/** A feature-toggle document. */
typedef struct ZolSolutionsZolFeatureToggleResponse ZolSolutionsZolFeatureToggleResponse;

/**
 * \param booleanValue Whether the switch is on.
 * \return A new handle (give it back with ZolSolutionsZolBooleanValue_release), or NULL on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolBooleanValue* ZolSolutionsZolBooleanValue_initWithBooleanValue(
    bool booleanValue);
/**
 * \param value A boolean value.
 * \param booleanValue Whether the switch is on.
 * \return A new handle holding the given members (give it back with its kind's ..._release),
 * or NULL on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolBooleanValue* ZolSolutionsZolBooleanValue_doCopyBooleanValue(
    const ZolSolutionsZolBooleanValue* value, bool booleanValue);
/**
 * \param value The handle to release; NULL does nothing.
 */
ZOLSOLUTIONS_C_API void ZolSolutionsZolBooleanValue_release(ZolSolutionsZolBooleanValue* value);
/**
 * \param value A boolean value.
 * \return Whether the switch is on.
 */
ZOLSOLUTIONS_C_API bool ZolSolutionsZolBooleanValue_booleanValue(
    const ZolSolutionsZolBooleanValue* value);
/**
 * \param value A boolean value.
 * \param other The one to compare it with.
 * \return True for equal flags.
 */
ZOLSOLUTIONS_C_API bool ZolSolutionsZolBooleanValue_isEqual(
    const ZolSolutionsZolBooleanValue* value, const ZolSolutionsZolBooleanValue* other);
/**
 * \param value A boolean value.
 * \return 1231 for true, 1237 for false.
 */
ZOLSOLUTIONS_C_API int32_t
ZolSolutionsZolBooleanValue_hash(const ZolSolutionsZolBooleanValue* value);
/**
 * \param value A boolean value.
 * \return The printed form (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolBooleanValue_description(
    const ZolSolutionsZolBooleanValue* value);

/**
 * \param enabled The switch's value; copied.
 * \return A new handle (give it back with ZolSolutionsZolFeatureToggleFields_release), or NULL on
 * failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolFeatureToggleFields*
ZolSolutionsZolFeatureToggleFields_initWithEnabled(const ZolSolutionsZolBooleanValue* enabled);
/**
 * \param fields A fields object.
 * \param enabled The switch's value; copied.
 * \return A new handle holding the given members (give it back with its kind's ..._release),
 * or NULL on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolFeatureToggleFields*
ZolSolutionsZolFeatureToggleFields_doCopyEnabled(const ZolSolutionsZolFeatureToggleFields* fields,
                                                 const ZolSolutionsZolBooleanValue* enabled);
/**
 * \param fields The handle to release; NULL does nothing.
 */
ZOLSOLUTIONS_C_API void ZolSolutionsZolFeatureToggleFields_release(
    ZolSolutionsZolFeatureToggleFields* fields);
/**
 * \param fields A fields object.
 * \return The switch's value, a new handle (give it back with
 * ZolSolutionsZolBooleanValue_release), or NULL on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolBooleanValue* ZolSolutionsZolFeatureToggleFields_enabled(
    const ZolSolutionsZolFeatureToggleFields* fields);
/**
 * \param fields A fields object.
 * \param other The one to compare it with.
 * \return True for equal "enabled" values.
 */
ZOLSOLUTIONS_C_API bool ZolSolutionsZolFeatureToggleFields_isEqual(
    const ZolSolutionsZolFeatureToggleFields* fields,
    const ZolSolutionsZolFeatureToggleFields* other);
/**
 * \param fields A fields object.
 * \return The hash of its "enabled" value.
 */
ZOLSOLUTIONS_C_API int32_t
ZolSolutionsZolFeatureToggleFields_hash(const ZolSolutionsZolFeatureToggleFields* fields);
/**
 * \param fields A fields object.
 * \return The printed form (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolFeatureToggleFields_description(
    const ZolSolutionsZolFeatureToggleFields* fields);

/**
 * \param fields The document's "fields" object; copied.
 * \return A new handle (give it back with ZolSolutionsZolFeatureToggleResponse_release), or NULL on
 * failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolFeatureToggleResponse*
ZolSolutionsZolFeatureToggleResponse_initWithFields(
    const ZolSolutionsZolFeatureToggleFields* fields);
/**
 * \param response A toggle document.
 * \param fields The document's "fields" object; copied.
 * \return A new handle holding the given members (give it back with its kind's ..._release),
 * or NULL on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolFeatureToggleResponse*
ZolSolutionsZolFeatureToggleResponse_doCopyFields(
    const ZolSolutionsZolFeatureToggleResponse* response,
    const ZolSolutionsZolFeatureToggleFields* fields);
/**
 * Reads a toggle document strictly: one JSON document, "fields", "enabled" and "booleanValue"
 * required, other members ignored whatever they hold (any depth, size or number). Never answers
 * a default.
 * \param json The document's text.
 * \return A new handle (give it back with ZolSolutionsZolFeatureToggleResponse_release); NULL
 * for anything else, with a message that names a missing member and the record that lacks it.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolFeatureToggleResponse*
ZolSolutionsZolFeatureToggleResponse_fromJsonJson(const char* json);
/**
 * \param response The handle to release; NULL does nothing.
 */
ZOLSOLUTIONS_C_API void ZolSolutionsZolFeatureToggleResponse_release(
    ZolSolutionsZolFeatureToggleResponse* response);
/**
 * \param response A toggle document.
 * \return Its "fields" object, a new handle (give it back with
 * ZolSolutionsZolFeatureToggleFields_release), or NULL on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolFeatureToggleFields* ZolSolutionsZolFeatureToggleResponse_fields(
    const ZolSolutionsZolFeatureToggleResponse* response);
/**
 * \param response A toggle document.
 * \param other The one to compare it with.
 * \return True for equal "fields" objects.
 */
ZOLSOLUTIONS_C_API bool ZolSolutionsZolFeatureToggleResponse_isEqual(
    const ZolSolutionsZolFeatureToggleResponse* response,
    const ZolSolutionsZolFeatureToggleResponse* other);
/**
 * \param response A toggle document.
 * \return The hash of its "fields" object.
 */
ZOLSOLUTIONS_C_API int32_t
ZolSolutionsZolFeatureToggleResponse_hash(const ZolSolutionsZolFeatureToggleResponse* response);
/**
 * \param response A toggle document.
 * \return The printed form (free it with ZolSolutions_free), or NULL on failure.
 */
ZOLSOLUTIONS_C_API char* ZolSolutionsZolFeatureToggleResponse_description(
    const ZolSolutionsZolFeatureToggleResponse* response);

/* ---------------------------------------------------------------------------------------------
 * ZolTracker: one capture run.
 *
 * The send operations are asynchronous. A call starts the operation on the calling thread and
 * returns once it has finished or begun to wait (for the tracker's lock or an HTTP answer), or
 * has found its remote switch on, when rendering and sending go on on the library's URL-session
 * thread; it never blocks for I/O. The operations of one tracker run one after another, in the
 * order of the calls; those of different trackers are independent.
 *
 * Callbacks and their threads: `completionHandler` is called exactly once per accepted call,
 * last, with NULL when the operation ran its course (whatever was or was not delivered: failures
 * to send go to the failure reporter) or with an error text. When nothing had to wait it runs
 * before the call returns, on the calling thread. Otherwise it runs on the library's URL-session
 * thread (after an HTTP answer) or on the thread that ended the previous operation of the same
 * tracker. A callback on the session thread holds up every request of the process while it
 * runs: return quickly, do not block, and never wait there for another operation of the same
 * tracker (it cannot start before the callback returns). A host runtime that can only run code
 * on its own threads (a Dart isolate, a JavaScript engine) must hand the call over to them, as
 * dart:ffi's NativeCallable.listener does. `context` is passed to every callback of the call
 * untouched. A NULL callback is not called.
 *
 * A call that returns false was refused (a NULL tracker or required argument, an enumerator
 * value outside ZolEvent): nothing started and no callback will come.
 *
 * Releasing a tracker while its operations are queued or in flight is safe: they run to their
 * end and call their callbacks. Callbacks still due when the process exits may not be called.
 */

/** One capture run's tracker. */
typedef struct ZolSolutionsZolTracker ZolSolutionsZolTracker;

/** Called once per accepted send call with its `context`; `error` is NULL on success, otherwise a
 * text lent for the duration of the call. */
typedef void (*ZolSolutionsCompletionHandler)(void* context, const char* error);
/** Told, with the call's `context`, whether a crash report went out: `sent` is true when the crash
 * report's request was answered, whatever its status. */
typedef void (*ZolSolutionsOnFinished)(void* context, bool sent);

/**
 * Records the run's identity (and makes it the identity every property record reports,
 * process-wide). Sends nothing. Empty texts are accepted; the texts are copied.
 * \param sessionId The capture run's identifier.
 * \param platform The host's platform.
 * \param clientId The client's identifier, sent in every event's properties.
 * \param personId The person's identifier, sent in every event's properties.
 * \return A new handle (give it back with ZolSolutionsZolTracker_release), or NULL on failure.
 */
ZOLSOLUTIONS_C_API ZolSolutionsZolTracker*
ZolSolutionsZolTracker_initWithSessionId_platform_clientId_personId(
    const char* sessionId, ZolSolutionsZolPlatform platform, const char* clientId,
    const char* personId);
/**
 * \param tracker The handle to release; NULL does nothing.
 */
ZOLSOLUTIONS_C_API void ZolSolutionsZolTracker_release(ZolSolutionsZolTracker* tracker);

/**
 * Reports one analytics event when the remote analytics switch is on, preceded by an identify
 * call for startSdk and firstOpen. The record is shared with the operation: the caller may
 * release its handle as soon as the call returns.
 * \param tracker A tracker.
 * \param event What happened.
 * \param properties The event's record.
 * \param completionHandler Called exactly once, last, for an accepted call; may be NULL.
 * \param context Passed to the callback untouched.
 * \return False when the call was refused: nothing started and no callback will come.
 */
ZOLSOLUTIONS_C_API bool ZolSolutionsZolTracker_sendEventEvent_properties_completionHandler(
    ZolSolutionsZolTracker* tracker, ZolSolutionsZolEvent event,
    const ZolSolutionsZolPropertiesBase* properties,
    ZolSolutionsCompletionHandler completionHandler, void* context);

/**
 * Reports one crash when the remote crash switch is on. `onFinished` runs before
 * `completionHandler`, on the same thread, while the tracker's lock is held: true when the
 * report's request was answered (whatever the status), false when the switch is off or sending
 * failed. When the switch's document cannot be read, `onFinished` is not called and
 * `completionHandler` gets the failure's text.
 * \param tracker A tracker.
 * \param stackTrace The crash's stack trace, as text.
 * \param onFinished Told whether the report was sent; may be NULL.
 * \param completionHandler Called exactly once, last, for an accepted call; may be NULL.
 * \param context Passed to both callbacks untouched.
 * \return False when the call was refused: nothing started and no callback will come.
 */
ZOLSOLUTIONS_C_API bool
ZolSolutionsZolTracker_sendCrashlyticsStackTrace_onFinished_completionHandler(
    ZolSolutionsZolTracker* tracker, const char* stackTrace, ZolSolutionsOnFinished onFinished,
    ZolSolutionsCompletionHandler completionHandler, void* context);

#ifdef __cplusplus
}
#endif

#endif /* ZOLSOLUTIONS_ZOLSOLUTIONS_H */
