#!/usr/bin/env bash
# Static checks of .clang-tidy over the program's sources (not run by CI: a
# few minutes on two cores). Prints each finding; exits non-zero on any.
export QOX_BUILD_DIR="${QOX_TIDY_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build-tidy}"
source "$(dirname "$0")/common.sh"

PACKAGES+=(clang-tidy)
ensure_packages
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DQOX_UNITY_BUILD=OFF -DQOX_BUILD_TESTS=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null \
    || die "cmake configuration failed (see the messages above)"
# The generated sources (moc) must exist for the sources that include them.
cmake --build "$BUILD_DIR" --target qoxplatform_autogen qoxcommon_autogen >/dev/null 2>&1 || true
mapfile -t sources < <(cd "$ROOT" && find app common dashboard finance fiscal hub movements platform registers reports shell signin timeclock \
    -name '*.cpp' ! -name '*_main.cpp' ! -name 'XScreenSaverIdle.cpp' | sort)
run-clang-tidy -quiet -p "$BUILD_DIR" -j "$(nproc)" "${sources[@]/#/$ROOT/}" 2>/dev/null | grep -v '^clang-tidy\|warnings generated\|^Suppressed\|^Use -header-filter' \
    | tee "$BUILD_DIR/tidy.log"
if grep -q 'error:\|warning:' "$BUILD_DIR/tidy.log"; then
    die "clang-tidy found the faults above"
fi
info "clang-tidy: clean"
