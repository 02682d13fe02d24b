package com.zolsolutions;

import java.util.Collections;
import java.util.List;
import java.util.Map;

/**
 * An event with no members of its own. As in the library, a record of this kind equals only
 * itself, and prints as {@code ZolDefaultProperties@<hash in hex>}.
 */
public final class ZolDefaultProperties extends ZolPropertiesBase {
    public ZolDefaultProperties() {
        this(null, null);
    }

    /** {@code requestParams} and {@code requestBody} may be {@code null} (absent). */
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
