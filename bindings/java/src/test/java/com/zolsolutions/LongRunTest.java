package com.zolsolutions;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.lang.management.ManagementFactory;
import java.lang.management.MemoryMXBean;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;

/**
 * Many events through the glue: every global reference it takes is given back, and the JVM's heap
 * does not grow (a leaked local reference, a completion kept, a record never freed would show).
 */
class LongRunTest {
    private static final int EVENTS = 100_000;
    private static final int BATCH = 1_000;

    @AfterEach
    void uninstall() {
        ZolSolutions.setHostTransport(null);
    }

    @Test
    void aHundredThousandEventsLeaveNoGlobalReferenceAndNoHeapGrowth() throws Exception {
        ZolSolutions.setHostTransport(new AnsweringTransport());
        long baselineReferences = ZolNative.liveGlobalReferences();
        long heapAfterWarmUp = 0;
        try (ZolTracker tracker = CaptureRunTest.newTracker()) {
            ZolErrorProperties record = new ZolErrorProperties("E1", "Zo\u00eb \uD83D\uDCF7");
            for (int sent = 0; sent < EVENTS; sent += BATCH) {
                Outcomes outcomes = new Outcomes();
                for (int i = 0; i < BATCH; i++) {
                    tracker.sendEvent(ZolEvent.INTERNAL_ERROR, record, outcomes);
                }
                assertTrue(outcomes.await(BATCH), "batch from " + sent);
                if (sent == 10 * BATCH) {
                    heapAfterWarmUp = usedHeapAfterGc();
                }
            }
        }
        // The glue lets go of a call's reference just after its completion has returned.
        long deadline = System.nanoTime() + 5_000_000_000L;
        while (ZolNative.liveGlobalReferences() != baselineReferences && System.nanoTime() < deadline) {
            Thread.sleep(1);
        }
        assertEquals(baselineReferences, ZolNative.liveGlobalReferences());
        long growth = usedHeapAfterGc() - heapAfterWarmUp;
        assertTrue(growth < 4L << 20, "heap grew by " + growth + " bytes over " + (EVENTS - 10 * BATCH) + " events");
    }

    private static long usedHeapAfterGc() throws InterruptedException {
        MemoryMXBean memory = ManagementFactory.getMemoryMXBean();
        long least = Long.MAX_VALUE;
        for (int i = 0; i < 3; i++) {
            System.gc();
            Thread.sleep(50);
            least = Math.min(least, memory.getHeapMemoryUsage().getUsed());
        }
        return least;
    }
}
