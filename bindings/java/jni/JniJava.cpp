/*
 * Keeps the class and method IDs the glue calls in Java in one process-wide table and converts
 * texts between std::string and byte[] both ways. lookUpJavaIds fills the table, and the other
 * functions here read it, so it must have succeeded first. reportPendingException ties the parts
 * together: it clears a Java exception, asks ZolNative.describe for its text as bytes, converts
 * them back and hands the line to emitReport.
 */
#include "JniJava.hpp"

#include <cstdio>

#include "JniFailureReporter.hpp"
#include "JniVm.hpp"

namespace zolsolutions::jni {

namespace {

// Filled by lookUpJavaIds and only read afterwards, without a lock.
JavaIds ids;

jclass globalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (local == nullptr) {
        return nullptr;
    }
    // Lives as long as the library: classes are never unloaded while their natives are bound.
    auto* global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

}  // namespace

bool lookUpJavaIds(JNIEnv* env) noexcept {
    ids.nativeClass = globalClass(env, "com/zolsolutions/ZolNative");
    ids.byteArrayClass = globalClass(env, "[B");
    // Kept only as a local: the method IDs taken from it stay valid while the class stays loaded,
    // so no global reference is needed.
    jclass call = env->FindClass("com/zolsolutions/ZolNative$Call");
    // Returns with FindClass's exception still pending.
    if (ids.nativeClass == nullptr || ids.byteArrayClass == nullptr || call == nullptr) {
        return false;
    }
    ids.callComplete = env->GetMethodID(call, "complete", "([B)V");
    ids.callFinished = env->GetMethodID(call, "finished", "(Z)V");
    env->DeleteLocalRef(call);
    ids.sendRequest = env->GetStaticMethodID(ids.nativeClass, "send",
                                             "(Lcom/zolsolutions/ZolHostTransport;JJ[B[B[[B[BJ)V");
    ids.cancelRequest = env->GetStaticMethodID(ids.nativeClass, "cancel",
                                               "(Lcom/zolsolutions/ZolHostTransport;J)V");
    ids.report = env->GetStaticMethodID(ids.nativeClass, "report",
                                        "(Lcom/zolsolutions/ZolFailureReporter;[B)V");
    ids.describe = env->GetStaticMethodID(ids.nativeClass, "describe", "(Ljava/lang/Throwable;)[B");
    return ids.callComplete && ids.callFinished && ids.sendRequest && ids.cancelRequest &&
           ids.report && ids.describe;
}

const JavaIds& javaIds() noexcept {
    return ids;
}

// An empty array gives an empty string, which callers can tell apart from the nullopt of a null
// array.
std::optional<std::string> bytesToString(JNIEnv* env, jbyteArray bytes) {
    if (bytes == nullptr) {
        return std::nullopt;
    }
    const jsize length = env->GetArrayLength(bytes);
    std::string text(static_cast<std::size_t>(length), '\0');
    env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(text.data()));
    return text;
}

jbyteArray stringToBytes(JNIEnv* env, std::string_view text) noexcept {
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(text.size()));
    if (bytes != nullptr) {
        env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                                reinterpret_cast<const jbyte*>(text.data()));
    }
    return bytes;
}

// A null element becomes an empty string; each element's local reference is dropped so a long
// array does not pile them up.
std::vector<std::string> byteArraysToStrings(JNIEnv* env, jobjectArray arrays) {
    std::vector<std::string> texts;
    if (arrays == nullptr) {
        return texts;
    }
    const jsize count = env->GetArrayLength(arrays);
    texts.reserve(static_cast<std::size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        auto element = static_cast<jbyteArray>(env->GetObjectArrayElement(arrays, i));
        texts.push_back(bytesToString(env, element).value_or(std::string()));
        env->DeleteLocalRef(element);
    }
    return texts;
}

bool reportPendingException(JNIEnv* env, std::string_view callback) noexcept {
    if (!env->ExceptionCheck()) {
        return false;
    }
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before describe is called, since a JNI call made with an exception pending is not
    // allowed.
    env->ExceptionClear();
    std::string description = "a Java exception";
    LocalFrame frame(env, 4);
    auto text =
        static_cast<jbyteArray>(env->CallStaticObjectMethod(ids.nativeClass, ids.describe, thrown));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (text != nullptr) {
        description = bytesToString(env, text).value_or(description);
    }
    // `thrown` was made before the frame was pushed, so popping the frame would not free it.
    env->DeleteLocalRef(thrown);
    // For example, a send that threw gives "zolsolutions: host transport send failed: " followed
    // by the exception's text.
    std::string line = "zolsolutions: ";
    line.append(callback).append(" failed: ").append(description);
    emitReport(line);
    return true;
}

}  // namespace zolsolutions::jni
