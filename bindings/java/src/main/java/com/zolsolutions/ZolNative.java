package com.zolsolutions;

import java.nio.charset.StandardCharsets;

/**
 * The natives of libzolsolutions_jni and the few Java methods the glue calls back. Texts cross
 * as UTF-8 bytes; handles as longs that never leave this package.
 */
final class ZolNative {
    static {
        System.loadLibrary("zolsolutions_jni");
        // The library's threads outlive the VM at process exit: from the VM's shutdown on they
        // must not enter Java again.
        Runtime.getRuntime().addShutdownHook(new Thread(ZolNative::vmShuttingDown, "zolsolutions-shutdown"));
    }

    private ZolNative() {}

    /** Makes sure the library is loaded; a no-op after the first call. */
    static void load() {}

    static native long trackerCreate(byte[] sessionId, int platform, byte[] clientId, byte[] personId);

    static native void trackerRelease(long tracker);

    static native boolean trackerSendEvent(long tracker, int event, long record, Call call);

    static native boolean trackerSendCrashlytics(long tracker, byte[] stackTrace, Call call);

    static native long recordCreate(int kind, byte[][] texts, byte[][] params, byte[] requestBody);

    static native void recordRelease(long record);

    static native byte[] recordDescription(long record);

    static native byte[] recordJson(long record);

    static native int recordHash(long record);

    static native boolean recordEquals(long record, long other);

    static native int enumCount(int enumeration);

    static native byte[] enumName(int enumeration, int value, boolean wire);

    static native byte[] lastError();

    static native void setFailureReporter(ZolFailureReporter reporter);

    static native void setHostTransport(ZolHostTransport transport);

    static native boolean requestComplete(long request, int status, byte[][] headers, byte[] body);

    static native boolean requestFail(long request, byte[] description);

    static native void requestRelease(long request);

    static native boolean setRequestDeadline(long millis);

    static native long liveGlobalReferences();

    private static native void vmShuttingDown();

    static String text(byte[] utf8) {
        return utf8 == null ? null : new String(utf8, StandardCharsets.UTF_8);
    }

    static String lastErrorText(String fallback) {
        String message = text(lastError());
        return message != null ? message : fallback;
    }

    /** The completion (and onFinished) of one send; the glue holds it until the completion ran. */
    static final class Call {
        private final ZolCompletionHandler completion;
        private final ZolOnFinished onFinished;

        Call(ZolCompletionHandler completion, ZolOnFinished onFinished) {
            this.completion = completion;
            this.onFinished = onFinished;
        }

        void complete(byte[] error) {
            if (completion != null) {
                completion.completed(text(error));
            }
        }

        void finished(boolean sent) {
            if (onFinished != null) {
                onFinished.finished(sent);
            }
        }
    }

    // Called by the glue on the library's session thread.
    static void send(ZolHostTransport transport, long handle, long id, byte[] method, byte[] url,
            byte[][] headers, byte[] body, long timeLeftMillis) {
        ZolHostRequest request = new ZolHostRequest(handle, id, text(method), text(url), headers, body,
                timeLeftMillis);
        try {
            transport.send(request);
        } catch (RuntimeException | Error thrown) {
            request.fail("the host transport threw " + thrown);
            throw thrown;
        }
    }

    static void cancel(ZolHostTransport transport, long id) {
        transport.cancel(id);
    }

    static void report(ZolFailureReporter reporter, byte[] line) {
        reporter.report(text(line));
    }

    static byte[] describe(Throwable thrown) {
        return String.valueOf(thrown).getBytes(StandardCharsets.UTF_8);
    }
}
