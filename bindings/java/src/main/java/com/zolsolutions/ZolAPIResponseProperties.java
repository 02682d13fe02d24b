package com.zolsolutions;

import java.util.Arrays;
import java.util.List;
import java.util.Map;

/** The answer of one of the capture kit's own API calls. Immutable; every member is required. */
public final class ZolAPIResponseProperties extends ZolPropertiesBase {
    private final String apiEndpoint;
    private final String responseCode;
    private final String responseTime;
    private final String responseData;

    public ZolAPIResponseProperties(String apiEndpoint, String responseCode, String responseTime, String responseData) {
        this(apiEndpoint, responseCode, responseTime, responseData, null, null);
    }

    /** {@code requestParams} and {@code requestBody} may be {@code null} (absent). */
    public ZolAPIResponseProperties(String apiEndpoint, String responseCode, String responseTime, String responseData, Map<String, String> requestParams, String requestBody) {
        super(requestParams, requestBody);
        Utf8.bytes("apiEndpoint", apiEndpoint);
        this.apiEndpoint = apiEndpoint;
        Utf8.bytes("responseCode", responseCode);
        this.responseCode = responseCode;
        Utf8.bytes("responseTime", responseTime);
        this.responseTime = responseTime;
        Utf8.bytes("responseData", responseData);
        this.responseData = responseData;
    }

    public String getApiEndpoint() {
        return apiEndpoint;
    }

    public String getResponseCode() {
        return responseCode;
    }

    public String getResponseTime() {
        return responseTime;
    }

    public String getResponseData() {
        return responseData;
    }

    @Override
    Kind kind() {
        return Kind.API_RESPONSE;
    }

    @Override
    List<String> ownTexts() {
        return Arrays.asList(apiEndpoint, responseCode, responseTime, responseData);
    }
}
