"""A host transport written the way a Python host would write one: libzolsolutions.so hands each
request over through ctypes, and Python's own HTTP stack (http.client over ssl) carries it on a
thread of its own, verifying the server against a given CA and reaching the service hosts where
connect-to rules say ("HOST:PORT:CONNECT_HOST:CONNECT_PORT", as curl's --connect-to).
"""
import ctypes
import http.client
import socket
import ssl
import threading
import urllib.parse

SEND = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_void_p)
CANCEL = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_uint64)
JOIN_SECONDS = 60


def bind_host_transport(library):
    """Declares the signatures of the host transport's functions on `library`."""
    handle, c_str, size = ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t
    signatures = {
        "ZolSolutions_setHostTransport": (ctypes.c_bool, [SEND, CANCEL, ctypes.c_void_p]),
        "ZolSolutionsHostRequest_id": (ctypes.c_uint64, [handle]),
        "ZolSolutionsHostRequest_method": (c_str, [handle]),
        "ZolSolutionsHostRequest_url": (c_str, [handle]),
        "ZolSolutionsHostRequest_headerCount": (size, [handle]),
        "ZolSolutionsHostRequest_headerName": (c_str, [handle, size]),
        "ZolSolutionsHostRequest_headerValue": (c_str, [handle, size]),
        "ZolSolutionsHostRequest_body": (ctypes.c_void_p, [handle, ctypes.POINTER(size)]),
        "ZolSolutionsHostRequest_timeLeft": (ctypes.c_int64, [handle]),
        "ZolSolutionsHostRequest_addResponseHeader": (ctypes.c_bool, [handle, c_str, c_str]),
        "ZolSolutionsHostRequest_complete": (ctypes.c_bool, [handle, ctypes.c_int, c_str, size]),
        "ZolSolutionsHostRequest_fail": (ctypes.c_bool, [handle, c_str]),
        "ZolSolutionsHostRequest_release": (None, [handle]),
    }
    for name, (result, arguments) in signatures.items():
        function = getattr(library, name)
        function.restype = result
        function.argtypes = arguments
    return library


class HandedOver:
    """One request as the library handed it over, copied out of its handle."""

    def __init__(self, library, handle):
        self.id = library.ZolSolutionsHostRequest_id(handle)
        self.method = library.ZolSolutionsHostRequest_method(handle).decode("ascii")
        self.url = library.ZolSolutionsHostRequest_url(handle).decode("utf-8")
        self.headers = [(library.ZolSolutionsHostRequest_headerName(handle, i),
                         library.ZolSolutionsHostRequest_headerValue(handle, i))
                        for i in range(library.ZolSolutionsHostRequest_headerCount(handle))]
        length = ctypes.c_size_t(0)
        body = library.ZolSolutionsHostRequest_body(handle, ctypes.byref(length))
        self.body = None if not body else ctypes.string_at(body, length.value)
        self.time_left_ms = library.ZolSolutionsHostRequest_timeLeft(handle)
        self.session_thread = threading.get_ident()
        self.carrier_thread = None


class _RoutedHttpsConnection(http.client.HTTPSConnection):
    """Speaks to `host` (Host header, TLS server name, certificate check) over a TCP connection
    to `address`, as a connect-to rule asks."""

    def __init__(self, host, port, address, context, timeout):
        super().__init__(host, port, context=context, timeout=timeout)
        self._address = address

    def connect(self):
        sock = socket.create_connection(self._address, self.timeout)
        try:
            self.sock = self._context.wrap_socket(sock, server_hostname=self.host)
        except BaseException:
            sock.close()
            raise


def _routes(connect_to):
    routes = {}
    for rule in connect_to:
        host, port, connect_host, connect_port = rule.rsplit(":", 3)
        routes[(host, int(port))] = (connect_host, int(connect_port))
    return routes


class HttpsHostTransport:
    """Installed while entered; on leaving it is removed and every carrier thread joined. The
    ctypes callbacks live as long as this object, which must outlive the installation."""

    def __init__(self, library, connect_to, ca_file):
        self._library = library
        self._routes = _routes(connect_to)
        self._context = ssl.create_default_context(cafile=ca_file)
        assert self._context.check_hostname and self._context.verify_mode == ssl.CERT_REQUIRED
        self._lock = threading.Lock()
        self._threads = []
        self.handed_over = []
        self.failures = []
        self.cancelled = []
        self._send = SEND(self._handed_over)
        self._cancel = CANCEL(self._cancelled)

    def __enter__(self):
        if not self._library.ZolSolutions_setHostTransport(self._send, self._cancel, None):
            raise RuntimeError("the host transport could not be installed")
        return self

    def __exit__(self, *_):
        # Removed before the interpreter could shut down with it installed: a cancel notice at
        # process exit must not land in a ctypes callback.
        self._library.ZolSolutions_setHostTransport(SEND(), CANCEL(), None)
        with self._lock:
            threads = list(self._threads)
        for thread in threads:
            thread.join(JOIN_SECONDS)
        return False

    def _handed_over(self, _context, handle):
        # Runs on the library's session thread: copy what is needed and return at once.
        try:
            request = HandedOver(self._library, handle)
        except Exception as error:  # pylint: disable=broad-except
            self._library.ZolSolutionsHostRequest_fail(handle, str(error).encode("utf-8"))
            return
        thread = threading.Thread(target=self._carry, args=(handle, request), daemon=True)
        with self._lock:
            self.handed_over.append(request)
            self._threads.append(thread)
        thread.start()

    def _cancelled(self, _context, request_id):
        with self._lock:
            self.cancelled.append(request_id)

    def _carry(self, handle, request):
        request.carrier_thread = threading.get_ident()
        try:
            status, headers, body = self.exchange(request)
        except Exception as error:  # pylint: disable=broad-except
            with self._lock:
                self.failures.append(error)
            self._library.ZolSolutionsHostRequest_fail(
                handle, f"{type(error).__name__}: {error}".encode("utf-8"))
            return
        for name, value in headers:
            self._library.ZolSolutionsHostRequest_addResponseHeader(
                handle, name.encode("latin-1"), value.encode("latin-1"))
        if not self._library.ZolSolutionsHostRequest_complete(handle, status, body, len(body)):
            with self._lock:
                self.failures.append(RuntimeError(f"complete refused status {status}"))

    def exchange(self, request):
        """Sends `request` and returns (status, headers, body) of the answer."""
        url = urllib.parse.urlsplit(request.url)
        if url.scheme != "https":
            raise ValueError(f"only https is carried, not {request.url}")
        port = url.port or 443
        address = self._routes.get((url.hostname, port), (url.hostname, port))
        timeout = max(request.time_left_ms, 1) / 1000
        connection = _RoutedHttpsConnection(url.hostname, port, address, self._context, timeout)
        try:
            target = (url.path or "/") + (f"?{url.query}" if url.query else "")
            # http.client would add Host and Accept-Encoding on its own, and Content-Length when
            # given the body: the request goes out as the library built it, plus only what HTTP
            # needs, as a platform's stack would send it.
            connection.putrequest(request.method, target, skip_host=True,
                                  skip_accept_encoding=True)
            connection.putheader("Host", url.netloc)
            for name, value in request.headers:
                connection.putheader(name, value)
            if request.body is not None:
                connection.putheader("Content-Length", str(len(request.body)))
            connection.endheaders(request.body)
            answer = connection.getresponse()
            return answer.status, answer.getheaders(), answer.read()
        finally:
            connection.close()
