package com.zolsolutions;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;

/** Which thread calls back, and what the host's own callbacks may do wrong. */
class CallbackThreadsTest {
    private static final long DEFAULT_DEADLINE_MILLIS = 60_000;

    @AfterEach
    void restore() {
        ZolSolutions.setHostTransport(null);
        ZolSolutions.setRequestDeadline(DEFAULT_DEADLINE_MILLIS);
    }

    /**
     * The host answers later from a thread of its own; the callbacks still come on the library's
     * thread, never on the host's (which may be a pool it must not block).
     */
    @Test
    void afterAnHttpAnswerCallbacksRunOnTheLibrarysThreadAndRequestsAreHandedOverThere() throws Exception {
        ScheduledExecutorService answerer = Executors.newSingleThreadScheduledExecutor(
                work -> new Thread(work, "host-answerer"));
        AnsweringTransport answers = new AnsweringTransport();
        RecordingTransport transport = new RecordingTransport(
                request -> answerer.schedule(() -> answers.send(request), 20, TimeUnit.MILLISECONDS));
        ZolSolutions.setHostTransport(transport);
        Outcomes outcomes = new Outcomes();
        try (ZolTracker tracker = CaptureRunTest.newTracker()) {
            tracker.sendEvent(ZolEvent.CAPTURE_TAKEN, new ZolDefaultProperties(), outcomes);
            tracker.sendCrashlytics("trace", outcomes, outcomes);
            assertTrue(outcomes.await(2));
        } finally {
            answerer.shutdown();
        }
        assertEquals(Arrays.asList("zol-session", "zol-session"), outcomes.completionThreads);
        assertEquals(Collections.singletonList("zol-session"), outcomes.finishedThreads);
        synchronized (transport) {
            assertEquals(Collections.nCopies(transport.sendThreads.size(), "zol-session"), transport.sendThreads);
        }
    }

    @Test
    void aCallbackThatThrowsIsReportedAndTheTrackerCarriesOn() throws Exception {
        ZolSolutions.setHostTransport(new AnsweringTransport());
        Outcomes outcomes = new Outcomes();
        try (Reports reports = new Reports(); ZolTracker tracker = CaptureRunTest.newTracker()) {
            tracker.sendEvent(ZolEvent.CAPTURE_TAKEN, new ZolDefaultProperties(), error -> {
                throw new IllegalStateException("completion \uD83D\uDCA5");
            });
            tracker.sendCrashlytics("trace", sent -> {
                throw new IllegalStateException("onFinished broke");
            }, outcomes);
            tracker.sendEvent(ZolEvent.CAPTURE_FINISHED, new ZolDefaultProperties(), outcomes);
            assertTrue(outcomes.await(2), "the operations after the throwing callbacks ran");
            assertEquals(Arrays.asList(null, null), outcomes.errors());
            List<String> lines = reports.lines();
            assertTrue(lines.contains("zolsolutions: completionHandler failed: "
                    + "java.lang.IllegalStateException: completion \uD83D\uDCA5"), lines.toString());
            assertTrue(lines.contains("zolsolutions: onFinished failed: java.lang.IllegalStateException: onFinished broke"),
                    lines.toString());
        }
    }

    @Test
    void aTransportThatThrowsFailsItsRequestAndIsReported() throws Exception {
        ZolSolutions.setHostTransport(request -> {
            throw new UnsupportedOperationException("no network here");
        });
        Outcomes outcomes = new Outcomes();
        try (Reports reports = new Reports(); ZolTracker tracker = CaptureRunTest.newTracker()) {
            tracker.sendCrashlytics("trace", outcomes, outcomes);
            assertTrue(outcomes.await(1));
            // The switch could not be read: the completion says why.
            assertTrue(outcomes.errors().get(0).contains("no network here"), outcomes.errors().toString());
            assertTrue(reports.lines().stream().anyMatch(line -> line.startsWith(
                    "zolsolutions: host transport send failed: java.lang.UnsupportedOperationException")),
                    reports.lines().toString());
        }
    }

    @Test
    void aTransportThatNeverAnswersIsCancelledAtTheDeadlineAndFreesTheTracker() throws Exception {
        List<ZolHostRequest> kept = new ArrayList<>();
        RecordingTransport transport = new RecordingTransport(new ZolHostTransport() {
            @Override
            public void send(ZolHostRequest request) {
                synchronized (kept) {
                    kept.add(request);
                }
            }
        });
        ZolSolutions.setRequestDeadline(300);
        ZolSolutions.setHostTransport(transport);
        Outcomes outcomes = new Outcomes();
        try (ZolTracker tracker = CaptureRunTest.newTracker()) {
            tracker.sendCrashlytics("trace", outcomes, outcomes);
            tracker.sendCrashlytics("second", outcomes, outcomes);
            assertTrue(outcomes.await(2), "both operations ended although nothing was answered");
        }
        assertTrue(outcomes.errors().get(0).contains("timed out"), outcomes.errors().toString());
        synchronized (transport) {
            assertEquals(2, transport.cancelled.size());
            assertEquals(transport.handedOver.get(0).getId(), (long) transport.cancelled.get(0));
        }
        synchronized (kept) {
            for (ZolHostRequest request : kept) {
                // A late answer is taken and ignored, once.
                request.complete(200, Collections.emptyList(), AnsweringTransport.SWITCH_ON);
                assertFalse(request.fail("twice"));
            }
        }
    }
}
