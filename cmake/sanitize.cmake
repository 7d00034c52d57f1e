# Sanitizer and fuzzer builds. scripts/sanitize configures one with clang and
# ORV_FUZZ=ON: the whole test suite and every fuzz target, under address and
# undefined-behaviour sanitizers.
option(ORV_FUZZ "Build the libFuzzer targets (needs clang); implies ORV_SANITIZE" OFF)
option(ORV_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)

# Reports listed in the file (UBSan suppression lines, "check:file") still
# wait for their fix: only their checks are compiled recoverable, so that
# the suppressions can take effect at all; the runs set halt_on_error=1, so
# any report not listed still ends the run. An empty list leaves every
# check fatal.
function(orv_pending_ub_checks file)
  if(NOT EXISTS ${file})
    return()
  endif()
  file(STRINGS ${file} _lines REGEX "^[a-z_-]+:")
  set(_checks)
  foreach(_line ${_lines})
    # A suppression names its check as -fsanitize= does.
    string(REGEX REPLACE ":.*" "" _check "${_line}")
    list(APPEND _checks ${_check})
  endforeach()
  list(REMOVE_DUPLICATES _checks)
  if(_checks)
    string(REPLACE ";" "," _list "${_checks}")
    message(STATUS "UBSan reports pending a fix, suppressed by ${file}: ${_list}")
    add_compile_options(-fsanitize-recover=${_list})
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
endfunction()

if(ORV_SANITIZE OR ORV_FUZZ)
  # Undefined behaviour ends the run like a memory fault: a test that meets
  # it fails, and a fuzzer keeps the input that caused it.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  orv_pending_ub_checks(${PROJECT_SOURCE_DIR}/tests/ubsan.supp)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # The libraries are sanitized too, so every binary shares one runtime.
    add_link_options(-shared-libsan)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-runtime-dir
      OUTPUT_VARIABLE ORV_SAN_RUNTIME_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(CMAKE_BUILD_RPATH "\$ORIGIN;${ORV_SAN_RUNTIME_DIR}")
  endif()
endif()
if(ORV_FUZZ)
  # No coverage feature from the depth of the stack: it moves with the
  # alignment of the stack the system hands the process (the size of the
  # environment), and a fuzz run must not depend on that.
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize-coverage=stack-depth)
endif()
