# OrvDynamics as a WebAssembly module of its own, orvdynamics.wasm: the shipped objects linked
# without an entry point (a WASI reactor: the host calls _initialize once, which builds the
# world, then any export). It exports every function that OrvDynamics.h declares with ORV_API,
# its memory, and malloc and free, through which a host passes the bytes of a saved world.
# Included by physics/CMakeLists.txt in the wasm build.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../physics/include/OrvDynamics.h orvDeclarations REGEX "^ORV_API ")
set(orvModuleExports malloc free)
foreach(declaration IN LISTS orvDeclarations)
  if(NOT declaration MATCHES "ORV_CALL (orv[A-Za-z]+)\\(")
    message(FATAL_ERROR "OrvDynamics.h: no function name in: ${declaration}")
  endif()
  list(APPEND orvModuleExports ${CMAKE_MATCH_1})
endforeach()

add_executable(orv_dynamics_module $<TARGET_OBJECTS:orv_dynamics_objects> $<TARGET_OBJECTS:orv_trig>)
set_target_properties(orv_dynamics_module PROPERTIES OUTPUT_NAME orvdynamics LINKER_LANGUAGE CXX)
target_link_options(orv_dynamics_module PRIVATE -mexec-model=reactor -Wl,--strip-debug)
foreach(name IN LISTS orvModuleExports)
  target_link_options(orv_dynamics_module PRIVATE -Wl,--export=${name})
endforeach()
