package com.zolsolutions;

import java.util.Arrays;
import java.util.List;
import java.util.Map;

/** The device's identity. Immutable; every member is required. */
public final class ZolDeviceIdentifiedProperties extends ZolPropertiesBase {
    private final String deviceId;

    public ZolDeviceIdentifiedProperties(String deviceId) {
        this(deviceId, null, null);
    }

    /** {@code requestParams} and {@code requestBody} may be {@code null} (absent). */
    public ZolDeviceIdentifiedProperties(String deviceId, Map<String, String> requestParams, String requestBody) {
        super(requestParams, requestBody);
        Utf8.bytes("deviceId", deviceId);
        this.deviceId = deviceId;
    }

    public String getDeviceId() {
        return deviceId;
    }

    @Override
    Kind kind() {
        return Kind.DEVICE_IDENTIFIED;
    }

    @Override
    List<String> ownTexts() {
        return Arrays.asList(deviceId);
    }
}
