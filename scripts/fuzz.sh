#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while on its corpus.
# Usage: scripts/fuzz.sh [seconds-per-target] [target...]   (default 20 s, every target)
# The corpus of a target is fuzz/corpus/<target>/ (kept in the repository) plus the seeds made
# here from the shipped files and the test fixtures; new inputs go to build-fuzz/corpus/<target>/.
# A finding stops the run with the crashing input in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
./scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(fuzz_ini fuzz_textfiles fuzz_rtf fuzz_dsl fuzz_index fuzz_students fuzz_exercise_text fuzz_stats fuzz_short)
fi

seed() { # target, files...
    local dir="build-fuzz/seeds/$1"
    shift
    mkdir -p "$dir"
    for f in "$@"; do
        [ -f "$f" ] && cp -f "$f" "$dir/$(echo "$f" | tr '/' '_')"
    done
    true
}
seed fuzz_ini tests/platform/fixtures/*.ini
seed fuzz_textfiles data/program/Sys/phrases.up tests/dictionary/fixtures/*.txt
seed fuzz_rtf tests/platform/fixtures/rtf/* data/program/Sys/upr1.up data/program/Sys/upr98.up
seed fuzz_dsl tests/dictionary/fixtures/*.txt
seed fuzz_exercise_text data/program/Sys/upr1.up data/program/Sys/upr98.up data/program/Sys/upr50.up
mkdir -p build-fuzz/seeds/fuzz_index build-fuzz/seeds/fuzz_students build-fuzz/seeds/fuzz_stats
# The head of the converted short dictionary, when a build made it: words, a NUL, their lines.
mkdir -p build-fuzz/seeds/fuzz_short
dic=build/Daktilon/Dic/En-Ru-Lexaru_dic
if [ -f "$dic.txt" ] && [ -f "${dic}2.txt" ]; then
    { head -n 300 "$dic.txt"; printf '\0'; head -n 300 "${dic}2.txt"; } >build-fuzz/seeds/fuzz_short/shipped_head
fi

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
mkdir -p build-fuzz/findings
for t in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$t" "fuzz/corpus/$t"
    echo "== $t: ${seconds} s"
    "build-fuzz/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 -timeout=60 -report_slow_units=60 \
        -artifact_prefix="build-fuzz/findings/$t-" -print_final_stats=1 \
        "build-fuzz/corpus/$t" "fuzz/corpus/$t" "build-fuzz/seeds/$t" 2>&1 |
        grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY|INFO: Running with)|Done [0-9]+ runs" || true
    # libFuzzer's exit status is lost in the pipe above; a finding leaves a file (a slow unit that
    # still finished is only reported).
    if ls build-fuzz/findings/"$t"-{crash,leak,timeout,oom}-* >/dev/null 2>&1; then
        echo "FINDING in $t:"; ls build-fuzz/findings/"$t"-*
        exit 1
    fi
done
echo "fuzzing: no findings"
