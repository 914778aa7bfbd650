# GoogleTest for the test programs: the system's build on the host; in a cross build (Windows,
# or Linux on another machine), built here from the sources that Debian's googletest package
# installs, since no build of it for the target is packaged. Either way the targets are
# GTest::gtest and GTest::gtest_main, and tv_add_unit_test registers the tests.
set(TV_GOOGLETEST_SOURCES /usr/src/googletest/googletest
    CACHE PATH "GoogleTest's sources, cross-built for the test programs of a cross build")

if(CMAKE_CROSSCOMPILING)
  if(NOT EXISTS ${TV_GOOGLETEST_SOURCES}/CMakeLists.txt)
    message(FATAL_ERROR "no GoogleTest sources in ${TV_GOOGLETEST_SOURCES}: install the googletest "
                        "package (scripts/setup) or set TV_GOOGLETEST_SOURCES")
  endif()
  if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
    # WebAssembly has no exceptions, no threads and no descriptors to redirect, and GoogleTest's
    # own build turns exceptions on: its one-file form is built here instead, without them.
    add_library(gtest STATIC ${TV_GOOGLETEST_SOURCES}/src/gtest-all.cc)
    target_include_directories(gtest SYSTEM PUBLIC ${TV_GOOGLETEST_SOURCES}/include PRIVATE ${TV_GOOGLETEST_SOURCES})
    target_compile_definitions(gtest PUBLIC GTEST_HAS_PTHREAD=0 GTEST_HAS_STREAM_REDIRECTION=0)
    add_library(gtest_main STATIC ${TV_GOOGLETEST_SOURCES}/src/gtest_main.cc)
    target_link_libraries(gtest_main PUBLIC gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  else()
    set(INSTALL_GTEST OFF)
    add_subdirectory(${TV_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  endif()
endif()
if(WIN32)
  # GoogleTest's hook header for the platform's own pieces comes from us: the toolchain's
  # win32 thread model lacks the std::mutex that GoogleTest would build one of them on.
  # -iquote, since GoogleTest names it in quotes and the package's empty one is on its -I path.
  target_compile_options(gtest PUBLIC "SHELL:-iquote ${PROJECT_SOURCE_DIR}/tests/support/googletest_windows")
elseif(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest REQUIRED)
endif()

include(GoogleTest)
include(tv_add_unit_test)
