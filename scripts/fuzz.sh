#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/*_fuzzer.cpp) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, then runs each for SECONDS (default 60).
# Fails when a fuzzer does not build or reports a crash, a leak, a time-out or an out-of-memory.
#
#   scripts/fuzz.sh [SECONDS]        ZOL_FUZZ_JOBS=N sets the build parallelism (default 2)
#
# Corpora grow in build-fuzz/corpus/<fuzzer>/ from run to run; findings land in
# build-fuzz/artifacts/<fuzzer>/ and can be replayed with build-fuzz/fuzz/<fuzzer> <file>.
# A checked-in fuzz/corpus/<fuzzer>/ folder, where one exists, is read as extra seeds. Before a
# fuzzer runs, its regression inputs (the checked-in folder and the hostile documents generated
# below, some larger than -max_len) are each replayed in full.
set -euo pipefail

usage() {
    echo "usage: $0 [SECONDS]" >&2
    exit 2
}
(($# <= 1)) || usage
seconds="${1:-60}"
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || usage

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
jobs="${ZOL_FUZZ_JOBS:-2}"

fuzzers=()
for source in "$root"/fuzz/*_fuzzer.cpp; do
    [[ -e "$source" ]] || continue
    fuzzers+=("$(basename "$source" .cpp)")
done
if ((${#fuzzers[@]} == 0)); then
    echo "no fuzz/*_fuzzer.cpp found" >&2
    exit 1
fi

# The library itself needs coverage instrumentation (fuzzer-no-link), or libFuzzer would only
# see the harness, and ASan and UBSan without recovery. UBSan's "function" check is left out:
# clang 14 combined with coverage instrumentation fails on coroutines with "Cannot represent a
# difference across sections". The flags are given here rather than through ZOL_SANITIZE because
# that one enables every UBSan check after these flags, which would bring the check back.
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function"
sanitizers+=" -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOL_WARNINGS_AS_ERRORS=ON \
    -DZOL_BUILD_FUZZERS=ON -DZOL_BUILD_TESTS=OFF -DZOL_BUILD_TOOLS=OFF -DZOL_SANITIZE= \
    -DCMAKE_C_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS="$sanitizers"
cmake --build "$build" --target "${fuzzers[@]}" -j "$jobs"

# Hostile documents a service might answer with, too large to keep in the repository: a million
# levels of nesting (of [ and of {"a":) in an ignored member and in place of a record, and the
# same never closed. Written to $1 (a folder) once.
write_hostile_documents() {
    local folder="$1"
    [[ -e "$folder/done" ]] && return 0
    mkdir -p "$folder"
    python3 - "$folder" <<'PY'
import sys
folder = sys.argv[1]
on = '"fields":{"enabled":{"booleanValue":true}}'
levels = 1_000_000
arrays = "[" * levels + "]" * levels
objects = '{"a":' * levels + "0" + "}" * levels
documents = {
    "nesting-arrays-1m-ignored": '{"junk":' + arrays + "," + on + "}",
    "nesting-objects-1m-ignored": '{"junk":' + objects + "," + on + "}",
    "nesting-arrays-1m-in-enabled": '{"fields":{"enabled":{"x":' + arrays + ',"booleanValue":true}}}',
    "nesting-objects-1m-as-fields": '{"fields":' + objects + "}",
    "nesting-arrays-1m-unclosed": "{" + on + ',"junk":' + "[" * levels,
    "nesting-objects-1m-unclosed": "{" + on + ',"junk":' + '{"a":' * levels,
    "members-70k-ignored": "{" + '"m":[0],' * 70_000 + on + "}",
    "string-16m-ignored": '{"junk":"' + "x" * (16 << 20) + '",' + on + "}",
}
for name, text in documents.items():
    with open(f"{folder}/{name}.json", "w") as out:
        out.write(text)
PY
    touch "$folder/done"
}

# Seeds and a dictionary for the JSON fuzzers: the shapes the document database really answers
# with, the edges around them, and what a hostile service might send (deep nesting, numbers no
# double holds, escaped surrogates without their partner).
prepare_json_seeds() {
    local corpus="$1" dictionary="$2"
    printf '%s' '{"fields":{"enabled":{"booleanValue":true}}}' >"$corpus/seed-on.json"
    printf '%s' '{"fields":{"enabled":{"booleanValue":false}}}' >"$corpus/seed-off.json"
    printf '%s' '{"name":"projects/zol-solutions/databases/(default)/documents/feature_toggle/analytics_handler","fields":{"enabled":{"booleanValue":true}},"createTime":"2024-01-01T00:00:00.000000Z","updateTime":"2024-01-02T00:00:00.000000Z"}' \
        >"$corpus/seed-firestore.json"
    printf '%s' '{"error":{"code":404,"message":"Document \"projects/zol-solutions/databases/(default)/documents/feature_toggle/crash_handler\" not found.","status":"NOT_FOUND"}}' \
        >"$corpus/seed-not-found.json"
    printf '%s' '{"fields":{"note":{"stringValue":"x"},"enabled":{"integerValue":"1"}}}' \
        >"$corpus/seed-no-boolean.json"
    printf '%s' '{"a":[null,1.5e3,-0,"\u00e9\ud83d\ude00"],"fields":{"enabled":{"booleanValue":true,"b":{}}}}' \
        >"$corpus/seed-extra-members.json"
    printf '%s' '{"big":1e999,"s":"\ud800","fields":{"enabled":{"booleanValue":true}},"type":1}' \
        >"$corpus/seed-beyond-double.json"
    python3 - "$corpus" <<'PY'
import sys
corpus = sys.argv[1]
on = '"fields":{"enabled":{"booleanValue":true}}'
seeds = {
    "seed-deep-arrays": '{"junk":' + "[" * 5000 + "]" * 5000 + "," + on + "}",
    "seed-deep-objects": '{"junk":' + '{"a":' * 5000 + "1" + "}" * 5000 + "," + on + "}",
    "seed-number-5000-digits": '{"n":-' + "9" * 5000 + ".5e-99999," + on + "}",
    "seed-many-members": "{" + '"m":0,' * 20_000 + on + "}",
}
for name, text in seeds.items():
    with open(f"{corpus}/{name}.json", "w") as out:
        out.write(text)
PY
    cat >"$dictionary" <<'DICT'
"{"
"}"
"["
"]"
":"
","
"\""
"\\u"
"\\ud800"
"\\udc00"
"true"
"false"
"null"
"1e999"
"-0.0e-0"
"\"fields\""
"\"enabled\""
"\"booleanValue\""
"\"type\""
"\"name\""
"\"error\""
"[[[[[[[["
"{\"a\":{\"a\":"
DICT
}

prepare_toggle_from_json_fuzzer() { prepare_json_seeds "$@"; }
prepare_cabi_json_fuzzer() { prepare_json_seeds "$@"; }
prepare_json_reader_differential_fuzzer() { prepare_json_seeds "$@"; }

# Inputs up to 1 MiB for the readers of service answers and host text, so that deep nesting and
# long documents are reached; the others keep libFuzzer's default.
max_len_for() {
    case "$1" in
        toggle_from_json_fuzzer | cabi_json_fuzzer | json_reader_differential_fuzzer)
            echo 1048576
            ;;
    esac
}

export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=()
for name in "${fuzzers[@]}"; do
    corpus="$build/corpus/$name"
    artifacts="$build/artifacts/$name"
    mkdir -p "$corpus" "$artifacts" "$build/dict"
    options=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10
        -artifact_prefix="$artifacts/" -print_final_stats=1)
    dictionary="$build/dict/$name.dict"
    if declare -F "prepare_$name" >/dev/null; then
        "prepare_$name" "$corpus" "$dictionary"
        options+=(-dict="$dictionary")
    fi
    max_len="$(max_len_for "$name")"
    if [[ -n "$max_len" ]]; then
        options+=(-max_len="$max_len")
    fi
    corpora=("$corpus")
    regression=()
    if [[ -d "$root/fuzz/corpus/$name" ]]; then
        corpora+=("$root/fuzz/corpus/$name")
        regression+=("$root/fuzz/corpus/$name"/*)
    fi
    if [[ -n "$max_len" ]]; then
        write_hostile_documents "$build/hostile"
        regression+=("$build/hostile"/*.json)
    fi

    if ((${#regression[@]})); then
        # Each in full, whatever -max_len; a million levels take seconds under the sanitizers.
        echo "=== $name: replaying ${#regression[@]} regression inputs"
        if ! "$build/fuzz/$name" -rss_limit_mb=2048 -timeout=60 "${regression[@]}" \
            >"$artifacts/regression.log" 2>&1; then
            tail -n 40 "$artifacts/regression.log" >&2
            echo "=== $name: FAILED on a regression input (see $artifacts/regression.log)" >&2
            failed+=("$name")
            continue
        fi
    fi

    echo "=== $name: ${seconds}s"
    if "$build/fuzz/$name" "${options[@]}" "${corpora[@]}"; then
        echo "=== $name: passed"
    else
        echo "=== $name: FAILED (see $artifacts/)" >&2
        failed+=("$name")
    fi
done

if ((${#failed[@]})); then
    echo "failed fuzzers: ${failed[*]}" >&2
    exit 1
fi
echo "all fuzzers passed: ${fuzzers[*]}"
