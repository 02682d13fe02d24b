package com.zolsolutions;

import java.util.Arrays;
import java.util.List;
import java.util.Map;

/** The outcome of a capture. Immutable; every member is required. */
public final class ZolSDKResultProperties extends ZolPropertiesBase {
    private final String result;

    public ZolSDKResultProperties(String result) {
        this(result, null, null);
    }

    /** {@code requestParams} and {@code requestBody} may be {@code null} (absent). */
    public ZolSDKResultProperties(String result, Map<String, String> requestParams, String requestBody) {
        super(requestParams, requestBody);
        Utf8.bytes("result", result);
        this.result = result;
    }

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
