package com.zolsolutions;

import java.util.Arrays;
import java.util.List;
import java.util.Map;

/** The outcome of a capture. Immutable; every member is required. */
public final class ZolSDKResultProperties extends ZolPropertiesBase {
    private final String result;

    /**
     * A record without request parameters or request body.
     *
     * @param result the outcome of the capture, as the host formats it
     * @throws NullPointerException when a member is {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     */
    public ZolSDKResultProperties(String result) {
        this(result, null, null);
    }

    /**
     * A record with request parameters and a request body.
     *
     * @param result the outcome of the capture, as the host formats it
     * @param requestParams request parameters, kept in their order (copied); {@code null}: absent,
     *     which differs from empty
     * @param requestBody a request body; {@code null}: absent
     * @throws NullPointerException when a member, or a key or value of {@code requestParams}, is
     *     {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     */
    public ZolSDKResultProperties(String result, Map<String, String> requestParams, String requestBody) {
        super(requestParams, requestBody);
        Utf8.bytes("result", result);
        this.result = result;
    }

    /** @return the outcome of the capture, as the host formats it */
    public String getResult() {
        return result;
    }

    @Override
    Kind kind() {
        return Kind.SDK_RESULT;
    }

    @Override
    List<String> ownTexts() {
        return Arrays.asList(result);
    }
}
