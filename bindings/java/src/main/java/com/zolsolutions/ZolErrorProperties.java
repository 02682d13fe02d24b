package com.zolsolutions;

import java.util.Arrays;
import java.util.List;
import java.util.Map;

/** An error of the capture kit. Immutable; every member is required. */
public final class ZolErrorProperties extends ZolPropertiesBase {
    private final String errorCode;
    private final String errorMessage;

    public ZolErrorProperties(String errorCode, String errorMessage) {
        this(errorCode, errorMessage, null, null);
    }

    /** {@code requestParams} and {@code requestBody} may be {@code null} (absent). */
    public ZolErrorProperties(String errorCode, String errorMessage, Map<String, String> requestParams, String requestBody) {
        super(requestParams, requestBody);
        Utf8.bytes("errorCode", errorCode);
        this.errorCode = errorCode;
        Utf8.bytes("errorMessage", errorMessage);
        this.errorMessage = errorMessage;
    }

    public String getErrorCode() {
        return errorCode;
    }

    public String getErrorMessage() {
        return errorMessage;
    }

    @Override
    Kind kind() {
        return Kind.ERROR;
    }

    @Override
    List<String> ownTexts() {
        return Arrays.asList(errorCode, errorMessage);
    }
}
