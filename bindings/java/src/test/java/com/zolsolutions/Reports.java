package com.zolsolutions;

import java.util.ArrayList;
import java.util.List;

/** The failure reports of a test, installed while open. */
final class Reports implements ZolFailureReporter, AutoCloseable {
    private final List<String> lines = new ArrayList<>();

    Reports() {
        ZolSolutions.setFailureReporter(this);
    }

    @Override
    public synchronized void report(String line) {
        lines.add(line);
    }

    synchronized List<String> lines() {
        return new ArrayList<>(lines);
    }

    @Override
    public void close() {
        ZolSolutions.setFailureReporter(null);
    }
}
