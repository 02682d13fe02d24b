// The session settings a Java host may change that the C interface does not name: the request
// deadline, through the C++ API's in-place update (every other setting stays as it is).
#include <jni.h>

#include <chrono>

#include "zolsolutions/platform/UrlSession.hpp"

extern "C" JNIEXPORT jboolean JNICALL
Java_com_zolsolutions_ZolNative_setRequestDeadline(JNIEnv*, jclass, jlong millis) {
    if (millis <= 0) {
        return JNI_FALSE;
    }
    try {
        zolsolutions::platform::updateSharedSession([millis](auto& configuration) {
            configuration.requestDeadline = std::chrono::milliseconds(millis);
        });
        return JNI_TRUE;
    } catch (...) {
        return JNI_FALSE;
    }
}
