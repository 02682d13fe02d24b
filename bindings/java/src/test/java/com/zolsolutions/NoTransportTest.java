package com.zolsolutions;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.condition.EnabledIfEnvironmentVariable;

/** The phone's build (no libcurl): without a host transport nothing leaves, and it says why. */
@EnabledIfEnvironmentVariable(named = "ZOL_WITH_CURL", matches = "OFF")
class NoTransportTest {
    @Test
    void withoutATransportTheCrashReportSaysNoneIsConfigured() throws Exception {
        ZolSolutions.setHostTransport(null);
        Outcomes outcomes = new Outcomes();
        try (ZolTracker tracker = CaptureRunTest.newTracker()) {
            tracker.sendCrashlytics("trace", outcomes, outcomes);
            assertTrue(outcomes.await(1));
        }
        assertEquals(0, outcomes.finished.size());
        assertTrue(outcomes.errors().get(0).contains("No transport is configured"), outcomes.errors().toString());
    }
}
