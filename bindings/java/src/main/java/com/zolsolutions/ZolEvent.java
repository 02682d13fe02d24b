package com.zolsolutions;

/**
 * An analytics event the tracker reports. The constants are the library's, in its order: {@link #ordinal()} is the value the
 * library uses and {@link #name()} its name.
 */
public enum ZolEvent {
    /** Sent under {@link ZolEventType#IDENTIFY}. */
    IDENTIFY,
    /** Sent under {@link ZolEventType#USER_INTERACTION}. */
    START_SDK,
    /** Sent under {@link ZolEventType#USER_INTERACTION}. */
    CAMERA_PERMISSION_REQUESTED,
    /** Sent under {@link ZolEventType#USER_INTERACTION}. */
    CAMERA_PERMISSION_GRANTED,
    /** Sent under {@link ZolEventType#USER_INTERACTION}. */
    CAMERA_PERMISSION_DENIED,
    /** Sent under {@link ZolEventType#USER_INTERACTION}. */
    PREVIEW_SCREEN_RETRY_CLICKED,
    /** Sent under {@link ZolEventType#USER_INTERACTION}. */
    PREVIEW_ACCEPTED,
    /** Sent under {@link ZolEventType#USER_INTERACTION}. */
    FIRST_OPEN,
    /** Sent under {@link ZolEventType#USER_INTERACTION}. */
    PERMISSION_REQUESTED,
    /** Sent under {@link ZolEventType#USER_INTERACTION}. */
    PERMISSION_GRANTED,
    /** Sent under {@link ZolEventType#USER_INTERACTION}. */
    PERMISSION_DENIED,
    /** Sent under {@link ZolEventType#SDK_STEP}. */
    CAPTURE_SCREEN_OPENED,
    /** Sent under {@link ZolEventType#SDK_STEP}. */
    DOCUMENT_FRONT_CAPTURE_STARTED,
    /** Sent under {@link ZolEventType#SDK_STEP}. */
    DOCUMENT_BACK_CAPTURE_STARTED,
    /** Sent under {@link ZolEventType#SDK_STEP}. */
    DOCUMENT_CAPTURED_VALIDATED,
    /** Sent under {@link ZolEventType#SDK_STEP}. */
    SDK_RESULT,
    /** Sent under {@link ZolEventType#SDK_STEP}. */
    SDK_CLOSED,
    /** Sent under {@link ZolEventType#SDK_STEP}. */
    SDK_CONFIGURATION,
    /** Sent under {@link ZolEventType#SDK_STEP}. */
    APP_IDENTIFIED,
    /** Sent under {@link ZolEventType#SDK_STEP}. */
    DEVICE_IDENTIFIED,
    /** Sent under {@link ZolEventType#SDK_STEP}. */
    DEVICE_DATA,
    /** Sent under {@link ZolEventType#SDK_STEP}. */
    CAPTURE_REQUESTED,
    /** Sent under {@link ZolEventType#SDK_STEP}. */
    CAPTURE_TAKEN,
    /** Sent under {@link ZolEventType#SDK_STEP}. */
    CAPTURE_INVALID,
    /** Sent under {@link ZolEventType#SDK_STEP}. */
    CAPTURE_FINISHED,
    /** Sent under {@link ZolEventType#SDK_STEP}. */
    QUALITY_VERIFIED,
    /** Sent under {@link ZolEventType#DEVICE_INFO}. */
    MEMORY_INFO,
    /** Sent under {@link ZolEventType#SDK_FLOW}. */
    DOCUMENT_VALIDATED,
    /** Sent under {@link ZolEventType#SDK_FLOW}. */
    DOCUMENT_CAPTURE_COMPLETED,
    /** Sent under {@link ZolEventType#SDK_FLOW}. */
    PREVIEW_SCREEN_OPENED,
    /** Sent under {@link ZolEventType#API_CALL}. */
    ATTESTATION_ROUTE_CALLED,
    /** Sent under {@link ZolEventType#API_CALL}. */
    UPLOAD_ROUTE_CALLED,
    /** Sent under {@link ZolEventType#API_CALL}. */
    VALIDATION_ROUTE_CALLED,
    /** Sent under {@link ZolEventType#API_CALL}. */
    IMAGE_UPLOAD_LINKS_ROUTE_CALLED,
    /** Sent under {@link ZolEventType#API_CALL}. */
    API_RESPONSE,
    /** Sent under {@link ZolEventType#SDK_ERROR}. */
    INTERNAL_ERROR,
    /** Sent under {@link ZolEventType#SDK_ERROR}. */
    SERVER_DOWN_ERROR,
    /** Sent under {@link ZolEventType#SDK_ERROR}. */
    NETWORK_ERROR,
    /** Sent under {@link ZolEventType#SDK_ERROR}. */
    SERVER_ERROR,
    /** Sent under {@link ZolEventType#SDK_ERROR}. */
    PROVIDER_INSTALLATION_ERROR,
    /** Sent under {@link ZolEventType#SDK_ERROR}. */
    SECURITY_ERROR,
    /** Sent under {@link ZolEventType#CRASH}. */
    CRASH;

    private static final int ENUMERATION = 0;

    /**
     * The name on the wire, as the library writes it.
     *
     * @return the constant's name in lower case ("sdk_result")
     */
    public String eventName() {
        ZolNative.load();
        return ZolNative.text(ZolNative.enumName(ENUMERATION, ordinal(), true));
    }
}
