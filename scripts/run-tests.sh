#!/usr/bin/env bash
# Builds and runs the whole test suite twice: a Release build, then a build with
# AddressSanitizer (its leak check on) and UndefinedBehaviorSanitizer in its own folder, where a
# leak fails the test that made it. Then a ThreadSanitizer build
# of the test program, in a third folder, runs the tests that put threads against each other;
# any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
# Editor tests that show real windows need an X display with a window manager; start a private
# one when none is set.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb > /dev/null; then
    Xvfb :99 -screen 0 1920x1080x24 -nolisten tcp > /dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=:99
    sleep 1
    wm_pid=
    if command -v openbox > /dev/null; then
        openbox > /dev/null 2>&1 &
        wm_pid=$!
        sleep 1
    fi
    trap 'kill $wm_pid $xvfb_pid 2> /dev/null || true' EXIT
fi

launcher=()
if command -v ccache > /dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Release "${launcher[@]}"
cmake --build build-tests --parallel 8
(cd build-tests && ctest --output-on-failure --timeout 300 -j 8)

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARROWIND_SANITIZE=ON "${launcher[@]}"
cmake --build build-sanitize --parallel 8
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure --timeout 600 -j 8)

# The tests that put a second thread against the first: an instance built off the message thread
# while the message thread runs timers, parameter changes against processing and re-preparing,
# state and preset loads against host automation and the tree's own flush, the generator's worker,
# the reverb's settings, Freeze switched while the Standalone's audio restarts or a host
# re-prepares, and the editor's listeners called from other threads. The allocation counter steps
# aside in this build, and with it the checks that no allocation is made.
tsan_tests=(
    'EngineStress.*' 'GenerationWorker.*'
    'Construction.OffTheMessageThreadSavesEveryValue'
    'HostileDocumentTest.ALoadNeverWritesAParameterItLeavesOut'
    'HostileDocumentTest.RestoresOffTheMessageThreadWhileTheTreeFlushes'
    'ReverbModule.LastSettingsChangeFromAnotherThreadIsNeverLost'
    'ReverbModule.LevelsFollowTheMixThatStandsAfterConcurrentStores'
    'Frame.StandaloneFreezeSwitchedWhileAudioRestarts'
    'EditorFixture.FreezeClickedWhileTheHostRePrepares'
    'EditorControls.ParameterCallbacksOnOtherThreadsOnlyPost'
    'PopupFixture.HostFollowChangeReachesTheDropdownWithoutAnEcho'
    'AiGenPopupFixture.ASecondRequestWhileOneRunsIsIgnored'
    'AiGenPopupFixture.AGenerationAppliesParametersShowsTheReportAndCloses'
    'AiGenPopupFixture.NoKeywordsIsReportedAndChangesNothing'
    'AiGenPopupFixture.ClosingDuringAGenerationLetsItFinish'
    'AiGenPopupFixture.DeletingTheEditorWhileAGenerationRunsIsSafe'
    'AiGenPopupFixture.DeletingTheEditorBeforeTheDelayedCloseIsSafe'
    'AiGenPopupFixture.DeletingTheEditorBeforeTheCompletionArrivesIsSafe'
)
tsan_filter=$(IFS=:; echo "${tsan_tests[*]}")

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARROWIND_SANITIZE_THREAD=ON "${launcher[@]}"
cmake --build build-tsan --target TarrowindTests --parallel 8

# ThreadSanitizer's runtime cannot map its shadow memory on kernels that randomise mmap more
# widely than it expects; without address randomisation it runs anywhere. setarch may be refused
# in a container, and the tests then run as they are.
no_aslr=()
if setarch "$(uname -m)" -R true 2> /dev/null; then
    no_aslr=(setarch "$(uname -m)" -R)
fi

# A test renamed away from this list would otherwise drop out of the race run unnoticed.
for pattern in "${tsan_tests[@]}"; do
    listed=$("${no_aslr[@]}" build-tsan/TarrowindTests --gtest_list_tests --gtest_filter="$pattern")
    if ! grep -q '^  ' <<< "$listed"; then
        echo "No test matches '$pattern' for the ThreadSanitizer run" >&2
        exit 1
    fi
done

TARROWIND_TEST=1 TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    "${no_aslr[@]}" build-tsan/TarrowindTests --gtest_filter="$tsan_filter"
