package com.zolsolutions;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;

/**
 * The capture run from Java, carried by HttpUrlConnectionTransport to the stand-in over real
 * HTTPS (its certificate verified against the stand-in's CA only): the services must record the
 * very requests the C and C++ hosts send for the same run (capture_run_expected.json).
 */
class CaptureRunTest {
    static final String STACK_TRACE = "Fatal: \"capture\" failed\n\tat Camera.open(C:\\cam\\Camera.kt:42)\n"
            + "\tat Zo\u00eb.run \u65e5\u672c \uD83D\uDCF7";
    private static final String TIMESTAMP = "\"timestamp\":\"\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(\\.\\d{3})?Z\"";
    private static final String TIMESTAMP_MARK = "\"timestamp\":\"<TIMESTAMP>\"";
    // Fields HttpURLConnection adds of its own accord (the library asks for none of them); a
    // platform's stack chooses its own, as libcurl adds its Accept.
    private static final List<String> STACK_OWN_FIELDS = Arrays.asList("User-Agent", "Accept", "Connection");

    @AfterEach
    void uninstall() {
        ZolSolutions.setHostTransport(null);
    }

    static ZolTracker newTracker() {
        return new ZolTracker("session-host", ZolPlatform.FLUTTER_ANDROID, "client-host", "person-host");
    }

    @Test
    void theServicesRecordTheRequestsOfTheCapturRunExactlyAsTheNativeHostsSendThem() throws Exception {
        Map<String, String> upload = new LinkedHashMap<>();
        upload.put("side", "front");
        upload.put("attempt", "1");
        Object[][] steps = {
            {ZolEvent.START_SDK, new ZolDefaultProperties()},
            {ZolEvent.CAMERA_PERMISSION_REQUESTED, new ZolPermissionProperties(Collections.singletonList("camera"))},
            {ZolEvent.CAMERA_PERMISSION_GRANTED, new ZolPermissionProperties(Arrays.asList("camera", "microphone"))},
            {ZolEvent.CAPTURE_SCREEN_OPENED, new ZolDefaultProperties(Collections.<String, String>emptyMap(), "")},
            {ZolEvent.DOCUMENT_FRONT_CAPTURE_STARTED, new ZolDefaultProperties()},
            {ZolEvent.UPLOAD_ROUTE_CALLED, new ZolAPIResponseProperties("/upload", "200", "350", "ok", upload,
                    "{\"image\":\"front.jpg\"}")},
            {ZolEvent.MEMORY_INFO, new ZolMemoryInfoProperties("512", "128")},
            {ZolEvent.INTERNAL_ERROR, new ZolErrorProperties("E42", "Cam\u00e9ra \"busy\"")},
        };
        Outcomes outcomes = new Outcomes();
        List<Map<String, Object>> recorded;
        RecordingTransport transport;
        try (StandInProcess services = new StandInProcess();
                HttpUrlConnectionTransport carrier = new HttpUrlConnectionTransport(services.socketFactory(), 2)) {
            transport = new RecordingTransport(carrier);
            ZolSolutions.setHostTransport(transport);
            try (ZolTracker tracker = newTracker()) {
                for (Object[] step : steps) {
                    tracker.sendEvent((ZolEvent) step[0], (ZolPropertiesBase) step[1], outcomes);
                }
                tracker.sendCrashlytics(STACK_TRACE, outcomes, outcomes);
            }
            assertTrue(outcomes.await(steps.length + 1), "every operation completed");
            recorded = services.requests();
        }
        assertEquals(Collections.nCopies(steps.length + 1, (String) null), outcomes.errors());
        assertEquals(Collections.singletonList(true), outcomes.finished);
        assertEquals(Collections.<Long>emptyList(), transport.cancelled, "nothing ran into its deadline");

        List<Object> expected = Json.array(Json.parse(new String(
                Files.readAllBytes(Paths.get(System.getenv("ZOL_EXPECTED_REQUESTS"))), StandardCharsets.UTF_8)));
        assertEquals(expected.size(), recorded.size());
        assertEquals(expected.size(), transport.handedOver.size());
        for (int i = 0; i < expected.size(); i++) {
            Map<String, Object> wanted = Json.object(expected.get(i));
            Map<String, Object> actual = recorded.get(i);
            ZolHostRequest handed = transport.handedOver.get(i);
            String where = "request " + i + " " + wanted.get("url");
            assertEquals(wanted.get("method"), actual.get("method"), where);
            assertEquals(wanted.get("url"), actual.get("url"), where);
            assertEquals(wanted.get("body"), ((String) actual.get("body")).replaceAll(TIMESTAMP, TIMESTAMP_MARK), where);
            assertEquals(wanted.get("authorization"), field(actual, "Authorization"), where);
            assertEquals("application/json", field(actual, "Content-Type"), where);

            // On the wire: the library's fields byte for byte in its order, and what HTTP needs.
            List<List<String>> wantedFields = new ArrayList<>();
            for (Map.Entry<String, String> field : handed.getHeaders()) {
                wantedFields.add(Arrays.asList(field.getKey(), field.getValue().trim()));
            }
            List<List<String>> libraryFields = new ArrayList<>();
            for (Object field : Json.array(actual.get("headers"))) {
                List<Object> pair = Json.array(field);
                String name = (String) pair.get(0);
                if (!STACK_OWN_FIELDS.contains(name) && !name.equals("Host") && !name.equals("Content-Length")) {
                    libraryFields.add(Arrays.asList(name, (String) pair.get(1)));
                }
            }
            assertEquals(wantedFields, libraryFields, where);
            assertEquals(handed.getUrl().replaceFirst("https://([^/]+)/.*", "$1"), field(actual, "Host"), where);
            assertEquals(handed.getBody() == null ? null : Integer.toString(handed.getBody().length),
                    field(actual, "Content-Length"), where);
            byte[] body = handed.getBody();
            assertEquals(new String(body == null ? new byte[0] : body, StandardCharsets.UTF_8), actual.get("body"), where);
            assertEquals(handed.getMethod().equals("POST"), body != null, where);
            assertTrue(handed.getTimeLeftMillis() > 0, where);
            assertEquals("zol-session", transport.sendThreads.get(i), where);
        }
    }

