package com.zolsolutions;

import java.util.Arrays;
import java.util.List;
import java.util.Map;

/** The capture kit's configuration. Immutable; every member is required. */
public final class ZolSDKConfigurationProperties extends ZolPropertiesBase {
    private final String configuration;

    /**
     * A record without request parameters or request body.
     *
     * @param configuration the kit's configuration, as the host formats it
     * @throws NullPointerException when a member is {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     */
    public ZolSDKConfigurationProperties(String configuration) {
        this(configuration, null, null);
    }

    /**
     * A record with request parameters and a request body.
     *
     * @param configuration the kit's configuration, as the host formats it
     * @param requestParams request parameters, kept in their order (copied); {@code null}: absent,
     *     which differs from empty
     * @param requestBody a request body; {@code null}: absent
     * @throws NullPointerException when a member, or a key or value of {@code requestParams}, is
     *     {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     */
    public ZolSDKConfigurationProperties(String configuration, Map<String, String> requestParams, String requestBody) {
        super(requestParams, requestBody);
        Utf8.bytes("configuration", configuration);
        this.configuration = configuration;
    }

    /** @return the kit's configuration, as the host formats it */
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
