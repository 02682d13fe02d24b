package com.zolsolutions;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.Arrays;
import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.function.Supplier;
import org.junit.jupiter.api.Test;

/** The Java values agree with the library's: enumerations, and records' equality, hash and print. */
class RecordsAndEnumerationsTest {
    private static Map<String, String> params(String... keysAndValues) {
        Map<String, String> params = new LinkedHashMap<>();
        for (int i = 0; i < keysAndValues.length; i += 2) {
            params.put(keysAndValues[i], keysAndValues[i + 1]);
        }
        return params;
    }

    @Test
    void theEnumerationsHaveTheLibrarysConstantsInItsOrder() {
        Enum<?>[][] enumerations = {
            ZolEvent.values(), ZolEventType.values(), ZolPlatform.values(), ZolFeatureToggleEvent.values()
        };
        for (int e = 0; e < enumerations.length; e++) {
            assertEquals(ZolNative.enumCount(e), enumerations[e].length);
            for (Enum<?> constant : enumerations[e]) {
                assertEquals(constant.name(), ZolNative.text(ZolNative.enumName(e, constant.ordinal(), false)));
            }
        }
        assertEquals("sdk_result", ZolEvent.SDK_RESULT.eventName());
        assertEquals("user_interaction", ZolEventType.USER_INTERACTION.eventTypeName());
        assertEquals("react_native_android", ZolPlatform.REACT_NATIVE_ANDROID.platformName());
        assertEquals("crash_handler", ZolFeatureToggleEvent.CRASHLYTICS.featureName());
    }

    /** Each row: two makers of equal records, and one of a record that differs in one member. */
    @Test
    void recordsPrintCompareAndHashAsTheLibrarysDo() {
        Object[][] rows = {
            {(Supplier<ZolPropertiesBase>) () -> new ZolErrorProperties("E42", "Zo\u00eb \uD83D\uDCF7"),
                (Supplier<ZolPropertiesBase>) () -> new ZolErrorProperties("E42", "Zo\u00eb \uD83D\uDCF7", params("a", "1"), null),
                "ZolErrorProperties(errorCode=E42, errorMessage=Zo\u00eb \uD83D\uDCF7, requestParams=null, requestBody=null)"},
            {(Supplier<ZolPropertiesBase>) () -> new ZolAPIResponseProperties("/u", "200", "3", "ok", params("b", "2", "a", "1"), "x"),
                (Supplier<ZolPropertiesBase>) () -> new ZolAPIResponseProperties("/u", "200", "3", "ok", params("b", "2", "a", "1"), null),
                null},
            {(Supplier<ZolPropertiesBase>) () -> new ZolAppIdentifiedProperties("app", "1.0", params(), ""),
                (Supplier<ZolPropertiesBase>) () -> new ZolAppIdentifiedProperties("app", "1.0"), null},
            {(Supplier<ZolPropertiesBase>) () -> new ZolDeviceDataProperties("d"),
                (Supplier<ZolPropertiesBase>) () -> new ZolDeviceDataProperties("e"), null},
            {(Supplier<ZolPropertiesBase>) () -> new ZolDeviceIdentifiedProperties("id"),
                (Supplier<ZolPropertiesBase>) () -> new ZolDeviceIdentifiedProperties("id", null, ""), null},
            {(Supplier<ZolPropertiesBase>) () -> new ZolMemoryInfoProperties("512", "128"),
                (Supplier<ZolPropertiesBase>) () -> new ZolMemoryInfoProperties("128", "512"), null},
            {(Supplier<ZolPropertiesBase>) () -> new ZolPermissionProperties(Arrays.asList("camera", "mic")),
                (Supplier<ZolPropertiesBase>) () -> new ZolPermissionProperties(Arrays.asList("mic", "camera")), null},
            {(Supplier<ZolPropertiesBase>) () -> new ZolSDKConfigurationProperties("{}"),
                (Supplier<ZolPropertiesBase>) () -> new ZolSDKConfigurationProperties("{ }"), null},
            {(Supplier<ZolPropertiesBase>) () -> new ZolSDKResultProperties("ok"),
                (Supplier<ZolPropertiesBase>) () -> new ZolSDKResultProperties("ok", Collections.<String, String>emptyMap(), null), null},
        };
        for (Object[] row : rows) {
            @SuppressWarnings("unchecked")
            ZolPropertiesBase one = ((Supplier<ZolPropertiesBase>) row[0]).get();
            @SuppressWarnings("unchecked")
            ZolPropertiesBase same = ((Supplier<ZolPropertiesBase>) row[0]).get();
            @SuppressWarnings("unchecked")
            ZolPropertiesBase other = ((Supplier<ZolPropertiesBase>) row[1]).get();
            String name = one.getClass().getSimpleName();
            assertEquals(one, same, name);
            assertEquals(one.hashCode(), same.hashCode(), name);
            assertEquals(one.toString(), same.toString(), name);
            assertNotEquals(one, other, name);
            assertNotEquals(other, one, name);
            assertNotEquals(one.toString(), other.toString(), name);
            assertTrue(one.toString().startsWith(name + "("), one.toString());
            if (row[2] != null) {
                assertEquals(row[2], one.toString());
            }
        }
        assertNotEquals(new ZolDeviceDataProperties("x"), new ZolDeviceIdentifiedProperties("x"));
    }

    @Test
    void aDefaultRecordEqualsOnlyItself() {
        ZolDefaultProperties one = new ZolDefaultProperties();
        assertEquals(one, one);
        assertNotEquals(one, new ZolDefaultProperties());
        assertEquals("ZolDefaultProperties@" + Integer.toHexString(one.hashCode()), one.toString());
    }

    @Test
    void textsTheLibraryCannotHoldAreRefusedNotChanged() {
        assertThrows(IllegalArgumentException.class, () -> new ZolErrorProperties("E\u00001", "m"));
        assertThrows(IllegalArgumentException.class, () -> new ZolErrorProperties("E1", "lone \uD83D here"));
        assertThrows(IllegalArgumentException.class, () -> new ZolDefaultProperties(params("k", "v\u0000"), null));
        assertThrows(NullPointerException.class, () -> new ZolErrorProperties(null, "m"));
        assertThrows(NullPointerException.class, () -> new ZolTracker("s", null, "c", "p"));
    }

    @Test
    void theJsonOfARecordCarriesTheIdentityAndEveryCharacterIntact() {
        // The identity the record shows is that of the most recently created tracker.
        try (ZolTracker identity = new ZolTracker("s", ZolPlatform.NATIVE_ANDROID, "client-\uD83D\uDCF7", "person")) {
            assertTrue(identity != null);
            String json = new ZolErrorProperties("E1", "\u65e5\u672c \uD83D\uDCF7").toJson();
            assertTrue(json.startsWith("{\"platform\":\"native_android\",\"clientId\":\"client-\uD83D\uDCF7\""), json);
            assertTrue(json.endsWith("\"errorCode\":\"E1\",\"errorMessage\":\"\u65e5\u672c \uD83D\uDCF7\"}"), json);
        }
    }

    @Test
    void aClosedTrackerRefusesToSend() {
        ZolTracker tracker = CaptureRunTest.newTracker();
        tracker.close();
        tracker.close();
        assertThrows(IllegalStateException.class,
                () -> tracker.sendEvent(ZolEvent.CRASH, new ZolDefaultProperties(), null));
    }
}
