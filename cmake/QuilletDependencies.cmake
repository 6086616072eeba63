# Dependencies from the distribution's packages (scripts/setup.sh installs them).
find_package(Qt5 5.11 REQUIRED COMPONENTS Core)
find_package(Boost 1.67 REQUIRED)
if(QUILLET_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(QUILLET_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
