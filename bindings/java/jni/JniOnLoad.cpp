// Loading and unloading of libzolsolutions_jni, and the natives of the process-wide settings.
#include "JniFailureReporter.hpp"
#include "JniHostTransport.hpp"
#include "JniJava.hpp"
#include "JniVm.hpp"
#include "zolsolutions/zolsolutions.h"

using namespace zolsolutions::jni;

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    rememberVm(vm);
    return lookUpJavaIds(env) ? JNI_VERSION_1_6 : JNI_ERR;
}

JNIEXPORT void JNICALL Java_com_zolsolutions_ZolNative_setFailureReporter(JNIEnv* env, jclass,
                                                                          jobject reporter) {
    installFailureReporter(env, reporter);
}

JNIEXPORT jlong JNICALL Java_com_zolsolutions_ZolNative_liveGlobalReferences(JNIEnv*, jclass) {
    return static_cast<jlong>(liveGlobalReferences());
}

// The JVM's shutdown hook: the library outlives the VM in the process (its threads end at exit),
// so from here on nothing of it may reach Java.
JNIEXPORT void JNICALL Java_com_zolsolutions_ZolNative_vmShuttingDown(JNIEnv*, jclass) {
    markVmShuttingDown();
    uninstallHostTransport();
    ZolSolutions_setFailureReporter(nullptr, nullptr);
}

}  // extern "C"
