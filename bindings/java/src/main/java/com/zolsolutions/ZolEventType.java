package com.zolsolutions;

/**
 * The kind of an event, as the analytics service groups them. The constants are the library's, in its order: {@link #ordinal()} is the value the
 * library uses and {@link #name()} its name.
 */
public enum ZolEventType {
    /** Something the user did on the kit's screens. */
    USER_INTERACTION,
    /** A call of the capture service's API and its answer. */
    API_CALL,
    /** A step of a capture run. */
    SDK_STEP,
    /** A milestone of a capture run's flow. */
    SDK_FLOW,
    /** An error the kit met. */
    SDK_ERROR,
    /** The identify call that binds a session to its person. */
    IDENTIFY,
    /** What the device reports about itself (memory). */
    DEVICE_INFO,
    /** A crash report. */
    CRASH;

    private static final int ENUMERATION = 1;

    /**
     * The name on the wire, as the library writes it.
     *
     * @return the constant's name in lower case ("sdk_step")
     */
    public String eventTypeName() {
        ZolNative.load();
        return ZolNative.text(ZolNative.enumName(ENUMERATION, ordinal(), true));
    }
}
