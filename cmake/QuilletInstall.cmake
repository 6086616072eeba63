# What `cmake --install` puts under the prefix, so that a host integrator can
# `find_package(Quillet)` and link `Quillet::Quillet`:
#   lib/         the add-in and, beside it, the stand-in host library it was linked against here
#   include/Quillet/          the add-in's public headers (its private detail/ headers stay out)
#   include/Quillet/host/     the host's contract headers, which the public headers include
#   lib/cmake/Quillet/        the package configuration, its version file and the exported targets
include(CMakePackageConfigHelpers)

# The add-in needs the host's libraries at run time; here the stand-in plays them, so it is
# installed beside the add-in (as Quillet::HostStandin, without its own headers).
install(TARGETS Quillet host_standin host_contract EXPORT QuilletTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/PavixModel/Quillet/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Quillet
  FILES_MATCHING PATTERN "*.h" PATTERN "detail" EXCLUDE)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/host/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Quillet/host
  FILES_MATCHING PATTERN "*.h")

set(_quillet_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Quillet)
install(EXPORT QuilletTargets NAMESPACE Quillet:: DESTINATION ${_quillet_cmake_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QuilletConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QuilletConfig.cmake INSTALL_DESTINATION ${_quillet_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QuilletConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QuilletConfig.cmake ${PROJECT_BINARY_DIR}/QuilletConfigVersion.cmake
  DESTINATION ${_quillet_cmake_dir})
