package com.zolsolutions;

/** Settings of the whole process. */
public final class ZolSolutions {
    private ZolSolutions() {}

    /**
     * Routes the library's failure reports (and those of exceptions thrown by the host's
     * callbacks) to {@code reporter}; {@code null} restores the default, standard error, which on
     * Android nobody reads. Returns once reports under way on the replaced reporter have ended.
     *
     * @param reporter where failure reports go from now on; {@code null}: standard error
     */
    public static void setFailureReporter(ZolFailureReporter reporter) {
        ZolNative.load();
        ZolNative.setFailureReporter(reporter);
    }

    /**
     * Makes {@code transport} carry every request of the library ({@code null}: none; in a build
     * without libcurl every request then fails at once). Requests already handed to the replaced
     * transport stay with it. This does not close the replaced transport.
     *
     * @param transport what carries the requests from now on; {@code null}: none
     */
    public static void setHostTransport(ZolHostTransport transport) {
        ZolNative.load();
        ZolNative.setHostTransport(transport);
    }

    /**
     * Every request ends within {@code millis} of being started, whatever the transport does: past
     * it, it fails as timed out and the transport is told to cancel it (60 seconds by default).
     * Requests already started keep their deadline.
     *
     * @param millis the deadline of each request, in milliseconds from its start
     * @throws IllegalArgumentException when {@code millis} is not positive
     */
    public static void setRequestDeadline(long millis) {
        ZolNative.load();
        if (!ZolNative.setRequestDeadline(millis)) {
            throw new IllegalArgumentException("the request deadline must be positive, not " + millis);
        }
    }
}
