# SPDX-License-Identifier: GPL-3.0-or-later
include_guard(GLOBAL)

# numarill_replay_fuzz_inputs(target) lets the test program `target` compile
# fuzz target sources from fuzz/ without their libFuzzer entry point and replay
# the saved inputs under tests/data/fuzz/ through them.
function(numarill_replay_fuzz_inputs target)
  target_compile_definitions(${target} PRIVATE NUMARILL_FUZZ_REPLAY
    NUMARILL_FUZZ_INPUTS="${PROJECT_SOURCE_DIR}/tests/data/fuzz")
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
endfunction()
