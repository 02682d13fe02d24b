package com.zolsolutions;

import java.nio.charset.StandardCharsets;
import java.util.AbstractMap.SimpleImmutableEntry;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.concurrent.atomic.AtomicLong;

/**
 * One request handed to a {@link ZolHostTransport}: send it exactly as described (method, URL,
 * header fields in this order, body bytes) and answer once. The first answer counts; later ones
 * return false and change nothing. Thread-safe.
 */
public final class ZolHostRequest {
    /** The library refuses answer bodies larger than this as too large. */
    public static final int MAX_RESPONSE_BYTES = 1 << 20;

    private final AtomicLong handle;
    private final long id;
    private final String method;
    private final String url;
    private final List<Map.Entry<String, String>> headers;
    private final byte[] body;
    private final long timeLeftMillis;

    ZolHostRequest(long handle, long id, String method, String url, byte[][] headerTexts, byte[] body,
            long timeLeftMillis) {
        this.handle = new AtomicLong(handle);
        this.id = id;
        this.method = method;
        this.url = url;
        List<Map.Entry<String, String>> fields = new ArrayList<>(headerTexts.length / 2);
        for (int i = 0; i + 1 < headerTexts.length; i += 2) {
            fields.add(new SimpleImmutableEntry<>(ZolNative.text(headerTexts[i]),
                    ZolNative.text(headerTexts[i + 1])));
        }
        this.headers = Collections.unmodifiableList(fields);
        this.body = body;
        this.timeLeftMillis = timeLeftMillis;
    }

    /** @return the request's number, unique within the process; a cancel notice names it */
    public long getId() {
        return id;
    }

    /** @return the HTTP method, upper case */
    public String getMethod() {
        return method;
    }

    /** @return the absolute URL, query included */
    public String getUrl() {
        return url;
    }

    /** @return the header fields in the order the library set them, unmodifiable */
    public List<Map.Entry<String, String>> getHeaders() {
        return headers;
    }

    /** @return a copy of the body's bytes, or {@code null} when the request has none */
    public byte[] getBody() {
        return body == null ? null : body.clone();
    }

    /**
     * @return the milliseconds left, when the request was handed over, before the library fails
     *     it as timed out
     */
    public long getTimeLeftMillis() {
        return timeLeftMillis;
    }

    /**
     * Answers with an HTTP status (100 to 999), the answer's header fields (informational; may be
     * empty) and its body. False when already answered, or when the library refused the answer
     * (it then fails the request, saying why).
     *
     * @param status the HTTP status, 100 to 999
     * @param responseHeaders the answer's header fields in order (a NUL in one reads as U+FFFD)
     * @param responseBody the answer's body; {@code null} for none. Larger than
     *     {@link #MAX_RESPONSE_BYTES}, the answer is refused
     * @return true when this answer was taken
     */
    public boolean complete(int status, List<Map.Entry<String, String>> responseHeaders, byte[] responseBody) {
        long request = take();
        if (request == 0) {
            return false;
        }
        byte[][] texts = new byte[2 * responseHeaders.size()][];
        int i = 0;
        for (Map.Entry<String, String> field : responseHeaders) {
            texts[i++] = bytesWithoutNul(field.getKey());
            texts[i++] = bytesWithoutNul(field.getValue());
        }
        return ZolNative.requestComplete(request, status, texts, responseBody == null ? new byte[0] : responseBody);
    }

    /**
     * Answers with a transport failure.
     *
     * @param description why the request could not be carried, as the failure report shows it
     * @return true when this answer was taken, false when the request was already answered
     */
    public boolean fail(String description) {
        long request = take();
        return request != 0 && ZolNative.requestFail(request, bytesWithoutNul(String.valueOf(description)));
    }

    /**
     * Gives the request up without an answer: it fails as released.
     *
     * @return true when this ended the request, false when it was already answered
     */
    public boolean release() {
        long request = take();
        if (request == 0) {
            return false;
        }
        ZolNative.requestRelease(request);
        return true;
    }

    private long take() {
        return handle.getAndSet(0);
    }

    // Header texts from the network: a NUL would cut them short on the way in; shown as U+FFFD.
    private static byte[] bytesWithoutNul(String text) {
        String value = text == null ? "" : text;
        return value.replace('\0', '\uFFFD').getBytes(StandardCharsets.UTF_8);
    }

    @Override
    public String toString() {
        return "ZolHostRequest(" + id + " " + method + " " + url + ")";
    }
}
