#pragma once
// What the glue calls in Java, looked up once in JNI_OnLoad, and the conversions at the border:
// texts cross it as UTF-8 bytes (byte[]), never as JNI's modified UTF-8, which mangles NUL and
// every character outside the Basic Multilingual Plane.
#include <jni.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolsolutions::jni {

struct JavaIds {
    jclass nativeClass = nullptr;  // com.zolsolutions.ZolNative
    jclass byteArrayClass = nullptr;
    jmethodID callComplete = nullptr;   // ZolNative.Call.complete(byte[])
    jmethodID callFinished = nullptr;   // ZolNative.Call.finished(boolean)
    jmethodID sendRequest = nullptr;    // ZolNative.send(transport, handle, id, ...)
    jmethodID cancelRequest = nullptr;  // ZolNative.cancel(transport, id)
    jmethodID report = nullptr;         // ZolNative.report(reporter, byte[])
    jmethodID describe = nullptr;       // ZolNative.describe(Throwable)
};

/// Looks every class and method up; false (with a Java exception pending) when one is missing.
bool lookUpJavaIds(JNIEnv* env) noexcept;
const JavaIds& javaIds() noexcept;

/// The bytes of `bytes`, or nothing for null.
std::optional<std::string> bytesToString(JNIEnv* env, jbyteArray bytes);
/// A new local byte[] holding `text`; null (an OutOfMemoryError pending) when it cannot be made.
jbyteArray stringToBytes(JNIEnv* env, std::string_view text) noexcept;

/// The bytes of every element of a byte[][] (null elements are refused by the Java side).
std::vector<std::string> byteArraysToStrings(JNIEnv* env, jobjectArray arrays);

/// Clears a pending Java exception thrown by host code in `callback` and reports it through the
/// failure reporter ("zolsolutions: <callback> failed: <exception>"). True when there was one.
bool reportPendingException(JNIEnv* env, std::string_view callback) noexcept;

/// One failure report line through the reporter the Java host installed, or to standard error.
void emitReport(std::string_view line) noexcept;

}  // namespace zolsolutions::jni
