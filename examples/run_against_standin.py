#!/usr/bin/env python3
"""Runs one example against `zol serve`, the local stand-in of both services, as the test suite
does: starts it on a free loopback port, hands the example its connect-to rules and CA file
(ZOL_CONNECT_TO, ZOL_CA_FILE), and passes when the example exits 0 and the stand-in received
exactly the requests expected of it.

    run_against_standin.py ZOL REQUESTS -- EXAMPLE [ARGUMENTS...]
"""
import os
import re
import signal
import subprocess
import sys
import tempfile

TIMEOUT_SECONDS = 120


def read_banner(serve):
    """The connect-to rules `zol serve` prints before it waits for requests."""
    rules, in_rules = [], False
    for line in serve.stdout:
        if line.startswith("connect-to rules:"):
            in_rules = True
        elif in_rules and line.startswith("  "):
            rules.append(line.strip())
        elif line.startswith("Press Ctrl-C"):
            return rules
        else:
            in_rules = False
    raise RuntimeError("zol serve ended before it was ready")


def main():
    zol, expected, separator, *example = sys.argv[1:]
    if separator != "--" or not example:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as work:
        ca_file = os.path.join(work, "ca.pem")
        serve = subprocess.Popen([zol, "serve", "--port", "0", "--ca-out", ca_file],
                                 stdout=subprocess.PIPE, text=True,
                                 env=dict(os.environ, NO_COLOR="1"))
        try:
            rules = read_banner(serve)
            run = subprocess.run(example, timeout=TIMEOUT_SECONDS,
                                 env=dict(os.environ, ZOL_CONNECT_TO=",".join(rules),
                                          ZOL_CA_FILE=ca_file))
        finally:
            serve.send_signal(signal.SIGTERM)
            log, _ = serve.communicate(timeout=TIMEOUT_SECONDS)
    print(log)
    received = re.search(r"after (\d+) requests", log)
    if run.returncode != 0:
        sys.exit(f"the example exited with {run.returncode}")
    if received is None or int(received.group(1)) != int(expected):
        sys.exit(f"the stand-in received {received.group(1) if received else 'no'} requests, "
                 f"expected {expected}")


if __name__ == "__main__":
    main()
