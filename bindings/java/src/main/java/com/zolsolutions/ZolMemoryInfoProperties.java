package com.zolsolutions;

import java.util.Arrays;
import java.util.List;
import java.util.Map;

/** Memory figures, as texts the host formats. Immutable; every member is required. */
public final class ZolMemoryInfoProperties extends ZolPropertiesBase {
    private final String memoryUsedInMB;
    private final String freeMemoryInMB;

    public ZolMemoryInfoProperties(String memoryUsedInMB, String freeMemoryInMB) {
        this(memoryUsedInMB, freeMemoryInMB, null, null);
    }

    /** {@code requestParams} and {@code requestBody} may be {@code null} (absent). */
    public ZolMemoryInfoProperties(String memoryUsedInMB, String freeMemoryInMB, Map<String, String> requestParams, String requestBody) {
        super(requestParams, requestBody);
        Utf8.bytes("memoryUsedInMB", memoryUsedInMB);
        this.memoryUsedInMB = memoryUsedInMB;
        Utf8.bytes("freeMemoryInMB", freeMemoryInMB);
        this.freeMemoryInMB = freeMemoryInMB;
    }

    public String getMemoryUsedInMB() {
        return memoryUsedInMB;
    }

    public String getFreeMemoryInMB() {
        return freeMemoryInMB;
    }

    @Override
    Kind kind() {
        return Kind.MEMORY_INFO;
    }

    @Override
    List<String> ownTexts() {
        return Arrays.asList(memoryUsedInMB, freeMemoryInMB);
    }
}
