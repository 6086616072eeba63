# AddressSanitizer and UndefinedBehaviorSanitizer for every target; any finding stops the program.
# The fuzz build (clang only) adds libFuzzer's coverage instrumentation to everything as well.
if(QUILLET_SANITIZE OR QUILLET_BUILD_FUZZERS)
  set(_quillet_san -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)
  if(QUILLET_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      message(FATAL_ERROR "QUILLET_BUILD_FUZZERS needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    list(APPEND _quillet_san -fsanitize=fuzzer-no-link)
  endif()
  add_compile_options(${_quillet_san})
  add_link_options(${_quillet_san})
endif()
