package com.zolsolutions;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;

/** The permissions a step asked for or was granted, in order. Immutable. */
public final class ZolPermissionProperties extends ZolPropertiesBase {
    private final List<String> permissions;

    public ZolPermissionProperties(List<String> permissions) {
        this(permissions, null, null);
    }

    /** {@code requestParams} and {@code requestBody} may be {@code null} (absent). */
    public ZolPermissionProperties(List<String> permissions, Map<String, String> requestParams,
            String requestBody) {
        super(requestParams, requestBody);
        List<String> copy = new ArrayList<>(permissions);
        for (String permission : copy) {
            Utf8.bytes("a permission", permission);
        }
        this.permissions = Collections.unmodifiableList(copy);
    }

    /** Unmodifiable. */
    public List<String> getPermissions() {
        return permissions;
    }

    @Override
    Kind kind() {
        return Kind.PERMISSION;
    }

    @Override
    List<String> ownTexts() {
        return permissions;
    }
}
