package com.zolsolutions;

import java.lang.ref.PhantomReference;
import java.lang.ref.Reference;
import java.lang.ref.ReferenceQueue;
import java.util.Collections;
import java.util.IdentityHashMap;
import java.util.Objects;
import java.util.Set;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * One capture run. Sends are asynchronous: a call returns once the operation has finished, begun
 * to wait, or found its remote switch on (rendering and sending then go on on the library's
 * thread), never blocking for I/O; the operations of one tracker run in the order of the calls.
 *
 * <p>Threads: each completion is called exactly once, last. It runs on the calling thread before
 * the call returns when nothing had to wait (the switch known to be off); otherwise on the
 * library's thread, named "zol-session" (once a request was sent), or on the thread that ended
 * the tracker's previous operation. On Android that is never the main thread unless the call came from it: post to a
 * {@code Handler} to touch the UI. A callback must return quickly and must not wait for another
 * operation of the same tracker. What it throws is reported through the failure reporter.
 *
 * <p>Close the tracker when done; operations already started still run to their end. A tracker
 * that is never closed is released after the garbage collector has found it unreachable, at the
 * next creation of a tracker (no finalizer, no thread of its own).
 */
public final class ZolTracker implements AutoCloseable {
    private final NativeTracker tracker;

    /**
     * Starts a capture run. The newest tracker's identity is also what property records print
     * ({@link ZolPropertiesBase#toJson}).
     *
     * @param sessionId the capture run's identifier
     * @param platform where the capture kit runs
     * @param clientId the client identifier every report of the run carries
     * @param personId the person identifier every report of the run carries
     * @throws NullPointerException when an argument is {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     * @throws IllegalStateException when the library could not create the tracker (the message
     *     says why)
     */
    public ZolTracker(String sessionId, ZolPlatform platform, String clientId, String personId) {
        ZolNative.load();
        byte[] session = Utf8.bytes("sessionId", sessionId);
        Objects.requireNonNull(platform, "platform");
        byte[] client = Utf8.bytes("clientId", clientId);
        byte[] person = Utf8.bytes("personId", personId);
        NativeTracker.releaseUnreachable();
        long handle = ZolNative.trackerCreate(session, platform.ordinal(), client, person);
        if (handle == 0) {
            throw new IllegalStateException(ZolNative.lastErrorText("the tracker could not be created"));
        }
        tracker = new NativeTracker(handle);
        NativeTracker.watch(this, tracker);
    }

    /**
     * Reports {@code event} with {@code properties} when the remote analytics switch is on.
     *
     * @param event the event; its type is the one the library gives it
     * @param properties what the event carries
     * @param completion called once the operation ended; may be {@code null}
     * @throws NullPointerException when {@code event} or {@code properties} is {@code null}
     * @throws IllegalArgumentException when the library refused the call (the message says why)
     * @throws IllegalStateException when the tracker is closed
     */
    public void sendEvent(ZolEvent event, ZolPropertiesBase properties, ZolCompletionHandler completion) {
        Objects.requireNonNull(event, "event");
        long record = Objects.requireNonNull(properties, "properties").toNative();
        try {
            long handle = tracker.acquire();
            try {
                if (!ZolNative.trackerSendEvent(handle, event.ordinal(), record,
                        new ZolNative.Call(completion, null))) {
                    throw new IllegalArgumentException(ZolNative.lastErrorText("sendEvent refused"));
                }
            } finally {
                tracker.release();
            }
        } finally {
            ZolNative.recordRelease(record);
        }
    }

    /**
     * Reports a crash when the remote crash switch is on. {@code onFinished} runs just before
     * {@code completion}, on the same thread: true when the report was answered, false when the
     * switch is off or sending failed; it is not called when the switch cannot be read (the
     * completion then gets the reason).
     *
     * @param stackTrace the crash's stack trace, as the platform prints it
     * @param onFinished told whether the report was sent; may be {@code null}
     * @param completion called once the operation ended; may be {@code null}
     * @throws NullPointerException when {@code stackTrace} is {@code null}
     * @throws IllegalArgumentException when {@code stackTrace} holds U+0000 or an unpaired
     *     surrogate, or the library refused the call (the message says why)
     * @throws IllegalStateException when the tracker is closed
     */
    public void sendCrashlytics(String stackTrace, ZolOnFinished onFinished, ZolCompletionHandler completion) {
        byte[] trace = Utf8.bytes("stackTrace", stackTrace);
        long handle = tracker.acquire();
        try {
            if (!ZolNative.trackerSendCrashlytics(handle, trace, new ZolNative.Call(completion, onFinished))) {
                throw new IllegalArgumentException(ZolNative.lastErrorText("sendCrashlytics refused"));
            }
        } finally {
            tracker.release();
        }
    }

    /** Releases the native tracker; operations under way still complete. Idempotent. */
    @Override
    public void close() {
        tracker.close();
    }

    /**
     * The native handle, counted: one for being open and one per call under way, so that the
     * handle is released by whichever ends last (close, the collector, or a call), exactly once.
     */
    private static final class NativeTracker {
        private static final ReferenceQueue<ZolTracker> unreachable = new ReferenceQueue<>();
        // Keeps the phantom references themselves reachable until they are processed.
        private static final Set<Watch> watched = Collections.synchronizedSet(
                Collections.newSetFromMap(new IdentityHashMap<Watch, Boolean>()));

        private final long handle;
        private final AtomicInteger users = new AtomicInteger(1);
        private final AtomicInteger open = new AtomicInteger(1);

        NativeTracker(long handle) {
            this.handle = handle;
        }

        long acquire() {
            while (true) {
                int now = users.get();
                if (now == 0 || open.get() == 0) {
                    throw new IllegalStateException("the tracker is closed");
                }
                if (users.compareAndSet(now, now + 1)) {
                    return handle;
                }
            }
        }

        void release() {
            if (users.decrementAndGet() == 0) {
                ZolNative.trackerRelease(handle);
            }
        }

        void close() {
            if (open.compareAndSet(1, 0)) {
                release();
            }
        }

        static void watch(ZolTracker owner, NativeTracker tracker) {
            watched.add(new Watch(owner, tracker));
        }

        static void releaseUnreachable() {
            for (Reference<? extends ZolTracker> gone; (gone = unreachable.poll()) != null; ) {
                Watch watch = (Watch) gone;
                watched.remove(watch);
                watch.tracker.close();
            }
        }

        private static final class Watch extends PhantomReference<ZolTracker> {
            final NativeTracker tracker;

            Watch(ZolTracker owner, NativeTracker tracker) {
                super(owner, unreachable);
                this.tracker = tracker;
            }
        }
    }
}
