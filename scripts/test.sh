#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite; exits non-zero on any failure.
#   --no-sanitizers   skip the AddressSanitizer/UBSan and ThreadSanitizer passes (quick local runs)
#   --fuzz            also build the fuzz targets with clang and run each for a short, bounded time
#   --drop-builds     remove each build folder once its pass is green, so that the disk holds one build at a time;
#                     the plain build then only runs the tests, so it compiles as the sanitizer builds do (-O1 with
#                     line tables, about a third faster than -O2 -g)
#   -R REGEX          pass a test filter to every ctest run
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitizers=1 fuzz=0 drop=0 filter=()
while (($#)); do
  case $1 in
    --no-sanitizers) sanitizers=0 ;;
    --fuzz) fuzz=1 ;;
    --drop-builds) drop=1 ;;
    -R) filter=(-R "$2"); shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
jobs=${BRIMVALE_JOBS:-$(nproc)}
# Tests that run the app with sound on play to SDL's silent driver: a test machine has no sound device to share.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
drop_build() { if ((drop)); then rm -rf "$1"; fi; }
"$root/scripts/deps.sh"

echo "== layout of the sources (.clang-format; scripts/format.sh applies it)"
"$root/scripts/format.sh" --check

echo "== build and unit tests"
plain_flags=()
if ((drop)); then plain_flags=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"); fi
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${plain_flags[@]}"
(cd "$root/build" && ctest --output-on-failure -j "$jobs" "${filter[@]}")
drop_build "$root/build"

if ((sanitizers)); then
  echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
  "$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIMVALE_SANITIZE="address;undefined" \
    -DBRIMVALE_BENCH=OFF -DBRIMVALE_PACKAGE=OFF
  (cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs" -LE slow "${filter[@]}")
  drop_build "$root/build-asan"

  echo "== ThreadSanitizer (test suites named *Threads)"
  # Only the test executables that hold such suites (one per tests/ folder) are built.
  mapfile -t tsan_targets < <(cd "$root" && grep -rlE '^TEST(_F|_P)?\([A-Za-z0-9_]*Threads,' tests --include='*_test.cpp' |
    xargs -r -n1 dirname | sort -u | sed 's|^tests/||; s|/|_|g; s|^|test_|')
  "$root/scripts/build.sh" "$root/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIMVALE_SANITIZE=thread \
    -DBRIMVALE_BENCH=OFF -DBRIMVALE_TOOLS=OFF -- "${tsan_targets[@]}"
  (cd "$root/build-tsan" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan_suppressions.txt" \
    ctest --output-on-failure -j "$jobs" -R 'Threads\.' --no-tests=ignore)
  drop_build "$root/build-tsan"
fi

if ((fuzz)); then
  echo "== fuzz targets (clang, libFuzzer)"
  # Only the fuzz targets (and the layers they link) are built.
  mapfile -t fuzz_targets < <(cd "$root" && find src tools -name '*_fuzz.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort)
  CC=clang CXX=clang++ "$root/scripts/build.sh" "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIMVALE_FUZZ=ON \
    -DBRIMVALE_TESTS=OFF -DBRIMVALE_BENCH=OFF -DBRIMVALE_TOOLS=OFF -- "${fuzz_targets[@]}"
  shopt -s nullglob
  for target in "$root"/build-fuzz/*_fuzz; do
    corpus="$root/build-fuzz/corpus/$(basename "$target")"
    mkdir -p "$corpus"
    seeds="$root/tests/fuzz_seeds/$(basename "$target")"
    [[ -d "$seeds" ]] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
    echo "-- $(basename "$target")"
    "$target" -max_total_time="${BRIMVALE_FUZZ_SECONDS:-20}" -rss_limit_mb=2048 -print_final_stats=0 "$corpus" 2>&1 | tail -n 3
  done
  drop_build "$root/build-fuzz"
fi
echo "== all tests passed"
