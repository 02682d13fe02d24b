package com.zolsolutions;

import java.util.Arrays;
import java.util.List;
import java.util.Map;

/** An error of the capture kit. Immutable; every member is required. */
public final class ZolErrorProperties extends ZolPropertiesBase {
    private final String errorCode;
    private final String errorMessage;

    /**
     * A record without request parameters or request body.
     *
     * @param errorCode the kit's code for the error ("E42")
     * @param errorMessage what went wrong, in words
     * @throws NullPointerException when a member is {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     */
    public ZolErrorProperties(String errorCode, String errorMessage) {
        this(errorCode, errorMessage, null, null);
    }

    /**
     * A record with request parameters and a request body.
     *
     * @param errorCode the kit's code for the error ("E42")
     * @param errorMessage what went wrong, in words
     * @param requestParams request parameters, kept in their order (copied); {@code null}: absent,
     *     which differs from empty
     * @param requestBody a request body; {@code null}: absent
     * @throws NullPointerException when a member, or a key or value of {@code requestParams}, is
     *     {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     */
    public ZolErrorProperties(String errorCode, String errorMessage, Map<String, String> requestParams, String requestBody) {
        super(requestParams, requestBody);
        Utf8.bytes("errorCode", errorCode);
        this.errorCode = errorCode;
        Utf8.bytes("errorMessage", errorMessage);
        this.errorMessage = errorMessage;
    }

    /** @return the kit's code for the error ("E42") */
    public String getErrorCode() {
        return errorCode;
    }

    /** @return what went wrong, in words */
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
