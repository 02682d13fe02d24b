#pragma once
// The failure reporter a Java host installs (ZolSolutions.setFailureReporter): the library's
// reports, and the glue's own reports of exceptions thrown by Java callbacks, go to it.
#include <jni.h>

namespace zolsolutions::jni {

/// Installs `reporter` (null: back to standard error). Returns once reports under way on the
/// replaced one have ended.
void installFailureReporter(JNIEnv* env, jobject reporter);

}  // namespace zolsolutions::jni
