package com.zolsolutions;

import java.util.ArrayList;
import java.util.List;

/** Passes every request on to another transport, remembering what was handed over and where. */
final class RecordingTransport implements ZolHostTransport {
    private final ZolHostTransport carrier;
    final List<ZolHostRequest> handedOver = new ArrayList<>();
    final List<String> sendThreads = new ArrayList<>();
    final List<Long> cancelled = new ArrayList<>();

    RecordingTransport(ZolHostTransport carrier) {
        this.carrier = carrier;
    }

    @Override
    public void send(ZolHostRequest request) {
        synchronized (this) {
            handedOver.add(request);
            sendThreads.add(Thread.currentThread().getName());
        }
        carrier.send(request);
    }

    @Override
    public void cancel(long id) {
        synchronized (this) {
            cancelled.add(id);
        }
        carrier.cancel(id);
    }
}
