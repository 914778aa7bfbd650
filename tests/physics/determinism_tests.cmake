# The same bits in every build: the library's own atan2, cos and sin against MPFR (host
# only), and the determinism hash of a fixed set of worlds, checked in every build: the host
# presets link the library, the Windows builds load the DLL under Wine. Included from this
# folder's CMakeLists.txt.
if(WIN32)
  tv_add_unit_test(physics_dll_determinism dll_determinism_test.cpp dll_api.cpp determinism_worlds.cpp
                   WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  target_include_directories(physics_dll_determinism PRIVATE ${PROJECT_SOURCE_DIR}/physics/include)
  add_dependencies(physics_dll_determinism OrvDynamics)
  # The worlds' own arithmetic (random positions) must be the same in every build too.
  target_compile_options(physics_dll_determinism PRIVATE -ffp-contract=off)
  tv_add_unit_test(physics_dll_determinism_environment determinism_environment_test.cpp dll_api.cpp
                   determinism_worlds.cpp caller_environment.cpp
                   WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  target_include_directories(physics_dll_determinism_environment PRIVATE ${PROJECT_SOURCE_DIR}/physics/include)
  add_dependencies(physics_dll_determinism_environment OrvDynamics)
  target_compile_options(physics_dll_determinism_environment PRIVATE -ffp-contract=off)
  return()
endif()

tv_add_unit_test(physics_determinism_test determinism_test.cpp determinism_worlds.cpp LIBRARIES OrvDynamics)
target_compile_options(physics_determinism_test PRIVATE -ffp-contract=off)
tv_add_unit_test(physics_determinism_environment_test determinism_environment_test.cpp determinism_worlds.cpp
                 caller_environment.cpp LIBRARIES OrvDynamics)
target_compile_options(physics_determinism_environment_test PRIVATE -ffp-contract=off)

tv_add_unit_test(physics_trig_test trig_test.cpp trig_rounding_test.cpp multiword_test.cpp trig_bound_test.cpp
                 trig_hard_case_test.cpp trig_hard_cases.cpp LIBRARIES orv_trig_checked mpfr_reference)
target_compile_definitions(physics_trig_test PRIVATE TRIG_HARD_CASES_DIR="${PROJECT_SOURCE_DIR}/physics/trig/hard_cases")
# The exact path's exhaustion: aborting in the checked objects the tests link (death tests),
# returning its documented value in the objects of the shared library.
tv_add_unit_test(physics_trig_exhaustion_test trig_exhaustion_test.cpp LIBRARIES orv_trig_checked mpfr_reference)
tv_add_unit_test(physics_trig_release_exhaustion_test trig_exhaustion_test.cpp LIBRARIES orv_trig mpfr_reference)

# The embedded tables are what MPFR gives today, on the machine the build is for.
string(JOIN " " emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
add_test(NAME trig_tables_match_mpfr
         COMMAND ${CMAKE_COMMAND} -DGENERATOR=$<TARGET_FILE:trig_table_generator> "-DEMULATOR=${emulator}"
                 -DEXPECTED=${PROJECT_SOURCE_DIR}/physics/trig/trig_tables.cpp
                 -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/trig_tables_generated.cpp
                 -P ${PROJECT_SOURCE_DIR}/physics/trig/compare_generated.cmake)
set_tests_properties(trig_tables_match_mpfr PROPERTIES LABELS unit)
