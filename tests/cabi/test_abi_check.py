#!/usr/bin/env python3
"""The C interface guard (scripts/abi_check.py) against edits of a copy of the header: what
breaks a shipped host fails, what does not passes."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
HEADER = os.path.join(ROOT, "include", "zolsolutions", "zolsolutions.h")
CHECK = os.path.join(ROOT, "scripts", "abi_check.py")

FREE = "ZOLSOLUTIONS_C_API void ZolSolutions_free(void* text);"
COMPLETE = "ZolSolutionsHostRequest_complete(ZolSolutionsHostRequest* request,"
REQUEST_PARAM = "} ZolSolutionsRequestParam;"

# (label, text in the header, its replacement, passes)
CASES = [
    ("nothing changed", "", "", True),
    ("a comment edited", "Frees a text that", "Releases a text that", True),
    ("a parameter renamed", FREE, "ZOLSOLUTIONS_C_API void ZolSolutions_free(void* memory);", True),
    ("a function added", FREE,
     FREE + "\nZOLSOLUTIONS_C_API int ZolSolutions_somethingNew(const char* name);", True),
    ("an enumeration constant added", "ZolSolutionsZolEvent_identify = 0,",
     "ZolSolutionsZolEvent_identify = 0, ZolSolutionsZolEvent_brandNew = 1000,", True),
    ("a function removed", FREE, "", False),
    ("a parameter's type changed", FREE, "ZOLSOLUTIONS_C_API void ZolSolutions_free(char* text);",
     False),
    ("a result's type changed", FREE, "ZOLSOLUTIONS_C_API int ZolSolutions_free(void* text);",
     False),
    ("a parameter added", COMPLETE,
     "ZolSolutionsHostRequest_complete(ZolSolutionsHostRequest* request, int flags,",
     False),
    ("a constant's value changed", "ZolSolutionsZolEvent_startSdk = 1,",
     "ZolSolutionsZolEvent_startSdk = 100,", False),
    ("a struct member added", REQUEST_PARAM,
     "    int flags;\n} ZolSolutionsRequestParam;", False),
    ("a callback type changed", "typedef void (*ZolSolutionsFailureReporter)(void* context,",
     "typedef int (*ZolSolutionsFailureReporter)(void* context,", False),
]


def run_check(*arguments):
    return subprocess.run([sys.executable, CHECK, *arguments], capture_output=True, text=True)


class AbiCheckTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.work)
        self.baselines = os.path.join(self.work, "abi")
        os.mkdir(self.baselines)
        recorded = run_check("--update", HEADER, self.baselines, "3")
        self.assertEqual(recorded.returncode, 0, recorded.stderr)

    def edited_header(self, old, new):
        with open(HEADER, encoding="utf-8") as original:
            text = original.read()
        if old:
            self.assertTrue(old in text, "the case no longer matches the header: update it")
            text = text.replace(old, new, 1)
        path = os.path.join(self.work, "zolsolutions.h")
        with open(path, "w", encoding="utf-8") as edited:
            edited.write(text)
        return path

    def test_what_breaks_a_shipped_host_fails_and_nothing_else(self):
        for label, old, new, passes in CASES:
            with self.subTest(label):
                result = run_check(self.edited_header(old, new), self.baselines, "3")
                self.assertEqual(result.returncode == 0, passes, result.stdout + result.stderr)

    def test_a_new_major_version_has_no_baseline_to_keep(self):
        result = run_check(self.edited_header(FREE, ""), self.baselines, "4")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("no baseline for major version 4", result.stdout)

    def test_a_failure_names_what_was_lost(self):
        result = run_check(self.edited_header(FREE, ""), self.baselines, "3")
        self.assertIn("removed: void ZolSolutions_free(void*)", result.stderr)


if __name__ == "__main__":
    unittest.main()
