# tv_add_program's checks of its arguments: each bad call stops with a message that says what
# is wrong; a title with quotes and a backslash reaches the program record escaped; the .tvt of
# a picture taken out of PICTURES is deleted from the program's folder.
# Use: cmake -DSOURCE=<source tree> -DWORK=<scratch folder> -P tv_add_program_check.cmake
# Each case: the call's arguments, `|`, a part of the message.
cmake_minimum_required(VERSION 3.25)

set(cases
  "good WIDTH 640 HEIGHT 360 MAIN m SOURCES a.cpp|TITLE is a non-empty line"
  "good TITLE t WIDTH 0 HEIGHT 360 MAIN m SOURCES a.cpp|WIDTH is a whole number of pixels from 1 to 99999, not '0'"
  "good TITLE t WIDTH 100000 HEIGHT 360 MAIN m SOURCES a.cpp|WIDTH is a whole number"
  "good TITLE t WIDTH 640 HEIGHT 3.5 MAIN m SOURCES a.cpp|HEIGHT is a whole number"
  "good TITLE t WIDTH 640 HEIGHT 360 FPS_LIMIT -1 MAIN m SOURCES a.cpp|FPS_LIMIT is a number"
  "good TITLE t WIDTH 640 HEIGHT 360 FRAME_PACING fast MAIN m SOURCES a.cpp|FRAME_PACING is pacer or limiter, not 'fast'"
  "good TITLE t WIDTH 640 HEIGHT 360 MAIN not-a-name SOURCES a.cpp|MAIN names a C++ function"
  "good TITLE t WIDTH 640 HEIGHT 360 SETUP 9lives MAIN m SOURCES a.cpp|SETUP names a C++ function"
  "good TITLE t WIDTH 640 HEIGHT 360 SOURCES a.cpp|MAIN names the program's main task"
  "good TITLE t WIDTH 640 HEIGHT 360 OPTIONS --help MAIN m SOURCES a.cpp|OPTIONS names a C++ function"
  "good TITLE t WIDTH 640 HEIGHT 360 MAIN m SOURCES a.cpp|HEADER names the program's header"
  "good TITLE t WIDTH 640 HEIGHT 360 MAIN m|no SOURCES"
  "good red TITLE t WIDTH 640 HEIGHT 360 MAIN m SOURCES a.cpp|unknown arguments red"
  "bad.name TITLE t WIDTH 640 HEIGHT 360 MAIN m SOURCES a.cpp|only letters, digits, - and _"
)

set(failures "")
file(MAKE_DIRECTORY ${WORK})
set(index 0)
foreach(case IN LISTS cases)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} call)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${case}" ${bar} -1 expected)
  math(EXPR index "${index} + 1")
  set(script ${WORK}/case_${index}.cmake)
  file(WRITE ${script} "include(${SOURCE}/cmake/tv_add_program.cmake)\ntv_add_program(${call})\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DPROJECT_SOURCE_DIR=${SOURCE} -P ${script}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
  string(FIND "${errors}" "${expected}" found)
  if(result EQUAL 0 OR found EQUAL -1)
    list(APPEND failures "tv_add_program(${call}): exit ${result}, said '${errors}'")
  endif()
endforeach()

# record_of(NAME CALL OUT): the program record that tv_add_program(CALL) writes for NAME, the
# call's first argument. The call stops later, at add_library, which a script cannot run; the
# record is written before that.
function(record_of name call out)
  file(WRITE ${WORK}/${name}.cmake "include(${SOURCE}/cmake/tv_add_program.cmake)\ntv_add_program(${call})\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DPROJECT_SOURCE_DIR=${SOURCE} -P ${WORK}/${name}.cmake
                  WORKING_DIRECTORY ${WORK} OUTPUT_QUIET ERROR_QUIET)
  file(READ ${WORK}/${name}_program_record.cpp record)
  set(${out} "${record}" PARENT_SCOPE)
endfunction()

# A title is C text in the record: its quotes and backslashes escaped.
record_of(quoted [=[quoted TITLE [[Say "hi" \ there]] WIDTH 1 HEIGHT 1 HEADER a.h MAIN m SOURCES a.cpp]=] record)
string(FIND "${record}" [[{"Say \"hi\" \\ there", 1, 1, static_cast<float>(0),]] found)
string(FIND "${record}" "nullptr, nullptr, m, false, false}" unset)
if(found EQUAL -1 OR unset EQUAL -1)
  list(APPEND failures "the record of a quoted title without OPTIONS, SETUP, COMMAND_LINE and FRAME_PACING is:\n${record}")
endif()
# FRAME_PACING pacer reaches the record (its last field); without it the limiter (false, above)
# stays.
record_of(paced "paced TITLE p WIDTH 1 HEIGHT 1 FRAME_PACING pacer HEADER a.h MAIN m SOURCES a.cpp" record)
string(FIND "${record}" "nullptr, nullptr, m, false, true}" paced)
if(paced EQUAL -1)
  list(APPEND failures "the record of FRAME_PACING pacer is:\n${record}")
endif()

# COMMAND_LINE: start-up reads the program's command line for it.
record_of(reads "reads TITLE t WIDTH 1 HEIGHT 1 HEADER a.h MAIN m SOURCES a.cpp COMMAND_LINE" record)
string(FIND "${record}" "nullptr, nullptr, m, true, false}" reads)
if(reads EQUAL -1)
  list(APPEND failures "the record of a program with COMMAND_LINE is:\n${record}")
endif()

# A picture taken out of PICTURES: its .tvt leaves the program's folder; the .tvt that stays
# among them and the folder's other files are kept.
include(${SOURCE}/cmake/tv_add_program.cmake)
set(folder ${WORK}/stale_pictures)
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder})
foreach(made hero.tvt ball.tvt program.txt notes.tvt.txt)
  file(WRITE ${folder}/${made} "x")
endforeach()
tv_remove_stale_pictures(${folder} "${folder}/hero.tvt")
file(GLOB left RELATIVE ${folder} ${folder}/*)
list(SORT left)
if(NOT left STREQUAL "hero.tvt;notes.tvt.txt;program.txt")
  list(APPEND failures "after ball.tvt left PICTURES the folder holds: ${left}")
endif()

if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
message("tv_add_program: every bad call refused, the title escaped, a stale picture removed")
