/*
 * Keeps one process-wide VM pointer and a shutdown flag that decide whether any thread may enter
 * Java. currentEnv attaches a detached thread once, as a daemon, and arms a thread_local guard
 * that detaches it at thread exit. GlobalRef adds each reference it creates to a shared counter
 * and returns it once in reset. rememberVm must run first, or every call sees no VM.
 */
#include "JniVm.hpp"

#include <pthread.h>

#include <cstdio>

namespace zolsolutions::jni {

namespace {

JavaVM* theVm = nullptr;
std::atomic<bool> shuttingDown{false};
std::atomic<std::int64_t> globalReferences{0};

/// Detaches the thread it belongs to when that thread ends, unless the VM is going away.
struct AttachedThread {
    bool attached = false;
    ~AttachedThread() {
        if (attached && vmUsable()) {
            theVm->DetachCurrentThread();
        }
    }
};

}  // namespace

void rememberVm(JavaVM* vm) noexcept {
    theVm = vm;
}

void markVmShuttingDown() noexcept {
    shuttingDown.store(true);
}

bool vmUsable() noexcept {
    return theVm != nullptr && !shuttingDown.load();
}

JNIEnv* currentEnv() noexcept {
    if (!vmUsable()) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint state = theVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) {
        return env;
    }
    // Any GetEnv failure other than "detached", such as an unsupported version, gives null instead
    // of attaching.
    if (state != JNI_EDETACHED) {
        return nullptr;
    }
    // thread_local, so its destructor runs when this thread ends and detaches it only if the
    // attach below succeeded.
    thread_local AttachedThread thisThread;
    // Java sees the thread under its own name (the session's worker is "zol-session").
    char name[32] = "zolsolutions";
#if !defined(__ANDROID__) || __ANDROID_API__ >= 26
    if (pthread_getname_np(pthread_self(), name, sizeof name) != 0 || name[0] == '\0') {
        std::snprintf(name, sizeof name, "zolsolutions");
    }
#endif
    JavaVMAttachArgs arguments{JNI_VERSION_1_6, name, nullptr};
    if (theVm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &arguments) != JNI_OK) {
        return nullptr;
    }
    thisThread.attached = true;
    return env;
}

std::int64_t liveGlobalReferences() noexcept {
    return globalReferences.load();
}

GlobalRef::GlobalRef(JNIEnv* env, jobject object) {
    if (object != nullptr) {
        object_ = env->NewGlobalRef(object);
        if (object_ != nullptr) {
            globalReferences.fetch_add(1);
        }
    }
}

GlobalRef::~GlobalRef() {
    reset();
}

GlobalRef& GlobalRef::operator=(GlobalRef&& other) noexcept {
    if (this != &other) {
        reset();
        object_ = other.object_;
        other.object_ = nullptr;
    }
    return *this;
}

void GlobalRef::reset() noexcept {
    if (object_ == nullptr) {
        return;
    }
    // After the VM's shutdown the reference dies with the process.
    if (JNIEnv* env = currentEnv()) {
        env->DeleteGlobalRef(object_);
    }
    // The count drops even without an environment, so it still reaches zero once the VM is
    // shutting down.
    globalReferences.fetch_sub(1);
    object_ = nullptr;
}

}  // namespace zolsolutions::jni
