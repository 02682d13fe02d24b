package com.zolsolutions;

import java.util.Arrays;
import java.util.List;
import java.util.Map;

/** Memory figures, as texts the host formats. Immutable; every member is required. */
public final class ZolMemoryInfoProperties extends ZolPropertiesBase {
    private final String memoryUsedInMB;
    private final String freeMemoryInMB;

    /**
     * A record without request parameters or request body.
     *
     * @param memoryUsedInMB memory in use, in megabytes, as text the host formats
     * @param freeMemoryInMB free memory, in megabytes, as text the host formats
     * @throws NullPointerException when a member is {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     */
    public ZolMemoryInfoProperties(String memoryUsedInMB, String freeMemoryInMB) {
        this(memoryUsedInMB, freeMemoryInMB, null, null);
    }

    /**
     * A record with request parameters and a request body.
     *
     * @param memoryUsedInMB memory in use, in megabytes, as text the host formats
     * @param freeMemoryInMB free memory, in megabytes, as text the host formats
     * @param requestParams request parameters, kept in their order (copied); {@code null}: absent,
     *     which differs from empty
     * @param requestBody a request body; {@code null}: absent
     * @throws NullPointerException when a member, or a key or value of {@code requestParams}, is
     *     {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     */
    public ZolMemoryInfoProperties(String memoryUsedInMB, String freeMemoryInMB, Map<String, String> requestParams, String requestBody) {
        super(requestParams, requestBody);
        Utf8.bytes("memoryUsedInMB", memoryUsedInMB);
        this.memoryUsedInMB = memoryUsedInMB;
        Utf8.bytes("freeMemoryInMB", freeMemoryInMB);
        this.freeMemoryInMB = freeMemoryInMB;
    }

    /** @return memory in use, in megabytes, as text the host formats */
    public String getMemoryUsedInMB() {
        return memoryUsedInMB;
    }

    /** @return free memory, in megabytes, as text the host formats */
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
