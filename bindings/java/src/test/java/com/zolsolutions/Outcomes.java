package com.zolsolutions;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;

/** What the completions (and onFinished) of some operations were given, and on which threads. */
final class Outcomes implements ZolCompletionHandler, ZolOnFinished {
    static final long WAIT_SECONDS = 60;

    final List<String> errors = new ArrayList<>();
    final List<String> completionThreads = new ArrayList<>();
    final List<Boolean> finished = new ArrayList<>();
    final List<String> finishedThreads = new ArrayList<>();

    @Override
    public synchronized void completed(String error) {
        errors.add(error);
        completionThreads.add(Thread.currentThread().getName());
        notifyAll();
    }

    @Override
    public synchronized void finished(boolean sent) {
        finished.add(sent);
        finishedThreads.add(Thread.currentThread().getName());
    }

    /** True once {@code count} completions have come. */
    synchronized boolean await(int count) throws InterruptedException {
        long end = System.nanoTime() + TimeUnit.SECONDS.toNanos(WAIT_SECONDS);
        while (errors.size() < count) {
            long left = end - System.nanoTime();
            if (left <= 0) {
                return false;
            }
            TimeUnit.NANOSECONDS.timedWait(this, left);
        }
        return true;
    }

    synchronized List<String> errors() {
        return new ArrayList<>(errors);
    }
}
