#pragma once
// The Java VM as the glue sees it: the environment of the current thread (a library thread is
// attached once, as a daemon, and detached when it ends), global references that are counted and
// released exactly once, and local frames that keep long-lived attached threads from piling up
// local references.
#include <jni.h>

#include <atomic>
#include <cstdint>

namespace zolsolutions::jni {

/// Remembers the VM; called from JNI_OnLoad.
void rememberVm(JavaVM* vm) noexcept;

/// From the JVM's shutdown on, no library thread enters Java again, nor detaches from it (the VM
/// may be gone by the time the library's threads end at process exit).
void markVmShuttingDown() noexcept;
bool vmUsable() noexcept;

/// The current thread's environment, attaching a library thread (under its own name, such as
/// "zol-session"; a daemon, so that it never keeps the JVM from exiting) on its first call; it is
/// detached when the thread ends. Null when the VM is shutting down or the thread cannot be
/// attached.
JNIEnv* currentEnv() noexcept;

/// Global references the glue holds right now; a test reads it to see none leak.
std::int64_t liveGlobalReferences() noexcept;

/// One counted global reference, released exactly once by its destructor.
class GlobalRef {
  public:
    GlobalRef() = default;
    GlobalRef(JNIEnv* env, jobject object);
    ~GlobalRef();
    GlobalRef(GlobalRef&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    GlobalRef& operator=(GlobalRef&& other) noexcept;
    GlobalRef(const GlobalRef&) = delete;
    GlobalRef& operator=(const GlobalRef&) = delete;

    jobject get() const noexcept { return object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

  private:
    void reset() noexcept;
    jobject object_ = nullptr;
};

/// A local frame for one call into Java from a thread that may never return to the VM.
class LocalFrame {
  public:
    LocalFrame(JNIEnv* env, jint capacity) noexcept
        : env_(env), pushed_(env->PushLocalFrame(capacity) == JNI_OK) {
        if (!pushed_) {
            env_->ExceptionClear();
        }
    }
    ~LocalFrame() {
        if (pushed_) {
            env_->PopLocalFrame(nullptr);
        }
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool pushed() const noexcept { return pushed_; }

  private:
    JNIEnv* env_;
    bool pushed_;
};

}  // namespace zolsolutions::jni
