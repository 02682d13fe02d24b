package com.zolsolutions;

import java.util.Arrays;
import java.util.List;
import java.util.Map;

/** What the host reports about the device. Immutable; every member is required. */
public final class ZolDeviceDataProperties extends ZolPropertiesBase {
    private final String deviceData;

    /**
     * A record without request parameters or request body.
     *
     * @param deviceData a description of the device, as the host formats it
     * @throws NullPointerException when a member is {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     */
    public ZolDeviceDataProperties(String deviceData) {
        this(deviceData, null, null);
    }

    /**
     * A record with request parameters and a request body.
     *
     * @param deviceData a description of the device, as the host formats it
     * @param requestParams request parameters, kept in their order (copied); {@code null}: absent,
     *     which differs from empty
     * @param requestBody a request body; {@code null}: absent
     * @throws NullPointerException when a member, or a key or value of {@code requestParams}, is
     *     {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     */
    public ZolDeviceDataProperties(String deviceData, Map<String, String> requestParams, String requestBody) {
        super(requestParams, requestBody);
        Utf8.bytes("deviceData", deviceData);
        this.deviceData = deviceData;
    }

    /** @return a description of the device, as the host formats it */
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
