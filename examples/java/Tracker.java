// The smallest complete Java host, as an Android app's: the platform's HTTP stack
// (HttpUrlConnectionTransport) carries every request; one tracker for a capture run, a few events,
// a crash report, and a wait for every completion before the process ends.
//
// Run against the local stand-in of both services: `zol serve` prints its connect-to rules and
// its CA file; pass them as ZOL_CONNECT_TO (the rules, comma-separated) and ZOL_CA_FILE. Without
// them the library reaches the real services.
//
//   java -Djava.library.path=<folder of libzolsolutions_jni.so> -cp zolsolutions.jar:. Tracker
import com.zolsolutions.HttpUrlConnectionTransport;
import com.zolsolutions.ZolAPIResponseProperties;
import com.zolsolutions.ZolDefaultProperties;
import com.zolsolutions.ZolErrorProperties;
import com.zolsolutions.ZolEvent;
import com.zolsolutions.ZolPlatform;
import com.zolsolutions.ZolSolutions;
import com.zolsolutions.ZolTracker;
import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.Socket;
import java.net.SocketAddress;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.security.KeyStore;
import java.security.cert.Certificate;
import java.security.cert.CertificateFactory;
import java.util.Collections;
import java.util.HashMap;
import java.util.Map;
import java.util.concurrent.TimeUnit;
import javax.net.ssl.SSLContext;
import javax.net.ssl.SSLSocketFactory;
import javax.net.ssl.TrustManagerFactory;

public final class Tracker {
    private Tracker() {}

    public static void main(String[] arguments) throws Exception {
        Progress progress = new Progress();
        boolean sent;
        // An app keeps one transport for the process; null: the platform's TLS.
        try (HttpUrlConnectionTransport transport = new HttpUrlConnectionTransport(StandIn.socketFactory(), 4)) {
            ZolSolutions.setHostTransport(transport);
            try (ZolTracker tracker = new ZolTracker("session-42", ZolPlatform.NATIVE_ANDROID, "client-7", "person-9")) {
                // Each call returns at once; its completion runs exactly once, later and often on
                // the library's thread, with null when the operation ran its course (failures go
                // to the failure reporter, standard error by default).
                tracker.sendEvent(ZolEvent.START_SDK, new ZolDefaultProperties(), progress::completed);
                tracker.sendEvent(ZolEvent.UPLOAD_ROUTE_CALLED,
                        new ZolAPIResponseProperties("/upload", "200", "350", "ok",
                                Collections.singletonMap("route", "front"), null),
                        progress::completed);
                tracker.sendEvent(ZolEvent.INTERNAL_ERROR, new ZolErrorProperties("E42", "Camera unavailable"),
                        progress::completed);
                tracker.sendCrashlytics("Fatal: camera failed\n\tat Camera.open(Camera.kt:42)",
                        progress::crashReported, // true: the report was answered
                        progress::completed);

                // A process that ends now drops the operations still in flight: wait for them.
                sent = progress.waitFor(4);
            } finally {
                ZolSolutions.setHostTransport(null);
            }
        }
        if (!sent) {
            System.err.println("tracker: not every report went out");
            System.exit(1);
        }
        System.out.println("tracker: 3 events and a crash report sent");
    }

    /** What the callbacks report; they run on the library's threads, often after the call returned. */
    private static final class Progress {
        private int completions;
        private boolean failed;
        private boolean crashSent;

        synchronized void completed(String error) {
            completions++;
            if (error != null) {
                failed = true;
                System.err.println("tracker: " + error);
            }
            notifyAll();
        }

        synchronized void crashReported(boolean sent) {
            crashSent = sent;
        }

        /** True when {@code count} operations completed in time, none with an error, and the crash report was sent. */
        synchronized boolean waitFor(int count) throws InterruptedException {
            long deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(60);
            for (long left; completions < count; ) {
                left = deadline - System.nanoTime();
                if (left <= 0) {
                    return false;
                }
                TimeUnit.NANOSECONDS.timedWait(this, left);
            }
            return !failed && crashSent;
        }
    }

    // ---- Only for the stand-in: an app leaves this out (and passes null for the platform's TLS). ----

    /**
     * TLS trusting ZOL_CA_FILE alone, over connections that reach each service's HOST:PORT at the
     * CONNECT_HOST:CONNECT_PORT of its ZOL_CONNECT_TO rule; the TLS server name, the certificate
     * check and the Host header keep the real host. Null when the two variables are not set.
     */
    private static final class StandIn extends SSLSocketFactory {
        private final SSLSocketFactory tls;
        private final Map<String, InetSocketAddress> routes;

        private StandIn(SSLSocketFactory tls, Map<String, InetSocketAddress> routes) {
            this.tls = tls;
            this.routes = routes;
        }

        static SSLSocketFactory socketFactory() throws Exception {
            String rules = System.getenv("ZOL_CONNECT_TO");
            String caFile = System.getenv("ZOL_CA_FILE");
            if (rules == null || caFile == null) {
                return null;
            }
            Map<String, InetSocketAddress> routes = new HashMap<>();
            for (String rule : rules.split(",")) {
                String[] part = rule.split(":"); // HOST:PORT:CONNECT_HOST:CONNECT_PORT
                if (part.length != 4) {
                    throw new IllegalArgumentException("ZOL_CONNECT_TO: not HOST:PORT:CONNECT_HOST:CONNECT_PORT: " + rule);
                }
                routes.put(part[0] + ":" + part[1], new InetSocketAddress(part[2], Integer.parseInt(part[3])));
            }
            KeyStore trusted = KeyStore.getInstance(KeyStore.getDefaultType());
            trusted.load(null, null);
            int index = 0;
            for (Certificate certificate : CertificateFactory.getInstance("X.509").generateCertificates(
                    new ByteArrayInputStream(Files.readAllBytes(Paths.get(caFile))))) {
                trusted.setCertificateEntry("stand-in-" + index++, certificate);
            }
            TrustManagerFactory trust = TrustManagerFactory.getInstance(TrustManagerFactory.getDefaultAlgorithm());
            trust.init(trusted);
            SSLContext context = SSLContext.getInstance("TLS");
            context.init(null, trust.getTrustManagers(), null);
            return new StandIn(context.getSocketFactory(), routes);
        }

        // HttpsURLConnection connects this socket to HOST:PORT, then layers TLS over it.
        @Override
        public Socket createSocket() {
            return new Socket() {
                @Override
                public void connect(SocketAddress endpoint, int timeout) throws IOException {
                    InetSocketAddress target = (InetSocketAddress) endpoint;
                    InetSocketAddress route = routes.get(target.getHostString() + ":" + target.getPort());
                    if (route == null) {
                        throw new IOException("no ZOL_CONNECT_TO rule for " + target.getHostString());
                    }
                    super.connect(route, timeout);
                }
            };
        }

        @Override
        public Socket createSocket(Socket socket, String host, int port, boolean autoClose) throws IOException {
            return tls.createSocket(socket, host, port, autoClose);
        }

        // HttpsURLConnection asks for none of these: connected sockets would bypass the routes.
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
        public Socket createSocket(InetAddress host, int port, InetAddress local, int localPort) throws IOException {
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
