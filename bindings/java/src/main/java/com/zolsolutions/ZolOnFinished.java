package com.zolsolutions;

/** The outcome of a crash report, just before its completion and on the same thread. */
public interface ZolOnFinished {
    /** @param sent true when the report's request was answered, whatever its status */
    void finished(boolean sent);
}
