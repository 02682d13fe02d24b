package com.zolsolutions;

import java.util.Arrays;
import java.util.List;
import java.util.Map;

/** The host app. Immutable; every member is required. */
public final class ZolAppIdentifiedProperties extends ZolPropertiesBase {
    private final String appName;
    private final String appVersion;

    /**
     * A record without request parameters or request body.
     *
     * @param appName the host app's name
     * @param appVersion the host app's version
     * @throws NullPointerException when a member is {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     */
    public ZolAppIdentifiedProperties(String appName, String appVersion) {
        this(appName, appVersion, null, null);
    }

    /**
     * A record with request parameters and a request body.
     *
     * @param appName the host app's name
     * @param appVersion the host app's version
     * @param requestParams request parameters, kept in their order (copied); {@code null}: absent,
     *     which differs from empty
     * @param requestBody a request body; {@code null}: absent
     * @throws NullPointerException when a member, or a key or value of {@code requestParams}, is
     *     {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     */
    public ZolAppIdentifiedProperties(String appName, String appVersion, Map<String, String> requestParams, String requestBody) {
        super(requestParams, requestBody);
        Utf8.bytes("appName", appName);
        this.appName = appName;
        Utf8.bytes("appVersion", appVersion);
        this.appVersion = appVersion;
    }

    /** @return the host app's name */
    public String getAppName() {
        return appName;
    }

    /** @return the host app's version */
    public String getAppVersion() {
        return appVersion;
    }

    @Override
    Kind kind() {
        return Kind.APP_IDENTIFIED;
    }

    @Override
    List<String> ownTexts() {
        return Arrays.asList(appName, appVersion);
    }
}