    private static String field(Map<String, Object> request, String name) {
        for (Object field : Json.array(request.get("headers"))) {
            List<Object> pair = Json.array(field);
            if (name.equalsIgnoreCase((String) pair.get(0))) {
                return (String) pair.get(1);
            }
        }
        return null;
    }

    /** The crash report's outcome for each state of its switch, and what reaches the services. */
    @Test
    void aCrashReportFinishesAsItsSwitchSays() throws Exception {
        Object[][] cases = {
            // switch, onFinished values, completion error contains, requests recorded
            {"on", Collections.singletonList(true), null, 2},
            {"off", Collections.singletonList(false), null, 1},
            {"missing", Collections.<Boolean>emptyList(), "ZolJsonDecodingError", 1},
        };
        for (Object[] c : cases) {
            Outcomes outcomes = new Outcomes();
            List<Map<String, Object>> recorded;
            try (StandInProcess services = new StandInProcess("--crash", (String) c[0]);
                    HttpUrlConnectionTransport carrier = new HttpUrlConnectionTransport(services.socketFactory(), 1)) {
                ZolSolutions.setHostTransport(carrier);
                try (ZolTracker tracker = newTracker()) {
                    tracker.sendCrashlytics("trace", outcomes, outcomes);
                }
                assertTrue(outcomes.await(1), (String) c[0]);
                recorded = services.requests();
            }
            assertEquals(c[1], outcomes.finished, (String) c[0]);
            String error = outcomes.errors().get(0);
            if (c[2] == null) {
                assertEquals(null, error, (String) c[0]);
            } else {
                assertNotNull(error, (String) c[0]);
                assertTrue(error.contains((String) c[2]), error);
            }
            assertEquals(c[3], recorded.size(), (String) c[0]);
            if (!outcomes.finished.isEmpty()) {
                assertEquals(outcomes.completionThreads, outcomes.finishedThreads, "onFinished runs where the completion runs");
            }
        }
    }

    /** With the analytics switch off or unreadable, nothing follows the switch's request. */
    @Test
    void anEventFollowsOnlyASwitchThatIsOn() throws Exception {
        String[][] cases = {{"off", null}, {"missing", "ZolJsonDecodingError"}};
        for (String[] c : cases) {
            Outcomes outcomes = new Outcomes();
            List<Map<String, Object>> recorded;
            try (Reports reports = new Reports();
                    StandInProcess services = new StandInProcess("--analytics", c[0]);
                    HttpUrlConnectionTransport carrier = new HttpUrlConnectionTransport(services.socketFactory(), 1)) {
                ZolSolutions.setHostTransport(carrier);
                try (ZolTracker tracker = newTracker()) {
                    tracker.sendEvent(ZolEvent.CAPTURE_TAKEN, new ZolDefaultProperties(), outcomes);
                }
                assertTrue(outcomes.await(1), c[0]);
                recorded = services.requests();
                if (c[1] != null) {
                    // A failed delivery is reported, never passed to the caller.
                    assertTrue(reports.lines().stream().anyMatch(line -> line.contains(c[1])), reports.lines().toString());
                }
            }
            assertEquals(Collections.singletonList((String) null), outcomes.errors(), c[0]);
            assertEquals(1, recorded.size(), c[0]);
            assertTrue(((String) recorded.get(0).get("url")).endsWith("/analytics_handler"), c[0]);
        }
    }
}
