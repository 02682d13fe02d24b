package com.zolsolutions;

/**
 * Receives the library's failure reports, one line each ("zolsolutions: sendEvent failed: ..."),
 * credentials masked; also the reports of exceptions thrown by the host's own callbacks. It runs
 * on the thread where the failure happened (often the library's thread "zol-session"), possibly
 * on several at once; it must return quickly and never block. What it throws is dropped.
 */
public interface ZolFailureReporter {
    /** @param line one report, without a line break at its end */
    void report(String line);
}
