#pragma once
// The Java host transport's installation (ZolSolutions.setHostTransport).

namespace zolsolutions::jni {

/// Withdraws the Java transport from the library, for the JVM's shutdown.
void uninstallHostTransport();

}  // namespace zolsolutions::jni
