# Installs OrvDynamics: the header, the library (the .so with its versioned names, or the DLL
# with its import libraries: MinGW's libOrvDynamics.dll.a, MSVC's OrvDynamics.lib and the
# definition file they come from), a CMake package (find_package(OrvDynamics 0.3), target
# OrvDynamics::OrvDynamics) and orvdynamics.pc for pkg-config. Included by
# physics/CMakeLists.txt.
include(CMakePackageConfigHelpers)

set(orvPackageDir ${CMAKE_INSTALL_LIBDIR}/cmake/OrvDynamics)
set(orvPkgConfigDir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS OrvDynamics EXPORT OrvDynamicsTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT OrvDynamicsTargets NAMESPACE OrvDynamics:: DESTINATION ${orvPackageDir})
if(OrvDynamics_MSVC_IMPORT_LIBRARY)
  install(FILES ${OrvDynamics_MSVC_IMPORT_LIBRARY} DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/../physics/orv_dynamics.def DESTINATION ${CMAKE_INSTALL_LIBDIR}
          RENAME OrvDynamics.def)
endif()

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/orv_dynamics_config.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/OrvDynamicsConfig.cmake INSTALL_DESTINATION ${orvPackageDir})
# The header's rule: from 1.0 on a new major version may break callers, before it a new minor
# one. So 0.3.x answers a request for 0.3 (or 0.3.0) and refuses 0.2 and 0.4; 1.x would answer
# any 1.y up to it.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(orvCompatibility SameMinorVersion)
else()
  set(orvCompatibility SameMajorVersion)
endif()
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/OrvDynamicsConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY ${orvCompatibility})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/OrvDynamicsConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/OrvDynamicsConfigVersion.cmake
        DESTINATION ${orvPackageDir})

# The .pc file finds its prefix from where it lies, so the installed tree can be moved (and
# cmake --install --prefix may choose another prefix than the configured one).
cmake_path(RELATIVE_PATH CMAKE_INSTALL_PREFIX
           BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}/${orvPkgConfigDir} OUTPUT_VARIABLE orvPrefixFromPc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/orvdynamics.pc.in ${CMAKE_CURRENT_BINARY_DIR}/orvdynamics.pc
               @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/orvdynamics.pc DESTINATION ${orvPkgConfigDir})
