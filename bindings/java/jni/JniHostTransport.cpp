// The Java host transport (ZolHostTransport): the library's session thread hands each request to
// it as a ZolHostRequest; the Java side answers through the natives below, exactly once.
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "JniHostTransport.hpp"
#include "JniJava.hpp"
#include "JniVm.hpp"
#include "zolsolutions/zolsolutions.h"

using zolsolutions::jni::byteArraysToStrings;
using zolsolutions::jni::bytesToString;
using zolsolutions::jni::currentEnv;
using zolsolutions::jni::GlobalRef;
using zolsolutions::jni::javaIds;
using zolsolutions::jni::LocalFrame;
using zolsolutions::jni::reportPendingException;
using zolsolutions::jni::stringToBytes;

namespace {

// As for the failure reporter: `installing` serialises setters across the library's replacement,
// `current` is held only to copy the transport, which a call under way keeps alive.
std::mutex installing;
// Held only while `installed` is copied or swapped, never across a call into Java or the library,
// so a send under way never waits on a setter.
std::mutex current;
auto* installed = new std::shared_ptr<GlobalRef>();  // never destroyed, as the session thread

// Returns a copy, not a reference, so the GlobalRef outlives a concurrent swap for as long as the
// caller holds it.
std::shared_ptr<GlobalRef> currentTransport() {
    std::lock_guard lock(current);
    return *installed;
}

/// The request as Java arguments, in this thread's current local frame; false (nothing pending)
/// when the VM is out of memory.
struct JavaRequest {
    // All four start null; body stays null when the request has no body, so Java receives a
    // missing body rather than an empty one.
    jbyteArray method = nullptr;
    jbyteArray url = nullptr;
    jobjectArray headers = nullptr;
    jbyteArray body = nullptr;

    bool build(JNIEnv* env, const ZolSolutionsHostRequest* request) {
        method = stringToBytes(env, ZolSolutionsHostRequest_method(request));
        url = stringToBytes(env, ZolSolutionsHostRequest_url(request));
        const std::size_t count = ZolSolutionsHostRequest_headerCount(request);
        // Headers are flattened into one byte[][] of 2 * count entries, name at 2i and value at 2i
        // + 1; three headers give six entries.
        headers =
            env->NewObjectArray(static_cast<jsize>(2 * count), javaIds().byteArrayClass, nullptr);
        // Any failed allocation so far is caught here together; whatever was made is reclaimed
        // when the caller's frame pops.
        if (method == nullptr || url == nullptr || headers == nullptr) {
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            for (int part = 0; part < 2; ++part) {
                const char* text = part == 0 ? ZolSolutionsHostRequest_headerName(request, i)
                                             : ZolSolutionsHostRequest_headerValue(request, i);
                jbyteArray bytes = stringToBytes(env, text);
                if (bytes == nullptr) {
                    return false;
                }
                env->SetObjectArrayElement(headers, static_cast<jsize>(2 * i + part), bytes);
                // Dropped at once because the array now holds it; otherwise each header would use
                // two of the frame's 16 local slots and a long header list would overrun them.
                env->DeleteLocalRef(bytes);
            }
        }
        std::size_t length = 0;
        // A null pointer means no body; a non-null pointer with length 0 still yields an empty
        // byte[].
        const std::uint8_t* bytes = ZolSolutionsHostRequest_body(request, &length);
        if (bytes != nullptr) {
            body =
                stringToBytes(env, std::string_view(reinterpret_cast<const char*>(bytes), length));
            if (body == nullptr) {
                return false;
            }
        }
        return true;
    }
};

void sendToJava(void*, ZolSolutionsHostRequest* request) {
    const std::shared_ptr<GlobalRef> transport = currentTransport();
    // currentEnv is asked only when a transport is installed; without either, the request is
    // failed here so it is still answered.
    JNIEnv* env = transport ? currentEnv() : nullptr;
    if (env == nullptr) {
        ZolSolutionsHostRequest_fail(request, "the Java host transport is no longer installed");
        return;
    }
    // Sixteen local slots cover the four arguments and each header's short-lived byte[]; pushed()
    // is false when the VM could not reserve them.
    LocalFrame frame(env, 16);
    JavaRequest arguments;
    if (!frame.pushed() || !arguments.build(env, request)) {
        // Clears the OutOfMemoryError left pending by stringToBytes or NewObjectArray before
        // returning to the library's thread.
        env->ExceptionClear();
        ZolSolutionsHostRequest_fail(request, "the Java VM had no memory for the request");
        return;
    }
    // From here the Java ZolHostRequest owns the handle: it answers it, also when send throws.
    env->CallStaticVoidMethod(javaIds().nativeClass, javaIds().sendRequest, transport->get(),
                              reinterpret_cast<jlong>(request),
                              static_cast<jlong>(ZolSolutionsHostRequest_id(request)),
                              arguments.method, arguments.url, arguments.headers, arguments.body,
                              static_cast<jlong>(ZolSolutionsHostRequest_timeLeft(request)));
    // A throw from send is cleared and reported here, so it never stays pending on the library's
    // session thread.
    reportPendingException(env, "host transport send");
}

// Without an installed transport or a usable JNIEnv there is nothing to cancel, so the call is
// dropped.
void cancelInJava(void*, uint64_t requestId) {
    const std::shared_ptr<GlobalRef> transport = currentTransport();
    JNIEnv* env = transport ? currentEnv() : nullptr;
    if (env == nullptr) {
        return;
    }
    LocalFrame frame(env, 4);
    env->CallStaticVoidMethod(javaIds().nativeClass, javaIds().cancelRequest, transport->get(),
                              static_cast<jlong>(requestId));
    reportPendingException(env, "host transport cancel");
}

auto* handle(jlong request) {
    return reinterpret_cast<ZolSolutionsHostRequest*>(request);
}

}  // namespace

