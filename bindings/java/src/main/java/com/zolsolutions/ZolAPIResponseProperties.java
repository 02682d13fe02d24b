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

    /**
     * A record without request parameters or request body.
     *
     * @param apiEndpoint the route the kit called ("/upload")
     * @param responseCode its HTTP status, as text ("200")
     * @param responseTime how long the call took, as text the host formats ("350")
     * @param responseData what the route answered, as the host chooses to report it
     * @throws NullPointerException when a member is {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     */
    public ZolAPIResponseProperties(String apiEndpoint, String responseCode, String responseTime, String responseData) {
        this(apiEndpoint, responseCode, responseTime, responseData, null, null);
    }

    /**
     * A record with request parameters and a request body.
     *
     * @param apiEndpoint the route the kit called ("/upload")
     * @param responseCode its HTTP status, as text ("200")
     * @param responseTime how long the call took, as text the host formats ("350")
     * @param responseData what the route answered, as the host chooses to report it
     * @param requestParams request parameters, kept in their order (copied); {@code null}: absent,
     *     which differs from empty
     * @param requestBody a request body; {@code null}: absent
     * @throws NullPointerException when a member, or a key or value of {@code requestParams}, is
     *     {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     */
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

    /** @return the route the kit called ("/upload") */
    public String getApiEndpoint() {
        return apiEndpoint;
    }

    /** @return its HTTP status, as text ("200") */
    public String getResponseCode() {
        return responseCode;
    }

    /** @return how long the call took, as text the host formats ("350") */
    public String getResponseTime() {
        return responseTime;
    }

    /** @return what the route answered, as the host chooses to report it */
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
