package com.zolsolutions;

import java.nio.charset.StandardCharsets;
import java.util.Collections;

/**
 * Answers every request at once, on the library's thread, without a network: the switch
 * document with the switch on for reads, 200 for posts.
 */
final class AnsweringTransport implements ZolHostTransport {
    static final byte[] SWITCH_ON = "{\"fields\":{\"enabled\":{\"booleanValue\":true}}}"
            .getBytes(StandardCharsets.UTF_8);

    @Override
    public void send(ZolHostRequest request) {
        byte[] body = request.getMethod().equals("GET") ? SWITCH_ON : "OK".getBytes(StandardCharsets.UTF_8);
        request.complete(200, Collections.emptyList(), body);
    }
}
