package com.zolsolutions;

import java.util.Arrays;
import java.util.List;
import java.util.Map;

/** What the host reports about the device. Immutable; every member is required. */
public final class ZolDeviceDataProperties extends ZolPropertiesBase {
    private final String deviceData;

    public ZolDeviceDataProperties(String deviceData) {
        this(deviceData, null, null);
    }

    /** {@code requestParams} and {@code requestBody} may be {@code null} (absent). */
    public ZolDeviceDataProperties(String deviceData, Map<String, String> requestParams, String requestBody) {
        super(requestParams, requestBody);
        Utf8.bytes("deviceData", deviceData);
        this.deviceData = deviceData;
    }

    public String getDeviceData() {
        return deviceData;
    }

    @Override
    Kind kind() {
        return Kind.DEVICE_DATA;
    }

    @Override
    List<String> ownTexts() {
        return Arrays.asList(deviceData);
    }
}
