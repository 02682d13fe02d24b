// ZolTracker's natives. Each accepted send holds one global reference to its Java call object
// (the completion and, for a crash report, onFinished), released when the completion has run:
// the library calls it exactly once, last.
#include <memory>

#include "JniJava.hpp"
#include "JniVm.hpp"
#include "zolsolutions/zolsolutions.h"

using zolsolutions::jni::bytesToString;
using zolsolutions::jni::currentEnv;
using zolsolutions::jni::GlobalRef;
using zolsolutions::jni::javaIds;
using zolsolutions::jni::LocalFrame;
using zolsolutions::jni::reportPendingException;
using zolsolutions::jni::stringToBytes;

namespace {

// Heap-allocated per send and passed to the library as its context pointer; since it owns the
// GlobalRef, deleting it releases the Java call object.
struct PendingCall {
    GlobalRef call;
};

void completed(void* context, const char* error) {
    // Taking ownership first means the record is deleted on every return below, even when no
    // JNIEnv is available.
    const std::unique_ptr<PendingCall> pending(static_cast<PendingCall*>(context));
    JNIEnv* env = currentEnv();
    if (env == nullptr) {
        return;
    }
    LocalFrame frame(env, 4);
    // A null error means success and reaches Java as a null byte[].
    jbyteArray text = error == nullptr ? nullptr : stringToBytes(env, error);
    // If the error text cannot be made, the pending OutOfMemoryError is reported and the Java
    // completion is skipped.
    if (error != nullptr && text == nullptr) {
        reportPendingException(env, "completionHandler");
        return;
    }
    env->CallVoidMethod(pending->call.get(), javaIds().callComplete, text);
    reportPendingException(env, "completionHandler");
}

void finished(void* context, bool sent) {
    // Only borrows the context: completed runs last and deletes it.
    auto* pending = static_cast<PendingCall*>(context);
    if (JNIEnv* env = currentEnv()) {
        LocalFrame frame(env, 4);
        env->CallVoidMethod(pending->call.get(), javaIds().callFinished,
                            static_cast<jboolean>(sent));
        reportPendingException(env, "onFinished");
    }
}

auto* tracker(jlong handle) {
    return reinterpret_cast<ZolSolutionsZolTracker*>(handle);
}

}  // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_com_zolsolutions_ZolNative_trackerCreate(JNIEnv* env, jclass,
                                                                      jbyteArray sessionId,
                                                                      jint platform,
                                                                      jbyteArray clientId,
                                                                      jbyteArray personId) {
    // A null identifier becomes an empty string before reaching the library.
    const auto session = bytesToString(env, sessionId).value_or("");
    const auto client = bytesToString(env, clientId).value_or("");
    const auto person = bytesToString(env, personId).value_or("");
    return reinterpret_cast<jlong>(
        ZolSolutionsZolTracker_initWithSessionId_platform_clientId_personId(
            session.c_str(), platform, client.c_str(), person.c_str()));
}

JNIEXPORT void JNICALL Java_com_zolsolutions_ZolNative_trackerRelease(JNIEnv*, jclass,
                                                                      jlong handle) {
    ZolSolutionsZolTracker_release(tracker(handle));
}

JNIEXPORT jboolean JNICALL Java_com_zolsolutions_ZolNative_trackerSendEvent(
    JNIEnv* env, jclass, jlong handle, jint event, jlong record, jobject call) {
    // A global reference keeps the call object alive after this native returns, until completed
    // runs.
    auto pending = std::make_unique<PendingCall>(PendingCall{GlobalRef(env, call)});
    if (!pending->call) {
        return JNI_FALSE;  // the VM is out of references; its exception is pending
    }
    // The record handle is cast back and passed to the library along with completed and the
    // pending call as context.
    const bool accepted = ZolSolutionsZolTracker_sendEventEvent_properties_completionHandler(
        tracker(handle), event, reinterpret_cast<const ZolSolutionsZolPropertiesBase*>(record),
        completed, pending.get());
    // When the send is refused, pending is destroyed on return, which releases the global
    // reference at once.
    if (accepted) {
        pending.release();  // completed() owns it now
    }
    return static_cast<jboolean>(accepted);
}

JNIEXPORT jboolean JNICALL Java_com_zolsolutions_ZolNative_trackerSendCrashlytics(
    JNIEnv* env, jclass, jlong handle, jbyteArray stackTrace, jobject call) {
    // A null stack trace is sent as an empty one.
    const auto trace = bytesToString(env, stackTrace).value_or("");
    auto pending = std::make_unique<PendingCall>(PendingCall{GlobalRef(env, call)});
    // The same PendingCall serves as context for both finished and completed.
    const bool accepted =
        ZolSolutionsZolTracker_sendCrashlyticsStackTrace_onFinished_completionHandler(
            tracker(handle), trace.c_str(), finished, completed, pending.get());
    if (accepted) {
        pending.release();
    }
    return static_cast<jboolean>(accepted);
}

}  // extern "C"
