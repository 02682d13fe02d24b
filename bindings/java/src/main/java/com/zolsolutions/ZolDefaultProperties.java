package com.zolsolutions;

import java.util.Collections;
import java.util.List;
import java.util.Map;

/**
 * An event with no members of its own. As in the library, a record of this kind equals only
 * itself, and prints as {@code ZolDefaultProperties@<hash in hex>}.
 */
public final class ZolDefaultProperties extends ZolPropertiesBase {
    /** An event with neither request parameters nor a request body. */
    public ZolDefaultProperties() {
        this(null, null);
    }

    /**
     * An event with request parameters and a request body only.
     *
     * @param requestParams request parameters, kept in their order (copied); {@code null}: absent,
     *     which differs from empty
     * @param requestBody a request body; {@code null}: absent
     * @throws NullPointerException when a key or value of {@code requestParams} is {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     */
    public ZolDefaultProperties(Map<String, String> requestParams, String requestBody) {
        super(requestParams, requestBody);
    }

    @Override
    Kind kind() {
        return Kind.DEFAULT;
    }

    @Override
    List<String> ownTexts() {
        return Collections.emptyList();
    }

    @Override
    public boolean equals(Object other) {
        return this == other;
    }

    @Override
    public int hashCode() {
        return System.identityHashCode(this);
    }

    @Override
    public String toString() {
        return "ZolDefaultProperties@" + Integer.toHexString(hashCode());
    }
}
