package com.zolsolutions;

import java.util.Arrays;
import java.util.List;
import java.util.Map;

/** The capture kit's configuration. Immutable; every member is required. */
public final class ZolSDKConfigurationProperties extends ZolPropertiesBase {
    private final String configuration;

    public ZolSDKConfigurationProperties(String configuration) {
        this(configuration, null, null);
    }

    /** {@code requestParams} and {@code requestBody} may be {@code null} (absent). */
    public ZolSDKConfigurationProperties(String configuration, Map<String, String> requestParams, String requestBody) {
        super(requestParams, requestBody);
        Utf8.bytes("configuration", configuration);
        this.configuration = configuration;
    }

    public String getConfiguration() {
        return configuration;
    }

    @Override
    Kind kind() {
        return Kind.SDK_CONFIGURATION;
    }

    @Override
    List<String> ownTexts() {
        return Arrays.asList(configuration);
    }
}
