package com.zolsolutions;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.HttpURLConnection;
import java.net.URL;
import java.util.AbstractMap.SimpleImmutableEntry;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.RejectedExecutionException;
import java.util.concurrent.ThreadFactory;
import java.util.concurrent.ThreadPoolExecutor;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;
import javax.net.ssl.HttpsURLConnection;
import javax.net.ssl.SSLSocketFactory;

/**
 * The Java API's default transport: every request over {@link HttpURLConnection}, the HTTP stack
 * every Android version has, so TLS is the platform's (its trust store, or the
 * {@link SSLSocketFactory} given), as are proxies. Requests run on a small pool of daemon threads
 * the transport owns ({@code maxThreads}, idle ones end after a while), never one thread per
 * request; the library's thread only queues them. Each is sent as handed over: method, header
 * fields in order, body bytes; its answer is read up to the library's size limit and within the
 * request's deadline, and a request the library gave up on is disconnected.
 *
 * <p>{@link #close()} stops the pool: requests not yet started fail at once, those under way are
 * disconnected.
 */
public final class HttpUrlConnectionTransport implements ZolHostTransport, AutoCloseable {
    private static final int DEFAULT_THREADS = 4;

    private final SSLSocketFactory socketFactory;
    private final ThreadPoolExecutor pool;
    private final Map<Long, HttpURLConnection> underWay = new ConcurrentHashMap<>();

    /** The platform's TLS, four threads. */
    public HttpUrlConnectionTransport() {
        this(null, DEFAULT_THREADS);
    }

    /**
     * @param socketFactory the TLS to use for https (a pinned or private trust store); {@code null}
     *     for the platform's
     * @param maxThreads how many requests run at once (at least 1); the others wait their turn
     */
    public HttpUrlConnectionTransport(SSLSocketFactory socketFactory, int maxThreads) {
        if (maxThreads < 1) {
            throw new IllegalArgumentException("maxThreads must be at least 1, not " + maxThreads);
        }
        this.socketFactory = socketFactory;
        this.pool = new ThreadPoolExecutor(maxThreads, maxThreads, 30, TimeUnit.SECONDS,
                new LinkedBlockingQueue<Runnable>(), new CarrierThreads());
        this.pool.allowCoreThreadTimeOut(true);
    }

    @Override
    public void send(ZolHostRequest request) {
        try {
            pool.execute(() -> carry(request));
        } catch (RejectedExecutionException closed) {
            request.fail("the HttpURLConnection transport is closed");
        }
    }

    @Override
    public void cancel(long id) {
        HttpURLConnection connection = underWay.remove(id);
        if (connection != null) {
            connection.disconnect();
        }
    }

    /** Stops taking requests and disconnects those under way; does not wait for the threads. */
    @Override
    public void close() {
        pool.shutdownNow();
        for (Long id : new ArrayList<>(underWay.keySet())) {
            cancel(id);
        }
    }

    /** Requests queued or being carried right now. */
    int requestsUnderWay() {
        return pool.getActiveCount() + pool.getQueue().size();
    }

    private void carry(ZolHostRequest request) {
        long deadline = System.nanoTime() + TimeUnit.MILLISECONDS.toNanos(Math.max(request.getTimeLeftMillis(), 1));
        HttpURLConnection connection = null;
        try {
            connection = open(request, deadline);
            underWay.put(request.getId(), connection);
            if (pool.isShutdown()) {
                throw new IOException("the HttpURLConnection transport is closed");
            }
            byte[] body = request.getBody();
            if (body != null) {
                connection.setDoOutput(true);
                // Streamed with its length: sent as is, and never silently sent again, which
                // HttpURLConnection does with a buffered POST whose kept-alive connection dropped.
                connection.setFixedLengthStreamingMode(body.length);
                try (OutputStream out = connection.getOutputStream()) {
                    out.write(body);
                }
            }
            int status = connection.getResponseCode();
            List<Map.Entry<String, String>> headers = responseHeaders(connection);
            byte[] answer = readAnswer(connection, deadline);
            request.complete(status, headers, answer);
        } catch (IOException | RuntimeException failure) {
            request.fail(failure.toString());
        } finally {
            underWay.remove(request.getId());
            if (connection != null) {
                // Keeps the connection for reuse when the answer was read to its end.
                closeQuietly(connection);
            }
        }
    }

    private HttpURLConnection open(ZolHostRequest request, long deadline) throws IOException {
        URL url = new URL(request.getUrl());
        HttpURLConnection connection = (HttpURLConnection) url.openConnection();
        if (connection instanceof HttpsURLConnection && socketFactory != null) {
            ((HttpsURLConnection) connection).setSSLSocketFactory(socketFactory);
        }
        int timeout = millisLeft(deadline);
        connection.setConnectTimeout(timeout);
        connection.setReadTimeout(timeout);
        connection.setInstanceFollowRedirects(false);
        connection.setRequestMethod(request.getMethod());
        for (Map.Entry<String, String> field : request.getHeaders()) {
            // add, not set: a field set twice goes out twice, in order.
            connection.addRequestProperty(field.getKey(), field.getValue());
        }
        return connection;
    }

    private static List<Map.Entry<String, String>> responseHeaders(HttpURLConnection connection) {
        List<Map.Entry<String, String>> headers = new ArrayList<>();
        // Index 0 is the status line, whose key is null.
        for (int i = 1; connection.getHeaderFieldKey(i) != null; i++) {
            headers.add(new SimpleImmutableEntry<>(connection.getHeaderFieldKey(i), connection.getHeaderField(i)));
        }
        return headers;
    }

    /** The answer's body, up to one byte past the library's limit (so that it can refuse it). */
    private static byte[] readAnswer(HttpURLConnection connection, long deadline) throws IOException {
        InputStream in = connection.getResponseCode() >= 400 ? connection.getErrorStream() : connection.getInputStream();
        if (in == null) {
            return new byte[0];
        }
        try (InputStream stream = in) {
            ByteArrayOutputStream body = new ByteArrayOutputStream();
            byte[] chunk = new byte[16 * 1024];
            while (body.size() <= ZolHostRequest.MAX_RESPONSE_BYTES) {
                millisLeft(deadline);
                int read = stream.read(chunk, 0, Math.min(chunk.length, ZolHostRequest.MAX_RESPONSE_BYTES + 1 - body.size()));
                if (read < 0) {
                    break;
                }
                body.write(chunk, 0, read);
            }
            return body.toByteArray();
        }
    }

    private static int millisLeft(long deadline) throws IOException {
        long left = TimeUnit.NANOSECONDS.toMillis(deadline - System.nanoTime());
        if (left <= 0) {
            throw new IOException("the request's deadline passed");
        }
        return (int) Math.min(left, Integer.MAX_VALUE);
    }

    private static void closeQuietly(HttpURLConnection connection) {
        try {
            InputStream error = connection.getErrorStream();
            if (error != null) {
                error.close();
            }
        } catch (IOException ignored) {
            // The connection is dropped instead of reused.
        }
    }

    private static final class CarrierThreads implements ThreadFactory {
        private static final AtomicInteger pools = new AtomicInteger();
        private final int pool = pools.incrementAndGet();
        private final AtomicInteger threads = new AtomicInteger();

        @Override
        public Thread newThread(Runnable work) {
            Thread thread = new Thread(work, "zolsolutions-http-" + pool + "-" + threads.incrementAndGet());
            thread.setDaemon(true);
            return thread;
        }
    }
}
