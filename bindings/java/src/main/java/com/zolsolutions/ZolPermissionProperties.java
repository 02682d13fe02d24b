package com.zolsolutions;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;

/** The permissions a step asked for or was granted, in order. Immutable. */
public final class ZolPermissionProperties extends ZolPropertiesBase {
    private final List<String> permissions;

    /**
     * A record without request parameters or request body.
     *
     * @param permissions the permissions in order, possibly none (copied)
     * @throws NullPointerException when a member is {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     */
    public ZolPermissionProperties(List<String> permissions) {
        this(permissions, null, null);
    }

    /**
     * A record with request parameters and a request body.
     *
     * @param permissions the permissions in order, possibly none (copied)
     * @param requestParams request parameters, kept in their order (copied); {@code null}: absent,
     *     which differs from empty
     * @param requestBody a request body; {@code null}: absent
     * @throws NullPointerException when a member, or a key or value of {@code requestParams}, is
     *     {@code null}
     * @throws IllegalArgumentException when a text holds U+0000 or an unpaired surrogate
     */
    public ZolPermissionProperties(List<String> permissions, Map<String, String> requestParams,
            String requestBody) {
        super(requestParams, requestBody);
        List<String> copy = new ArrayList<>(permissions);
        for (String permission : copy) {
            Utf8.bytes("a permission", permission);
        }
        this.permissions = Collections.unmodifiableList(copy);
    }

    /** @return the permissions in order, unmodifiable */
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
