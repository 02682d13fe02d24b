package com.zolsolutions;

/**
 * The two remote switches. The constants are the library's, in its order: {@link #ordinal()} is the value the
 * library uses and {@link #name()} its name.
 */
public enum ZolFeatureToggleEvent {
    CRASHLYTICS,
    ANALYTICS;

    private static final int ENUMERATION = 3;

    /** The name on the wire, as the library writes it. */
    public String featureName() {
        ZolNative.load();
        return ZolNative.text(ZolNative.enumName(ENUMERATION, ordinal(), true));
    }
}
