#!/usr/bin/env python3
"""The capture run carried by a host transport written in Python (http.client over ssl, one
worker thread per request) to the stand-in over real HTTPS, as a phone app carries the library's
requests on its own HTTP stack: the services must get the same requests as over libcurl.

Environment: as test_ctypes.py; with ZOL_WITH_CURL=OFF the comparison with libcurl is skipped.
"""
import re
import unittest

import test_ctypes as cabi

# What libcurl sends of its own accord that the library never asked for; a platform's stack
# sends an Accept of its own choosing, or none.
CURL_ONLY_HEADERS = [("Accept", "*/*")]


def timestamps_marked(request):
    return dict(request, body=cabi.TIMESTAMP.sub(cabi.TIMESTAMP_MARK, request["body"]))


def wire_text(text):
    return text.decode("utf-8") if isinstance(text, bytes) else text


class HostTransportOverHttps(unittest.TestCase):
    def test_the_capture_run_arrives_as_the_services_expect_it(self):
        services = cabi.run_capture(self, carrier="host")
        cabi.expect_capture_run_requests(self, services.requests)
        transport = services.transport
        self.assertEqual(transport.failures, [])
        self.assertEqual(transport.cancelled, [], "nothing ran into its deadline")
        self.assertEqual(len(transport.handed_over), len(services.requests))
        self.assertEqual(len({handed.id for handed in transport.handed_over}),
                         len(transport.handed_over), "request ids are unique")

        for index, (handed, recorded) in enumerate(zip(transport.handed_over, services.requests)):
            with self.subTest(request=index, url=handed.url):
                self.assertNotEqual(handed.carrier_thread, handed.session_thread,
                                    "carried on a thread of its own, not the session's")
                self.assertGreater(handed.time_left_ms, 0)
                self.assertEqual(recorded["method"], handed.method)
                self.assertEqual(recorded["url"], handed.url)
                host = re.match(r"https://([^/]+)", handed.url).group(1)
                # The library's headers in its order, framed by what HTTP itself needs.
                wanted = [["Host", host]]
                wanted += [[wire_text(n), wire_text(v).strip()] for n, v in handed.headers]
                if handed.body is not None:
                    wanted.append(["Content-Length", str(len(handed.body))])
                self.assertEqual(recorded["headers"], wanted)
                self.assertEqual(recorded["body"].encode("utf-8"), handed.body or b"")
                self.assertEqual(handed.method == "POST", handed.body is not None)

    @unittest.skipUnless(cabi.CURL_BUILT, "the library is built without libcurl")
    def test_the_services_get_the_same_requests_as_over_libcurl(self):
        over_host = cabi.run_capture(self, carrier="host").requests
        over_curl = cabi.run_capture(self, carrier="libcurl").requests
        self.assertEqual(len(over_host), len(over_curl))
        for index, (host, curl) in enumerate(zip(over_host, over_curl)):
            with self.subTest(request=index, url=curl["url"]):
                curl_only = [h for h in curl["headers"] if tuple(h) in CURL_ONLY_HEADERS]
                self.assertEqual(curl_only, [list(h) for h in CURL_ONLY_HEADERS])
                curl_headers = [h for h in curl["headers"] if tuple(h) not in CURL_ONLY_HEADERS]
                self.assertEqual(host["headers"], curl_headers)
                host, curl = timestamps_marked(host), timestamps_marked(curl)
                self.assertEqual({k: v for k, v in host.items() if k != "headers"},
                                 {k: v for k, v in curl.items() if k != "headers"} |
                                 {"headBytes": host["headBytes"]})
                # Head bytes beyond the headers compared: curl's own headers, and curl writes
                # an empty value as "Name:" where http.client writes "Name: ".
                empty_values = sum(1 for _, value in host["headers"] if value == "")
                curl_extra = sum(len(f"{n}: {v}\r\n") for n, v in CURL_ONLY_HEADERS)
                self.assertEqual(curl["headBytes"] - curl_extra + empty_values,
                                 host["headBytes"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
