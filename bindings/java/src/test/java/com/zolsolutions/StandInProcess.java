package com.zolsolutions;

import java.io.BufferedReader;
import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.InputStreamReader;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.Socket;
import java.net.SocketAddress;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.security.KeyStore;
import java.security.cert.Certificate;
import java.security.cert.CertificateFactory;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.TimeUnit;
import javax.net.ssl.SSLContext;
import javax.net.ssl.SSLSocketFactory;
import javax.net.ssl.TrustManagerFactory;

/**
 * zol_test_standin, both services on loopback over real HTTPS, as a process of its own. Its
 * certificate is trusted through {@link #socketFactory()} alone, which also reaches the service
 * hosts on the stand-in's port (as curl's --connect-to): the transport keeps the real host names
 * for the Host header, the TLS server name and the certificate check.
 */
final class StandInProcess implements AutoCloseable {
    private final Process process;
    private final BufferedReader output;
    private final SSLSocketFactory socketFactory;
    private List<Map<String, Object>> requests;

    StandInProcess(String... switches) throws Exception {
        List<String> command = new ArrayList<>();
        command.add(System.getenv("ZOL_TEST_STANDIN"));
        for (String option : switches) {
            command.add(option);
        }
        process = new ProcessBuilder(command).redirectError(ProcessBuilder.Redirect.INHERIT).start();
        output = new BufferedReader(new InputStreamReader(process.getInputStream(), StandardCharsets.UTF_8));
        Map<String, Object> address = Json.object(Json.parse(output.readLine()));
        Map<String, InetSocketAddress> routes = new HashMap<>();
        for (Object rule : Json.array(address.get("connectTo"))) {
            String[] parts = ((String) rule).split(":");
            routes.put(parts[0] + ":" + parts[1], new InetSocketAddress(InetAddress.getByName(parts[2]),
                    Integer.parseInt(parts[3])));
        }
        socketFactory = new RoutingSocketFactory(trusting((String) address.get("caFile")), routes);
    }

    /** The JVM's own TLS, over connections that all reach 127.0.0.1:{@code port}. */
    static SSLSocketFactory routingEverythingTo(int port) throws Exception {
        SSLContext context = SSLContext.getInstance("TLS");
        context.init(null, null, null);
        return routingEverythingTo(port, context.getSocketFactory());
    }

    /** {@code tls} over connections that all reach 127.0.0.1:{@code port}. */
    static SSLSocketFactory routingEverythingTo(int port, SSLSocketFactory tls) {
        InetSocketAddress target = new InetSocketAddress(InetAddress.getLoopbackAddress(), port);
        Map<String, InetSocketAddress> routes = new HashMap<>();
        routes.put("firestore.googleapis.com:443", target);
        routes.put("zolsolutions.dataplane.rudderstack.com:443", target);
        return new RoutingSocketFactory(tls, routes);
    }

    SSLSocketFactory socketFactory() {
        return socketFactory;
    }

    /** Ends the stand-in and returns what it recorded, in order. */
    List<Map<String, Object>> requests() throws IOException {
        if (requests == null) {
            process.getOutputStream().close();
            requests = new ArrayList<>();
            for (String line; (line = output.readLine()) != null; ) {
                if (!line.isEmpty()) {
                    requests.add(Json.object(Json.parse(line)));
                }
            }
            try {
                process.waitFor(30, TimeUnit.SECONDS);
            } catch (InterruptedException interrupted) {
                Thread.currentThread().interrupt();
                throw new IOException("interrupted while the stand-in ended", interrupted);
            }
        }
        return requests;
    }

    @Override
    public void close() throws IOException {
        requests();
        process.destroy();
    }

    private static SSLSocketFactory trusting(String caFile) throws Exception {
        CertificateFactory certificates = CertificateFactory.getInstance("X.509");
        KeyStore store = KeyStore.getInstance(KeyStore.getDefaultType());
        store.load(null, null);
        int index = 0;
        for (Certificate certificate : certificates.generateCertificates(
                new ByteArrayInputStream(Files.readAllBytes(Paths.get(caFile))))) {
            store.setCertificateEntry("standin-" + index++, certificate);
        }
        TrustManagerFactory trust = TrustManagerFactory.getInstance(TrustManagerFactory.getDefaultAlgorithm());
        trust.init(store);
        SSLContext context = SSLContext.getInstance("TLS");
        context.init(null, trust.getTrustManagers(), null);
        return context.getSocketFactory();
    }

    /** The stand-in's TLS, over TCP connections that reach each service host where a rule says. */
    private static final class RoutingSocketFactory extends SSLSocketFactory {
        private final SSLSocketFactory tls;
        private final Map<String, InetSocketAddress> routes;

        RoutingSocketFactory(SSLSocketFactory tls, Map<String, InetSocketAddress> routes) {
            this.tls = tls;
            this.routes = routes;
        }

        @Override
        public Socket createSocket() {
            return new Socket() {
                @Override
                public void connect(SocketAddress endpoint, int timeout) throws IOException {
                    InetSocketAddress target = (InetSocketAddress) endpoint;
                    InetSocketAddress route = routes.get(target.getHostString() + ":" + target.getPort());
                    if (route == null) {
                        throw new IOException("no route to " + target + " in the test");
                    }
                    super.connect(route, timeout);
                }
            };
        }

        @Override
        public Socket createSocket(Socket socket, String host, int port, boolean autoClose) throws IOException {
            return tls.createSocket(socket, host, port, autoClose);
        }

        @Override
        public Socket createSocket(String host, int port) throws IOException {
            throw new IOException("connections are made through createSocket()");
        }

        @Override
        public Socket createSocket(String host, int port, InetAddress local, int localPort) throws IOException {
            throw new IOException("connections are made through createSocket()");
        }

        @Override
        public Socket createSocket(InetAddress host, int port) throws IOException {
            throw new IOException("connections are made through createSocket()");
        }

        @Override
        public Socket createSocket(InetAddress address, int port, InetAddress local, int localPort)
                throws IOException {
            throw new IOException("connections are made through createSocket()");
        }

        @Override
        public String[] getDefaultCipherSuites() {
            return tls.getDefaultCipherSuites();
        }

        @Override
        public String[] getSupportedCipherSuites() {
            return tls.getSupportedCipherSuites();
        }
    }
}
