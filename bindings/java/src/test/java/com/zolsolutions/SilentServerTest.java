package com.zolsolutions;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.net.InetAddress;
import java.net.ServerSocket;
import java.net.Socket;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;

/**
 * HttpUrlConnectionTransport against a server that takes the connection and never says a word:
 * the library's deadline ends the operation, and the transport's thread is freed too, so that a
 * silent server cannot use up its pool.
 */
class SilentServerTest {
    @AfterEach
    void restore() {
        ZolSolutions.setHostTransport(null);
        ZolSolutions.setRequestDeadline(60_000);
    }

    @Test
    void aServerThatNeverAnswersCostsOneDeadlineAndNoThread() throws Exception {
        List<Socket> held = new ArrayList<>();
        try (ServerSocket silent = new ServerSocket(0, 8, InetAddress.getLoopbackAddress());
                HttpUrlConnectionTransport carrier = new HttpUrlConnectionTransport(
                        StandInProcess.routingEverythingTo(silent.getLocalPort()), 1)) {
            Thread acceptor = new Thread(() -> {
                try {
                    while (true) {
                        Socket connection = silent.accept();
                        synchronized (held) {
                            held.add(connection);
                        }
                    }
                } catch (java.io.IOException closed) {
                    // The test is over.
                }
            }, "silent-server");
            acceptor.setDaemon(true);  // ends when the server socket is closed
            acceptor.start();
            RecordingTransport transport = new RecordingTransport(carrier);
            ZolSolutions.setRequestDeadline(500);
            ZolSolutions.setHostTransport(transport);
            Outcomes outcomes = new Outcomes();
            long started = System.nanoTime();
            try (ZolTracker tracker = CaptureRunTest.newTracker()) {
                tracker.sendCrashlytics("trace", outcomes, outcomes);
                assertTrue(outcomes.await(1));
            }
            assertTrue(outcomes.errors().get(0).contains("timed out"), outcomes.errors().toString());
            synchronized (transport) {
                assertEquals(1, transport.cancelled.size());
            }
            long end = System.nanoTime() + 10_000_000_000L;
            while (carrier.requestsUnderWay() > 0 && System.nanoTime() < end) {
                Thread.sleep(10);
            }
            assertEquals(0, carrier.requestsUnderWay(), "the carrier thread gave up too");
            assertTrue(System.nanoTime() - started < 10_000_000_000L);
        } finally {
            synchronized (held) {
                for (Socket connection : held) {
                    connection.close();
                }
            }
        }
    }
}
