package com.zolsolutions;

/**
 * Where the capture kit runs. The constants are the library's, in its order: {@link #ordinal()} is the value the
 * library uses and {@link #name()} its name.
 */
public enum ZolPlatform {
    /** An Android app in Java or Kotlin. */
    NATIVE_ANDROID,
    /** An iOS app in Swift or Objective-C. */
    NATIVE_IOS,
    /** A Flutter app on Android. */
    FLUTTER_ANDROID,
    /** A Flutter app on iOS. */
    FLUTTER_IOS,
    /** A React Native app on Android. */
    REACT_NATIVE_ANDROID,
    /** A React Native app on iOS. */
    REACT_NATIVE_IOS;

    private static final int ENUMERATION = 2;

    /**
     * The name on the wire, as the library writes it.
     *
     * @return the constant's name in lower case ("react_native_ios")
     */
    public String platformName() {
        ZolNative.load();
        return ZolNative.text(ZolNative.enumName(ENUMERATION, ordinal(), true));
    }
}