namespace zolsolutions::jni {

void uninstallHostTransport() {
    std::lock_guard serialised(installing);
    ZolSolutions_setHostTransport(nullptr, nullptr, nullptr);
}

}  // namespace zolsolutions::jni

extern "C" {

JNIEXPORT void JNICALL Java_com_zolsolutions_ZolNative_setHostTransport(JNIEnv* env, jclass,
                                                                        jobject transport) {
    std::lock_guard serialised(installing);
    auto replacement = transport ? std::make_shared<GlobalRef>(env, transport) : nullptr;
    std::shared_ptr<GlobalRef> replaced;
    {
        std::lock_guard lock(current);
        // The previous reference is released when `replaced` leaves scope at the end of this
        // function, or later by the last send or cancel still holding a copy.
        replaced = std::exchange(*installed, replacement);
    }
    // Called after `current` is released, so a send copying the transport does not wait on the
    // library's replacement.
    if (replacement) {
        ZolSolutions_setHostTransport(sendToJava, cancelInJava, nullptr);
    } else {
        ZolSolutions_setHostTransport(nullptr, nullptr, nullptr);
    }
}

JNIEXPORT jboolean JNICALL Java_com_zolsolutions_ZolNative_requestComplete(
    JNIEnv* env, jclass, jlong request, jint status, jobjectArray headers, jbyteArray body) {
    // Response headers arrive as flat name/value byte arrays; a null array adds none and an
    // unpaired last element is skipped, so five entries add two headers.
    const auto texts = byteArraysToStrings(env, headers);
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2) {
        ZolSolutionsHostRequest_addResponseHeader(handle(request), texts[i].c_str(),
                                                  texts[i + 1].c_str());
    }
    // A null body completes the request with zero bytes.
    const auto bytes = bytesToString(env, body).value_or(std::string());
    return static_cast<jboolean>(ZolSolutionsHostRequest_complete(
        handle(request), status, reinterpret_cast<const std::uint8_t*>(bytes.data()),
        bytes.size()));
}

JNIEXPORT jboolean JNICALL Java_com_zolsolutions_ZolNative_requestFail(JNIEnv* env, jclass,
                                                                       jlong request,
                                                                       jbyteArray description) {
    // A null description is passed to the library as a null text.
    const auto text = bytesToString(env, description);
    return static_cast<jboolean>(
        ZolSolutionsHostRequest_fail(handle(request), text ? text->c_str() : nullptr));
}

JNIEXPORT void JNICALL Java_com_zolsolutions_ZolNative_requestRelease(JNIEnv*, jclass,
                                                                      jlong request) {
    ZolSolutionsHostRequest_release(handle(request));
}

}  // extern "C"
