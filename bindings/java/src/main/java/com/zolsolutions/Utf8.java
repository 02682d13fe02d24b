package com.zolsolutions;

import java.nio.charset.StandardCharsets;

/**
 * Texts on their way into the library. They cross as UTF-8, so every character arrives as it is,
 * also those outside the Basic Multilingual Plane; what UTF-8 cannot carry faithfully, or the
 * library's NUL-terminated texts cannot hold, is refused instead of being changed silently.
 */
final class Utf8 {
    private Utf8() {}

    static byte[] bytes(String what, String text) {
        if (text == null) {
            throw new NullPointerException(what + " is null");
        }
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c == '\0') {
                throw new IllegalArgumentException(what + " contains U+0000 at index " + i);
            }
            if (Character.isHighSurrogate(c) && i + 1 < text.length()
                    && Character.isLowSurrogate(text.charAt(i + 1))) {
                i++;
            } else if (Character.isSurrogate(c)) {
                throw new IllegalArgumentException(what + " contains an unpaired surrogate at index " + i);
            }
        }
        return text.getBytes(StandardCharsets.UTF_8);
    }

    static byte[] bytesOrNull(String what, String text) {
        return text == null ? null : bytes(what, text);
    }
}
