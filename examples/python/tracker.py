#!/usr/bin/env python3
"""The smallest complete Python host: the capture run of the C++ example through the C interface
(libzolsolutions.so) with ctypes, as Dart's ffi or Swift bind it.

    ZOL_LIBRARY=path/to/libzolsolutions.so python3 tracker.py

Run against the local stand-in of both services: `zol serve` prints its connect-to rules and its
CA file; pass them as ZOL_CONNECT_TO (the rules, comma-separated) and ZOL_CA_FILE.
"""
import ctypes
import os
import sys
import threading

COMPLETION = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_char_p)
ON_FINISHED = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_bool)


class RequestParam(ctypes.Structure):
    _fields_ = [("key", ctypes.c_char_p), ("value", ctypes.c_char_p)]


def load(path):
    """The library with the signatures used here declared, as zolsolutions.h declares them."""
    lib = ctypes.CDLL(path)
    handle, text = ctypes.c_void_p, ctypes.c_char_p
    texts = ctypes.POINTER(ctypes.c_char_p)
    for name, result, arguments in [
        ("ZolSolutions_lastError", text, []),
        ("ZolSolutions_configureSharedSession", ctypes.c_bool, [texts, ctypes.c_size_t, text]),
        ("ZolSolutionsZolTracker_initWithSessionId_platform_clientId_personId", handle,
         [text, ctypes.c_int32, text, text]),
        ("ZolSolutionsZolTracker_release", None, [handle]),
        ("ZolSolutionsZolTracker_sendEventEvent_properties_completionHandler", ctypes.c_bool,
         [handle, ctypes.c_int32, handle, COMPLETION, ctypes.c_void_p]),
        ("ZolSolutionsZolTracker_sendCrashlyticsStackTrace_onFinished_completionHandler",
         ctypes.c_bool, [handle, text, ON_FINISHED, COMPLETION, ctypes.c_void_p]),
        ("ZolSolutionsZolPropertiesBase_release", None, [handle]),
        ("ZolSolutionsZolDefaultProperties_init", handle, []),
        ("ZolSolutionsZolAPIResponseProperties_initWithApiEndpoint_responseCode_responseTime_"
         "responseData_requestParams_requestBody", handle,
         [text, text, text, text, ctypes.POINTER(RequestParam), ctypes.c_size_t, text]),
        ("ZolSolutionsZolErrorProperties_initWithErrorCode_errorMessage", handle, [text, text]),
    ]:
        function = getattr(lib, name)
        function.restype, function.argtypes = result, arguments
    return lib


# The constants of zolsolutions.h used here.
EVENT_START_SDK, EVENT_UPLOAD_ROUTE_CALLED, EVENT_INTERNAL_ERROR = 1, 31, 35
PLATFORM_FLUTTER_ANDROID = 2


class Progress:
    """The callbacks: they run on the library's thread. The ctypes function objects must live
    until the last callback came, so they belong to this object."""

    def __init__(self):
        self.changed = threading.Condition()
        self.errors, self.crash_sent = [], None
        self.on_completion = COMPLETION(self._completed)
        self.on_finished = ON_FINISHED(self._finished)

    def _completed(self, _context, error):
        with self.changed:
            self.errors.append(error.decode() if error else None)  # lent: decoded, so copied
            self.changed.notify_all()

    def _finished(self, _context, sent):
        with self.changed:
            self.crash_sent = bool(sent)

    def wait_for(self, count):
        with self.changed:
            return self.changed.wait_for(lambda: len(self.errors) >= count, timeout=60)


def route_to_stand_in(lib):
    """Only for the stand-in: an app leaves the session as it is."""
    rules, ca_file = os.environ.get("ZOL_CONNECT_TO"), os.environ.get("ZOL_CA_FILE")
    if rules is None or ca_file is None:
        return
    encoded = [rule.encode() for rule in rules.split(",")]
    if not lib.ZolSolutions_configureSharedSession((ctypes.c_char_p * len(encoded))(*encoded),
                                                   len(encoded), ca_file.encode()):
        sys.exit("tracker: " + lib.ZolSolutions_lastError().decode())


def main():
    lib = load(os.environ.get("ZOL_LIBRARY", "libzolsolutions.so"))
    route_to_stand_in(lib)
    tracker = lib.ZolSolutionsZolTracker_initWithSessionId_platform_clientId_personId(
        b"session-42", PLATFORM_FLUTTER_ANDROID, b"client-7", b"person-9")
    if not tracker:
        sys.exit("tracker: " + lib.ZolSolutions_lastError().decode())

    progress = Progress()
    api_response = getattr(lib, "ZolSolutionsZolAPIResponseProperties_initWithApiEndpoint_"
                                "responseCode_responseTime_responseData_requestParams_requestBody")
    route = (RequestParam * 1)(RequestParam(b"route", b"front"))
    reports = [
        (EVENT_START_SDK, lib.ZolSolutionsZolDefaultProperties_init()),
        (EVENT_UPLOAD_ROUTE_CALLED, api_response(b"/upload", b"200", b"350", b"ok", route, 1, None)),
        (EVENT_INTERNAL_ERROR, lib.ZolSolutionsZolErrorProperties_initWithErrorCode_errorMessage(
            b"E42", b"Camera unavailable")),
    ]
    accepted = True
    for event, record in reports:
        accepted &= lib.ZolSolutionsZolTracker_sendEventEvent_properties_completionHandler(
            tracker, event, record, progress.on_completion, None)
        lib.ZolSolutionsZolPropertiesBase_release(record)  # the operation keeps what it needs
    accepted &= lib.ZolSolutionsZolTracker_sendCrashlyticsStackTrace_onFinished_completionHandler(
        tracker, b"Fatal: camera failed\n\tat Camera.open(Camera.kt:42)", progress.on_finished,
        progress.on_completion, None)
    lib.ZolSolutionsZolTracker_release(tracker)  # queued operations still run and call back

    # An interpreter that exits now drops the operations in flight: wait for their handlers.
    if not accepted or not progress.wait_for(4) or any(progress.errors) or not progress.crash_sent:
        sys.exit(f"tracker: not every report went out (errors: {progress.errors})")
    print("tracker: 3 events and a crash report sent")


if __name__ == "__main__":
    main()
