# One place for the settings every target shares: C++17, warnings, visibility.
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_AUTOMOC OFF)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

# QUILLET_STRICT_WARNINGS (on in CI) turns the stricter warnings into errors for our own targets;
# the dependencies' headers are system headers and stay out of it.
option(QUILLET_STRICT_WARNINGS "Build our own code with -Wshadow -Wconversion -Wpedantic as errors" OFF)

# quillet_defaults(TARGET [HIDDEN]): HIDDEN keeps every symbol local unless marked for export,
# which is how the add-in must ship; the stand-in host exports everything, like the host's DLLs.
function(quillet_defaults target)
  cmake_parse_arguments(ARG "HIDDEN" "" "" ${ARGN})
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /utf-8 /permissive-)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(QUILLET_STRICT_WARNINGS)
      target_compile_options(${target} PRIVATE -Wshadow -Wconversion -Wpedantic -Werror)
    endif()
  endif()
  if(ARG_HIDDEN)
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
endfunction()
