# The trig's evidence, built with the tests: MPFR's exact values and the arguments the checks
# draw (mpfr_reference), the long check run by hand (10^7 arguments per function by default),
# the search for hard-to-round arguments, and the generator of the embedded tables. Included
# from physics/CMakeLists.txt; none of it is shipped.
find_path(MPFR_INCLUDE_DIR mpfr.h REQUIRED)
find_library(MPFR_LIBRARY mpfr REQUIRED)
find_library(GMP_LIBRARY gmp REQUIRED)
add_library(mpfr_reference STATIC trig/tools/mpfr_reference.cpp trig/tools/trig_arguments.cpp)
target_include_directories(mpfr_reference PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/trig/tools ${MPFR_INCLUDE_DIR})
# The step's degree round trip, which the checks pass their angles through as the step does.
tv_expose_headers(mpfr_reference PUBLIC physics)
target_link_libraries(mpfr_reference PUBLIC ${MPFR_LIBRARY} ${GMP_LIBRARY})
target_compile_features(mpfr_reference PRIVATE cxx_std_17)

add_executable(trig_check trig/tools/trig_check.cpp)
target_link_libraries(trig_check PRIVATE orv_trig_checked mpfr_reference)
add_executable(trig_hard_case_search trig/tools/trig_hard_case_search.cpp)
target_link_libraries(trig_hard_case_search PRIVATE orv_trig_checked mpfr_reference)
add_executable(trig_table_generator trig/tools/trig_table_generator.cpp)
target_link_libraries(trig_table_generator PRIVATE orv_trig_checked mpfr_reference)
