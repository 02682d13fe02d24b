// The session settings a Java host may change beyond the transport and the failure reporter: the
// request deadline (every other setting stays as it is).
#include <jni.h>

#include "zolsolutions/zolsolutions.h"

extern "C" JNIEXPORT jboolean JNICALL
Java_com_zolsolutions_ZolNative_setRequestDeadline(JNIEnv*, jclass, jlong millis) {
    // Through the C interface, the only one a phone's libzolsolutions.so exports.
    return ZolSolutions_setRequestDeadline(millis) ? JNI_TRUE : JNI_FALSE;
}
