package com.zolsolutions;

/**
 * The kind of an event, as the analytics service groups them. The constants are the library's, in its order: {@link #ordinal()} is the value the
 * library uses and {@link #name()} its name.
 */
public enum ZolEventType {
    USER_INTERACTION,
    API_CALL,
    SDK_STEP,
    SDK_FLOW,
    SDK_ERROR,
    IDENTIFY,
    DEVICE_INFO,
    CRASH;

    private static final int ENUMERATION = 1;

    /** The name on the wire, as the library writes it. */
    public String eventTypeName() {
        ZolNative.load();
        return ZolNative.text(ZolNative.enumName(ENUMERATION, ordinal(), true));
    }
}
