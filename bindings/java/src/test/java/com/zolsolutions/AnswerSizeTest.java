package com.zolsolutions;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sun.net.httpserver.HttpsConfigurator;
import com.sun.net.httpserver.HttpsServer;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.KeyStore;
import java.util.Arrays;
import java.util.Collections;
import javax.net.ssl.KeyManagerFactory;
import javax.net.ssl.SSLContext;
import javax.net.ssl.TrustManagerFactory;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;

/**
 * HttpUrlConnectionTransport reads an answer up to the library's size limit and no further: a
 * switch document of exactly 1 MiB is read and obeyed, one byte more is refused as too large.
 */
class AnswerSizeTest {
    private static final String SWITCH_ON = "{\"fields\":{\"enabled\":{\"booleanValue\":true}},\"pad\":\"";

    @AfterEach
    void uninstall() {
        ZolSolutions.setHostTransport(null);
    }

    @Test
    void anAnswerIsReadUpToTheLimitAndRefusedPastIt() throws Exception {
        Object[][] cases = {
            // switch document size, onFinished, completion error contains
            {ZolHostRequest.MAX_RESPONSE_BYTES, Collections.singletonList(true), null},
            {ZolHostRequest.MAX_RESPONSE_BYTES + 1, Collections.<Boolean>emptyList(), "too large"},
        };
        Path directory = Files.createTempDirectory("zol-answer-size");
        SSLContext[] tls = serverAndClient(directory);
        for (Object[] c : cases) {
            int size = (Integer) c[0];
            HttpsServer server = HttpsServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 8);
            server.setHttpsConfigurator(new HttpsConfigurator(tls[0]));
            server.createContext("/", exchange -> {
                byte[] body = exchange.getRequestMethod().equals("GET") ? switchDocument(size)
                        : "OK".getBytes(StandardCharsets.UTF_8);
                exchange.sendResponseHeaders(200, body.length);
                try (OutputStream out = exchange.getResponseBody()) {
                    out.write(body);
                }
            });
            server.start();
            Outcomes outcomes = new Outcomes();
            try (HttpUrlConnectionTransport carrier = new HttpUrlConnectionTransport(
                    StandInProcess.routingEverythingTo(server.getAddress().getPort(), tls[1].getSocketFactory()), 1)) {
                ZolSolutions.setHostTransport(carrier);
                try (ZolTracker tracker = CaptureRunTest.newTracker()) {
                    tracker.sendCrashlytics("trace", outcomes, outcomes);
                    assertTrue(outcomes.await(1));
                }
            } finally {
                server.stop(0);
            }
            assertEquals(c[1], outcomes.finished, "size " + size);
            String error = outcomes.errors().get(0);
            if (c[2] == null) {
                assertEquals(null, error, "size " + size);
            } else {
                assertTrue(error != null && error.contains((String) c[2]), "size " + size + ": " + error);
            }
        }
    }

    private static byte[] switchDocument(int size) {
        byte[] document = new byte[size];
        byte[] head = SWITCH_ON.getBytes(StandardCharsets.UTF_8);
        Arrays.fill(document, (byte) 'x');
        System.arraycopy(head, 0, document, 0, head.length);
        document[size - 2] = '"';
        document[size - 1] = '}';
        return document;
    }

    /** A key pair for both service hosts (made by the JDK's keytool), as server and client TLS. */
    private static SSLContext[] serverAndClient(Path directory) throws Exception {
        Path store = directory.resolve("services.p12");
        String keytool = Path.of(System.getProperty("java.home"), "bin", "keytool").toString();
        Process made = new ProcessBuilder(keytool, "-genkeypair", "-alias", "services", "-keyalg", "EC",
                "-groupname", "secp256r1", "-dname", "CN=firestore.googleapis.com", "-ext",
                "SAN=dns:firestore.googleapis.com,dns:zolsolutions.dataplane.rudderstack.com", "-validity", "2",
                "-keystore", store.toString(), "-storetype", "PKCS12", "-storepass", "secret", "-keypass", "secret")
                .redirectErrorStream(true).start();
        made.getInputStream().readAllBytes();
        assertEquals(0, made.waitFor());
        KeyStore keys = KeyStore.getInstance("PKCS12");
        try (java.io.InputStream in = Files.newInputStream(store)) {
            keys.load(in, "secret".toCharArray());
        }
        KeyManagerFactory keyManagers = KeyManagerFactory.getInstance(KeyManagerFactory.getDefaultAlgorithm());
        keyManagers.init(keys, "secret".toCharArray());
        SSLContext server = SSLContext.getInstance("TLS");
        server.init(keyManagers.getKeyManagers(), null, null);

        KeyStore trusted = KeyStore.getInstance(KeyStore.getDefaultType());
        trusted.load(null, null);
        trusted.setCertificateEntry("services", keys.getCertificate("services"));
        TrustManagerFactory trust = TrustManagerFactory.getInstance(TrustManagerFactory.getDefaultAlgorithm());
        trust.init(trusted);
        SSLContext client = SSLContext.getInstance("TLS");
        client.init(null, trust.getTrustManagers(), null);
        Files.delete(store);
        Files.delete(directory);
        return new SSLContext[] {server, client};
    }
}
