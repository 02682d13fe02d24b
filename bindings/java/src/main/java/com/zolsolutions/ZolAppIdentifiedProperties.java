package com.zolsolutions;

import java.util.Arrays;
import java.util.List;
import java.util.Map;

/** The host app. Immutable; every member is required. */
public final class ZolAppIdentifiedProperties extends ZolPropertiesBase {
    private final String appName;
    private final String appVersion;

    public ZolAppIdentifiedProperties(String appName, String appVersion) {
        this(appName, appVersion, null, null);
    }

    /** {@code requestParams} and {@code requestBody} may be {@code null} (absent). */
    public ZolAppIdentifiedProperties(String appName, String appVersion, Map<String, String> requestParams, String requestBody) {
        super(requestParams, requestBody);
        Utf8.bytes("appName", appName);
        this.appName = appName;
        Utf8.bytes("appVersion", appVersion);
        this.appVersion = appVersion;
    }

    public String getAppName() {
        return appName;
    }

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
