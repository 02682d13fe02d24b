#!/usr/bin/env python3
"""The guard on the C interface: every host that is not C++ (dart:ffi, JNI, Swift, ctypes) binds
the declarations of include/zolsolutions/zolsolutions.h by hand, so a function or type removed or
changed there breaks shipped apps at run time. This compares the header's declarations, as the
C preprocessor leaves them, with the baseline kept for the current major version
(abi/zolsolutions-c.MAJOR.txt):

- a function, type or constant of the baseline that is gone, or whose declaration changed (a
  parameter's or the result's type, a struct's members, a constant's value), fails;
- a parameter renamed, a comment edited, or something added passes (additions are listed);
- a major version without a baseline passes: it is the moment to record one (docs/abi.md).

tests/cabi/check_exports.py checks that the shared library exports exactly these functions.

    abi_check.py [--update] HEADER BASELINE_DIR MAJOR
"""
import re
import subprocess
import sys

IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*$")


def preprocessed(header):
    """The header's own text after the preprocessor, without what it includes."""
    out = subprocess.run(["cc", "-E", "-std=c11", "-x", "c", header], check=True,
                         capture_output=True, text=True).stdout
    own, keep = [], False
    for line in out.splitlines():
        marker = re.match(r'# \d+ "([^"]*)"', line)
        if marker:
            keep = marker.group(1).endswith("zolsolutions.h")
            continue
        if keep:
            own.append(line)
    text = " ".join(own)
    return re.sub(r"__attribute__\s*\(\((?:[^()]|\([^()]*\))*\)\)", " ", text)


def top_level_statements(text):
    statements, depth, current = [], 0, []
    for char in text:
        if char in "{(":
            depth += 1
        elif char in "})":
            depth -= 1
        if char == ";" and depth == 0:
            statements.append("".join(current))
            current = []
        else:
            current.append(char)
    return [normalized(s) for s in statements if s.strip()]


def normalized(text):
    text = re.sub(r"\s+", " ", text).strip()
    text = re.sub(r"\s*([(),*{}=\[\]])\s*", r"\1", text)
    return text.replace('extern"C"{', "")


def split_top(text, separator):
    parts, depth, current = [], 0, []
    for char in text:
        if char in "{(":
            depth += 1
        elif char in "})":
            depth -= 1
        if char == separator and depth == 0:
            parts.append("".join(current))
            current = []
        else:
            current.append(char)
    parts.append("".join(current))
    return parts


def without_parameter_names(parameters):
    """'const char*name,int32_t n' -> 'const char*,int32_t': only types are the interface."""
    kept = []
    for parameter in split_top(parameters, ","):
        parameter = parameter.strip()
        if "(" not in parameter:
            words = re.split(r"(?<=[*\s])", parameter)
            if len(words) > 1 and IDENTIFIER.match(words[-1].strip()) and words[-1].strip() != "void":
                parameter = "".join(words[:-1]).strip()
        kept.append(parameter)
    return ",".join(kept)


def declarations(header):
    """Maps each name the header declares to its declaration, parameter names left out."""
    found = {}
    for statement in top_level_statements(preprocessed(header)):
        enum = re.fullmatch(r"enum\{(.*)\}", statement)
        if enum:
            for constant in split_top(enum.group(1), ","):
                if constant.strip():
                    name, _, value = constant.partition("=")
                    found[name.strip()] = "constant " + name.strip() + "=" + value.strip()
            continue
        pointer_typedef = re.fullmatch(r"typedef(.*)\(\*(\w+)\)\((.*)\)", statement)
        if pointer_typedef:
            result, name, parameters = pointer_typedef.groups()
            found[name] = "typedef%s(*%s)(%s)" % (result, name, without_parameter_names(parameters))
            continue
        if statement.startswith("typedef"):
            found[re.search(r"(\w+)$", statement).group(1)] = statement
            continue
        function = re.fullmatch(r"(.*?)(\w+)\((.*)\)", statement)
        if function:
            result, name, parameters = function.groups()
            found[name] = "%s%s(%s)" % (result, name, without_parameter_names(parameters))
            continue
        found[statement] = statement
    return found


def read_baseline(path):
    entries = {}
    with open(path, encoding="utf-8") as baseline:
        for line in baseline:
            name, _, declaration = line.rstrip("\n").partition("\t")
            entries[name] = declaration
    return entries


def main(arguments):
    update = arguments[:1] == ["--update"]
    if update:
        arguments = arguments[1:]
    header, baseline_dir, major = arguments
    baseline_path = "%s/zolsolutions-c.%s.txt" % (baseline_dir, major)
    current = declarations(header)
    if update:
        with open(baseline_path, "w", encoding="utf-8") as baseline:
            for name in sorted(current):
                baseline.write("%s\t%s\n" % (name, current[name]))
        print("abi: %s recorded: %d declarations" % (baseline_path, len(current)))
        return 0
    try:
        baseline = read_baseline(baseline_path)
    except FileNotFoundError:
        print("abi: no baseline for major version %s yet: nothing to compare with (record one:"
              " docs/abi.md)" % major)
        return 0
    broken = []
    for name, declaration in sorted(baseline.items()):
        if name not in current:
            broken.append("removed: %s" % declaration)
        elif current[name] != declaration:
            broken.append("changed: %s\n     now: %s" % (declaration, current[name]))
    added = sorted(set(current) - set(baseline))
    for name in added:
        print("abi: added: %s" % current[name])
    if broken:
        for line in broken:
            print("abi: " + line, file=sys.stderr)
        print("abi: FAILED: the C interface of major version %s lost or changed %d declarations;"
              " keep them, or raise the major version (docs/abi.md)" % (major, len(broken)),
              file=sys.stderr)
        return 1
    print("abi: the C interface keeps all %d declarations of %s (%d added)"
          % (len(baseline), baseline_path, len(added)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
