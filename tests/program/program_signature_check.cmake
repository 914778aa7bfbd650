# A program whose functions have other types than program/program.h gives does not build, and
# the compiler's message names the program's file. Each case is a small project built with the
# real tv_add_program: the header it names (sig.h) and one source (sig.cpp); the first case,
# with every type right, must build, so that the others fail for their fault alone.
# Use: cmake -DSOURCE=<source tree> -DWORK=<scratch folder> -DCOMPILER=<C++ compiler>
#            -P program_signature_check.cmake
cmake_minimum_required(VERSION 3.25)

set(right_options "void sigOptions(const char* commandLine);")
set(right_setup "void sigSetup(std::int32_t width, std::int32_t height, std::uint32_t first, std::uint32_t second);")
set(right_main "void sigMain();")
set(right_frame "void sigFrame(HWND window);")
set(right_definitions [[
void sigOptions(const char*) {}
void sigSetup(std::int32_t, std::int32_t, std::uint32_t, std::uint32_t) {}
void sigFrame(HWND) {}
void sigMain() { frameLoop().onFrame = sigFrame; }
]])

# Each case: its name, what replaces one declaration of sig.h or the definitions of sig.cpp,
# and the parts of the message expected (none: the build succeeds).
function(signature_case name)
  cmake_parse_arguments(PARSE_ARGV 1 case "" "OPTIONS;SETUP;MAIN;FRAME;DEFINITIONS" "EXPECT")
  foreach(part OPTIONS SETUP MAIN FRAME)
    string(TOLOWER ${part} lower)
    if(NOT DEFINED case_${part})
      set(case_${part} "${right_${lower}}")
    endif()
  endforeach()
  if(NOT DEFINED case_DEFINITIONS)
    set(case_DEFINITIONS "${right_definitions}")
  endif()
  set(project ${WORK}/${name})
  file(REMOVE_RECURSE ${project})
  file(WRITE ${project}/sig.h "#include <cstdint>\n#include \"framework/platform.h\"\n"
    "${case_OPTIONS}\n${case_SETUP}\n${case_MAIN}\n${case_FRAME}\n")
  file(WRITE ${project}/sig.cpp "#include \"sig.h\"\n#include \"framework/frame_loop.h\"\n${case_DEFINITIONS}")
  file(WRITE ${project}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)\nproject(sig CXX)\n"
    "set(CMAKE_CXX_STANDARD 17)\nset(CMAKE_CXX_STANDARD_REQUIRED ON)\n"
    "include(${SOURCE}/cmake/tv_add_program.cmake)\n"
    "# What the template's targets give a program: its headers (nothing is linked here).\n"
    "add_library(tvcore_program_records INTERFACE)\n"
    "target_include_directories(tvcore_program_records INTERFACE ${SOURCE} ${SOURCE}/renderer/include)\n"
    "add_library(OrvDynamics INTERFACE)\n"
    "tv_add_program(sig TITLE sig WIDTH 64 HEIGHT 64 HEADER sig.h OPTIONS sigOptions SETUP sigSetup\n"
    "               MAIN sigMain SOURCES sig.cpp)\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${project}/build -DCMAKE_CXX_COMPILER=${COMPILER}
                  RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(configured EQUAL 0)
    # The compiler's messages in plain ASCII quotes, whatever the locale.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${CMAKE_COMMAND} --build ${project}/build
                            --target sig_library
                    RESULT_VARIABLE built OUTPUT_VARIABLE output ERROR_VARIABLE output)
  else()
    set(built "configure failed")
  endif()
  string(REGEX REPLACE "[ \n]+" " " said "${output}")
  if(NOT case_EXPECT)
    if(NOT built EQUAL 0)
      set(failures "${failures}\n${name}: did not build: ${output}" PARENT_SCOPE)
    endif()
    return()
  endif()
  set(missing "")
  foreach(part IN LISTS case_EXPECT)
    string(FIND "${said}" "${part}" found)
    if(found EQUAL -1)
      list(APPEND missing "'${part}'")
    endif()
  endforeach()
  if(built EQUAL 0 OR missing)
    set(failures "${failures}\n${name}: built ${built}, its message lacks ${missing}: ${output}" PARENT_SCOPE)
  endif()
endfunction()

set(failures "")
signature_case(every_type_right)
signature_case(main_gives_a_result MAIN "int sigMain();" DEFINITIONS "int sigMain() { return 0; }
void sigOptions(const char*) {}
void sigSetup(std::int32_t, std::int32_t, std::uint32_t, std::uint32_t) {}"
  EXPECT "sig.h: sigMain (the program's MAIN) is not declared as a ProgramMain of program/program.h")
signature_case(setup_with_signed_words
  SETUP "void sigSetup(std::int32_t width, std::int32_t height, std::int32_t first, std::int32_t second);"
  DEFINITIONS "void sigOptions(const char*) {}
void sigSetup(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void sigMain() {}"
  EXPECT "sig.h: sigSetup (the program's SETUP) is not declared as a ProgramSetup of program/program.h")
signature_case(options_without_the_command_line OPTIONS "void sigOptions();"
  DEFINITIONS "void sigOptions() {}
void sigSetup(std::int32_t, std::int32_t, std::uint32_t, std::uint32_t) {}
void sigMain() {}"
  EXPECT "sig.h: sigOptions (the program's OPTIONS) is not declared as a ProgramOptions of program/program.h")
# The header right, the definition another function: the source is named.
signature_case(setup_defined_with_other_parameters DEFINITIONS "void sigOptions(const char*) {}
void sigSetup(std::int32_t, std::int32_t) {}
void sigMain() {}"
  EXPECT "sig.cpp:4:" "error: no previous declaration" "sigSetup")
signature_case(main_defined_with_a_result DEFINITIONS "void sigOptions(const char*) {}
void sigSetup(std::int32_t, std::int32_t, std::uint32_t, std::uint32_t) {}
int sigMain() { return 0; }"
  EXPECT "sig.cpp:5:" "error: ambiguating new declaration" "sigMain")
signature_case(frame_of_another_type FRAME "void sigFrame();"
  DEFINITIONS "void sigOptions(const char*) {}
void sigSetup(std::int32_t, std::int32_t, std::uint32_t, std::uint32_t) {}
void sigFrame() {}
void sigMain() { frameLoop().onFrame = sigFrame; }"
  EXPECT "sig.cpp:6:" "error: invalid conversion" "void (*)(HWND)")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message("program signatures: the right ones build, each wrong one stops naming the program's file")
