package com.zolsolutions;

/**
 * Where the capture kit runs. The constants are the library's, in its order: {@link #ordinal()} is the value the
 * library uses and {@link #name()} its name.
 */
public enum ZolPlatform {
    NATIVE_ANDROID,
    NATIVE_IOS,
    FLUTTER_ANDROID,
    FLUTTER_IOS,
    REACT_NATIVE_ANDROID,
    REACT_NATIVE_IOS;

    private static final int ENUMERATION = 2;

    /** The name on the wire, as the library writes it. */
    public String platformName() {
        ZolNative.load();
        return ZolNative.text(ZolNative.enumName(ENUMERATION, ordinal(), true));
    }
}
