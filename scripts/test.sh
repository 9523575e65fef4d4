#!/usr/bin/env bash
# Installs what is missing, builds the checking build and runs every test once
# through ctest on the private database server. The checking build is Debug,
# without unity batches or precompiled headers (a missing include cannot hide
# behind another file's), with AddressSanitizer, UndefinedBehaviorSanitizer and
# warnings as errors. The optimised build (build/) is for running, the
# benchmark and packaging.
export QOX_BUILD_DIR="${QOX_CHECK_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build-check}"
source "$(dirname "$0")/common.sh"

ensure_packages
info "building the checking build in $BUILD_DIR"
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQOX_UNITY_BUILD=OFF -DQOX_SANITIZE=ON -DQOX_BUILD_TESTS=ON >/dev/null \
    || die "cmake configuration failed (see the messages above)"
cmake --build "$BUILD_DIR" --parallel "$(nproc)" || die "the checking build failed (see the messages above)"
serve_for_this_run

# Any finding ends the test that caused it. Leaks are not reported: the Qt and
# database client libraries keep process-lifetime allocations.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QOX_DB_PORT="$DB_PORT" QOX_DB_SOCKET="$DB_SOCKET" QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure --timeout 900 -j "$(nproc)"
