#include "JniVm.hpp"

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
    if (state != JNI_EDETACHED) {
        return nullptr;
    }
    thread_local AttachedThread thisThread;
    JavaVMAttachArgs arguments{JNI_VERSION_1_6, const_cast<char*>("zolsolutions"), nullptr};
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
    globalReferences.fetch_sub(1);
    object_ = nullptr;
}

}  // namespace zolsolutions::jni
