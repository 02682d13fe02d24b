package com.zolsolutions;

import java.util.Arrays;
import java.util.List;
import java.util.Map;

/** The device's identity. Immutable; every member is required. */
public final class ZolDeviceIdentifiedProperties extends ZolPropertiesBase {
    private final String deviceId;

    /**
     * A record without request parameters or request body.
     *
     * @param deviceId the device's identifier
     * @throws NullPointerException when a member is {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     */
    public ZolDeviceIdentifiedProperties(String deviceId) {
        this(deviceId, null, null);
    }

    /**
     * A record with request parameters and a request body.
     *
     * @param deviceId the device's identifier
     * @param requestParams request parameters, kept in their order (copied); {@code null}: absent,
     *     which differs from empty
     * @param requestBody a request body; {@code null}: absent
     * @throws NullPointerException when a member, or a key or value of {@code requestParams}, is
     *     {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     */
    public ZolDeviceIdentifiedProperties(String deviceId, Map<String, String> requestParams, String requestBody) {
        super(requestParams, requestBody);
        Utf8.bytes("deviceId", deviceId);
        this.deviceId = deviceId;
    }

    /** @return the device's identifier */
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
