package com.zolsolutions;

import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * What an analytics event carries: one of the ten immutable property records. {@code requestParams}
 * keeps its entries in the order given ({@code null}: absent, which differs from empty), and
 * {@code requestBody} {@code null} is absent. {@link #equals}, {@link #hashCode} and
 * {@link #toString} are the library's own, so a record compares, hashes and prints on the JVM as it
 * does in every other host.
 */
public abstract class ZolPropertiesBase {
    /** The kinds, in the glue's order. */
    enum Kind {
        API_RESPONSE, APP_IDENTIFIED, DEFAULT, DEVICE_DATA, DEVICE_IDENTIFIED, ERROR, MEMORY_INFO,
        PERMISSION, SDK_CONFIGURATION, SDK_RESULT
    }

    private final Map<String, String> requestParams;
    private final String requestBody;
    private volatile String printed;
    private volatile Integer hash;

    ZolPropertiesBase(Map<String, String> requestParams, String requestBody) {
        if (requestParams == null) {
            this.requestParams = null;
        } else {
            Map<String, String> copy = new LinkedHashMap<>();
            for (Map.Entry<String, String> entry : requestParams.entrySet()) {
                Utf8.bytes("a requestParams key", entry.getKey());
                Utf8.bytes("the requestParams value of " + entry.getKey(), entry.getValue());
                copy.put(entry.getKey(), entry.getValue());
            }
            this.requestParams = Collections.unmodifiableMap(copy);
        }
        Utf8.bytesOrNull("requestBody", requestBody);
        this.requestBody = requestBody;
    }

    /** @return the request parameters in their order, unmodifiable, or {@code null} when absent */
    public final Map<String, String> getRequestParams() {
        return requestParams;
    }

    /** @return the request body, or {@code null} when absent */
    public final String getRequestBody() {
        return requestBody;
    }

    abstract Kind kind();

    /** The record's own members in the library's order (the permissions for that record). */
    abstract List<String> ownTexts();

    /**
     * The object an event sends as its properties, as compact JSON: the identity of the most
     * recently created tracker, the current time, then the record's members.
     *
     * @return the JSON text, new at each call (its time is the current one)
     * @throws IllegalStateException when no tracker has been created in the process yet
     */
    public String toJson() {
        long record = toNative();
        try {
            String json = ZolNative.text(ZolNative.recordJson(record));
            if (json == null) {
                throw new IllegalStateException(ZolNative.lastErrorText("no JSON"));
            }
            return json;
        } finally {
            ZolNative.recordRelease(record);
        }
    }

    /** A library record with these values, owned by the caller. */
    final long toNative() {
        ZolNative.load();
        List<String> own = ownTexts();
        byte[][] texts = new byte[own.size()][];
        for (int i = 0; i < texts.length; i++) {
            texts[i] = Utf8.bytes(getClass().getSimpleName() + " member", own.get(i));
        }
        byte[][] params = null;
        if (requestParams != null) {
            params = new byte[2 * requestParams.size()][];
            int i = 0;
            for (Map.Entry<String, String> entry : requestParams.entrySet()) {
                params[i++] = Utf8.bytes("key", entry.getKey());
                params[i++] = Utf8.bytes("value", entry.getValue());
            }
        }
        long record = ZolNative.recordCreate(kind().ordinal(), texts, params,
                Utf8.bytesOrNull("requestBody", requestBody));
        if (record == 0) {
            throw new IllegalArgumentException(ZolNative.lastErrorText("the record was refused"));
        }
        return record;
    }

    @Override
    public boolean equals(Object other) {
        if (this == other) {
            return true;
        }
        if (other == null || other.getClass() != getClass()) {
            return false;
        }
        long mine = toNative();
        try {
            long theirs = ((ZolPropertiesBase) other).toNative();
            try {
                return ZolNative.recordEquals(mine, theirs);
            } finally {
                ZolNative.recordRelease(theirs);
            }
        } finally {
            ZolNative.recordRelease(mine);
        }
    }

    @Override
    public int hashCode() {
        Integer known = hash;
        if (known == null) {
            long record = toNative();
            try {
                known = ZolNative.recordHash(record);
            } finally {
                ZolNative.recordRelease(record);
            }
            hash = known;
        }
        return known;
    }

    @Override
    public String toString() {
        String known = printed;
        if (known == null) {
            long record = toNative();
            try {
                known = ZolNative.text(ZolNative.recordDescription(record));
            } finally {
                ZolNative.recordRelease(record);
            }
            printed = known;
        }
        return known;
    }
}
