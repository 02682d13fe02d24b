package com.zolsolutions;

/**
 * The two remote switches. The constants are the library's, in its order: {@link #ordinal()} is the value the
 * library uses and {@link #name()} its name.
 */
public enum ZolFeatureToggleEvent {
    /** Whether crash reports are sent ({@link ZolTracker#sendCrashlytics}). */
    CRASHLYTICS,
    /** Whether events are sent ({@link ZolTracker#sendEvent}). */
    ANALYTICS;

    private static final int ENUMERATION = 3;

    /**
     * The name on the wire, as the library writes it.
     *
     * @return the name of the switch's document ("crash_handler", "analytics_handler")
     */
    public String featureName() {
        ZolNative.load();
        return ZolNative.text(ZolNative.enumName(ENUMERATION, ordinal(), true));
    }
}
