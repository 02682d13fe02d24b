package com.zolsolutions;

/**
 * The app's own HTTP stack carrying the library's requests ({@link HttpUrlConnectionTransport} by
 * default). Installed with {@link ZolSolutions#setHostTransport}.
 */
public interface ZolHostTransport {
    /**
     * Takes one request on the library's thread ("zol-session"): hand it to the HTTP stack and
     * return at once, every other request waits meanwhile. Answer it later, exactly once, from
     * any thread ({@link ZolHostRequest#complete} or {@link ZolHostRequest#fail}). A request
     * that throws out of here is failed with the exception's text, and the exception reported.
     *
     * @param request the request to carry; the transport answers it exactly once
     */
    void send(ZolHostRequest request);

    /**
     * The library gave up on request {@code id} (its deadline passed, or the process is exiting):
     * the host may cancel its own request; a later answer is accepted and ignored. Must return
     * quickly. Does nothing by default.
     *
     * @param id the {@link ZolHostRequest#getId} of the request given up
     */
    default void cancel(long id) {}
}
