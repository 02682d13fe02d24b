package com.zolsolutions;

/**
 * Called exactly once per accepted send, last. See {@link ZolTracker} for the thread it runs on.
 */
public interface ZolCompletionHandler {
    /**
     * @param error {@code null} when the operation ran its course (failed deliveries go to the
     *     failure reporter), otherwise the reason it could not
     */
    void completed(String error);
}
