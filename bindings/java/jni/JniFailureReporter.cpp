#include "JniFailureReporter.hpp"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "JniJava.hpp"
#include "JniVm.hpp"
#include "zolsolutions/zolsolutions.h"

namespace zolsolutions::jni {

namespace {

// Setters are serialised by `installing`, held across the library's own replacement (which waits
// for reports under way); a report only takes `current` long enough to copy the reporter.
std::mutex installing;
std::mutex current;
// Never destroyed: reports may come from library threads while static destructors run.
auto* installed = new std::shared_ptr<GlobalRef>();

std::shared_ptr<GlobalRef> currentReporter() {
    std::lock_guard lock(current);
    return *installed;
}

void writeToStandardError(std::string_view line) noexcept {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void reportToJava(void*, const char* report) {
    emitReport(report);
}

}  // namespace

void emitReport(std::string_view line) noexcept {
    std::shared_ptr<GlobalRef> reporter = currentReporter();
    JNIEnv* env = reporter ? currentEnv() : nullptr;
    if (env == nullptr) {
        writeToStandardError(line);
        return;
    }
    const JavaIds& ids = javaIds();
    LocalFrame frame(env, 4);
    jbyteArray bytes = stringToBytes(env, line);
    if (bytes != nullptr) {
        env->CallStaticVoidMethod(ids.nativeClass, ids.report, reporter->get(), bytes);
    }
    if (env->ExceptionCheck()) {
        // The reporter itself failed: reporting that through it again could loop.
        env->ExceptionClear();
        writeToStandardError(line);
    }
}

void installFailureReporter(JNIEnv* env, jobject reporter) {
    std::lock_guard serialised(installing);
    auto replacement = reporter ? std::make_shared<GlobalRef>(env, reporter) : nullptr;
    std::shared_ptr<GlobalRef> replaced;
    {
        std::lock_guard lock(current);
        replaced = std::exchange(*installed, replacement);
    }
    ZolSolutions_setFailureReporter(replacement ? reportToJava : nullptr, nullptr);
    // `replaced` is released here, or by the last report still holding it.
}

}  // namespace zolsolutions::jni
