package com.zolsolutions;

/**
 * An analytics event the tracker reports. The constants are the library's, in its order: {@link #ordinal()} is the value the
 * library uses and {@link #name()} its name.
 */
public enum ZolEvent {
    IDENTIFY,
    START_SDK,
    CAMERA_PERMISSION_REQUESTED,
    CAMERA_PERMISSION_GRANTED,
    CAMERA_PERMISSION_DENIED,
    PREVIEW_SCREEN_RETRY_CLICKED,
    PREVIEW_ACCEPTED,
    FIRST_OPEN,
    PERMISSION_REQUESTED,
    PERMISSION_GRANTED,
    PERMISSION_DENIED,
    CAPTURE_SCREEN_OPENED,
    DOCUMENT_FRONT_CAPTURE_STARTED,
    DOCUMENT_BACK_CAPTURE_STARTED,
    DOCUMENT_CAPTURED_VALIDATED,
    SDK_RESULT,
    SDK_CLOSED,
    SDK_CONFIGURATION,
    APP_IDENTIFIED,
    DEVICE_IDENTIFIED,
    DEVICE_DATA,
    CAPTURE_REQUESTED,
    CAPTURE_TAKEN,
    CAPTURE_INVALID,
    CAPTURE_FINISHED,
    QUALITY_VERIFIED,
    MEMORY_INFO,
    DOCUMENT_VALIDATED,
    DOCUMENT_CAPTURE_COMPLETED,
    PREVIEW_SCREEN_OPENED,
    ATTESTATION_ROUTE_CALLED,
    UPLOAD_ROUTE_CALLED,
    VALIDATION_ROUTE_CALLED,
    IMAGE_UPLOAD_LINKS_ROUTE_CALLED,
    API_RESPONSE,
    INTERNAL_ERROR,
    SERVER_DOWN_ERROR,
    NETWORK_ERROR,
    SERVER_ERROR,
    PROVIDER_INSTALLATION_ERROR,
    SECURITY_ERROR,
    CRASH;

    private static final int ENUMERATION = 0;

    /** The name on the wire, as the library writes it. */
    public String eventName() {
        ZolNative.load();
        return ZolNative.text(ZolNative.enumName(ENUMERATION, ordinal(), true));
    }
}
