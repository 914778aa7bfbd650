# tv_add_program(NAME TITLE text WIDTH pixels HEIGHT pixels [FPS_LIMIT frames-per-second]
#                [FRAME_PACING pacer|limiter]
#                HEADER file [OPTIONS function] [SETUP function] MAIN function
#                SOURCES file... [PICTURES picture...] [COMMAND_LINE])
#
# A program of the template, called from its folder programs/FOLDER/:
# - NAME_library, a static library of SOURCES and of the program record that program/'s WinMain
#   reads: the window's TITLE and client size, the frame-rate limit (default 0: none), the
#   frame-rate mode that keeps to it (FRAME_PACING: `pacer` sleeps only what remains of each
#   period, framework/frame_pacer.h; `limiter`, the default, sleeps the whole period after each
#   frame as the demo does), and the
#   program's functions, of the types that program/program.h gives: the options (read the
#   command line before the window is made; optional), the set-up (called once with the
#   window's size and render target; optional) and the main task. HEADER, a header of the
#   program's folder, declares them; the record includes it and stops the build with the
#   header's name when one is declared with another type. The program's sources are compiled
#   with -Werror=missing-declarations, so a definition that differs from its declaration in
#   the header (which the sources include) stops the build there too, with the source's name.
#   With COMMAND_LINE, start-up reads the command line for the program: it records or plays
#   back the run (--record FILE, --replay FILE) and hands the rest to OPTIONS, or, without
#   OPTIONS, refuses any other argument. Without it, start-up reads no command line.
#   NAME_library sees the physics header but links no physics library: NAME.exe links
#   OrvDynamics.dll, and host tests of the program link NAME_library (with tvcore_program for a
#   whole run) and tests/support's program_records, whose reset of every program-wide record
#   brings the physics the tests run on, the internal library that can empty the world.
# - In a Windows build, NAME.exe (GUI subsystem, the manifest as its one resource) in
#   build/<preset>/programs/FOLDER/, with OrvDynamics.dll and TarvoCore.dll beside it (and
#   LICENSE-DejaVu.txt, the notice of the font built into TarvoCore.dll; NAME_libraries copies
#   them, and a copy deleted from the folder is made again by the next build), each
#   picture (PNG, JPEG, BMP, TGA, GIF, ... or already .tvt) converted to a .tvt of the same
#   name by the host tool tvt (TVT_EXECUTABLE), and program.txt: the executable's name, the
#   title, the window size and whether it records and plays runs (replays=true or false), one
#   `key=value` a line, for the scripts that run programs. A
#   .tvt of that folder that no picture of PICTURES makes any more is deleted.
# The template's own files (program/), found from this file, whichever project includes it.
get_filename_component(tv_template_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

function(tv_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "COMMAND_LINE" "TITLE;WIDTH;HEIGHT;FPS_LIMIT;FRAME_PACING;HEADER;OPTIONS;SETUP;MAIN"
                        "SOURCES;PICTURES")
  set(where "tv_add_program(${name})")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${where}: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT name MATCHES "^[A-Za-z0-9_-]+$")
    message(FATAL_ERROR "${where}: a program's name has only letters, digits, - and _")
  endif()
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "${where}: no SOURCES")
  endif()
  if("${arg_TITLE}" STREQUAL "" OR arg_TITLE MATCHES "[\r\n\t]")
    message(FATAL_ERROR "${where}: TITLE is a non-empty line of text")
  endif()
  foreach(side WIDTH HEIGHT)
    if(NOT "${arg_${side}}" MATCHES "^[1-9][0-9]?[0-9]?[0-9]?[0-9]?$")
      message(FATAL_ERROR "${where}: ${side} is a whole number of pixels from 1 to 99999, not '${arg_${side}}'")
    endif()
  endforeach()
  if(NOT DEFINED arg_FPS_LIMIT)
    set(arg_FPS_LIMIT 0)
  endif()
  if(NOT arg_FPS_LIMIT MATCHES "^[0-9]+(\\.[0-9]+)?$")
    message(FATAL_ERROR "${where}: FPS_LIMIT is a number of frames per second (0: no limit), not '${arg_FPS_LIMIT}'")
  endif()
  if(NOT DEFINED arg_FRAME_PACING)
    set(arg_FRAME_PACING limiter)
  endif()
  if(NOT arg_FRAME_PACING MATCHES "^(pacer|limiter)$")
    message(FATAL_ERROR "${where}: FRAME_PACING is pacer or limiter, not '${arg_FRAME_PACING}'")
  endif()
  foreach(function MAIN SETUP OPTIONS)
    if(DEFINED arg_${function} AND NOT arg_${function} MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
      message(FATAL_ERROR "${where}: ${function} names a C++ function, not '${arg_${function}}'")
    endif()
  endforeach()
  if(NOT DEFINED arg_MAIN)
    message(FATAL_ERROR "${where}: MAIN names the program's main task")
  endif()
  if(NOT DEFINED arg_HEADER)
    message(FATAL_ERROR "${where}: HEADER names the program's header that declares MAIN (and SETUP, OPTIONS)")
  endif()

  # The record, written from the arguments.
  set(tv_name ${name})
  string(REPLACE "\\" "\\\\" tv_title "${arg_TITLE}")
  string(REPLACE "\"" "\\\"" tv_title "${tv_title}")
  set(tv_width ${arg_WIDTH})
  set(tv_height ${arg_HEIGHT})
  set(tv_fps_limit ${arg_FPS_LIMIT})
  if(arg_COMMAND_LINE)
    set(tv_command_line true)
  else()
    set(tv_command_line false)
  endif()
  if(arg_FRAME_PACING STREQUAL "pacer")
    set(tv_frame_pacer true)
  else()
    set(tv_frame_pacer false)
  endif()
  get_filename_component(header ${arg_HEADER} ABSOLUTE)
  set(tv_header ${header})
  file(RELATIVE_PATH shown_header ${PROJECT_SOURCE_DIR} ${header})
  if(shown_header MATCHES "^\\.\\./")
    set(shown_header ${header})
  endif()
  # One check a function, against its type in program/program.h; the types are not repeated here.
  set(tv_checks "")
  foreach(function OPTIONS SETUP MAIN)
    string(TOLOWER ${function} field)
    if(DEFINED arg_${function})
      set(tv_${field} ${arg_${function}})
      string(SUBSTRING ${field} 0 1 first)
      string(TOUPPER ${first} first)
      string(SUBSTRING ${field} 1 -1 rest)
      set(type Program${first}${rest})
      string(APPEND tv_checks "static_assert(std::is_same<decltype(${arg_${function}}), ${type}>::value,\n"
        "              \"${shown_header}: ${arg_${function}} (the program's ${function}) is not declared "
        "as a ${type} of program/program.h\");\n")
    else()
      set(tv_${field} nullptr)
    endif()
  endforeach()
  set(record ${CMAKE_CURRENT_BINARY_DIR}/${name}_program_record.cpp)
  configure_file(${tv_template_root}/program/program_record.cpp.in ${record} @ONLY)

  add_library(${name}_library STATIC ${arg_SOURCES} ${record})
  target_include_directories(${name}_library PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_library PUBLIC tvcore_program_records)
  target_include_directories(${name}_library PUBLIC $<TARGET_PROPERTY:OrvDynamics,INTERFACE_INCLUDE_DIRECTORIES>)
  # Every function the program defines outside an unnamed namespace is declared in a header
  # first, so a definition of another type than its declaration does not build.
  target_compile_options(${name}_library PRIVATE -Werror=missing-declarations)

  if(NOT WIN32)
    return()
  endif()

  get_filename_component(folder_name ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(folder ${CMAKE_BINARY_DIR}/programs/${folder_name})

  # The manifest and the resource that carries it.
  set(tv_version "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(tv_architecture amd64)
  else()
    set(tv_architecture x86)
  endif()
  set(tv_manifest ${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest)
  configure_file(${tv_template_root}/program/program.manifest.in ${tv_manifest} @ONLY)
  set(resource ${CMAKE_CURRENT_BINARY_DIR}/${name}_resource.rc)
  configure_file(${tv_template_root}/program/resource.rc.in ${resource} @ONLY)
  set_source_files_properties(${resource} PROPERTIES OBJECT_DEPENDS ${tv_manifest})

  # The program: GUI subsystem, both libraries linked at load time by function name. The
  # framework calls the physics but links none (a host test picks its own), so the physics
  # comes after the framework on the link line.
  add_executable(${name} WIN32 ${resource})
  target_link_libraries(${name} PRIVATE tvcore_program ${name}_library tvcore_framework OrvDynamics TarvoCore)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})

  # Both DLLs and the font's notice beside it, each a build output of its own (not a step after
  # the link), so that a copy deleted from the folder comes back with the next build, and a
  # rebuilt DLL is copied again.
  set(beside)
  foreach(library OrvDynamics TarvoCore)
    get_target_property(library_name ${library} OUTPUT_NAME)
    set(copy ${folder}/${library_name}${CMAKE_SHARED_LIBRARY_SUFFIX})
    add_custom_command(OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${library}> ${copy}
      DEPENDS ${library} COMMENT "Copying ${library_name}${CMAKE_SHARED_LIBRARY_SUFFIX} beside ${name}" VERBATIM)
    list(APPEND beside ${copy})
  endforeach()
  get_filename_component(notice_name ${TARVO_FONT_NOTICE} NAME)
  add_custom_command(OUTPUT ${folder}/${notice_name}
    COMMAND ${CMAKE_COMMAND} -E copy ${TARVO_FONT_NOTICE} ${folder}/${notice_name}
    DEPENDS ${TARVO_FONT_NOTICE} COMMENT "Copying ${notice_name} beside ${name}" VERBATIM)
  list(APPEND beside ${folder}/${notice_name})
  add_custom_target(${name}_libraries ALL DEPENDS ${beside})
  add_dependencies(${name} ${name}_libraries)

  # Its pictures as .tvt files beside it.
  set(converted)
  foreach(picture IN LISTS arg_PICTURES)
    get_filename_component(source ${picture} ABSOLUTE)
    get_filename_component(stem ${picture} NAME_WE)
    get_filename_component(extension ${picture} LAST_EXT)
    set(output ${folder}/${stem}.tvt)
    if(output IN_LIST converted)
      message(FATAL_ERROR "${where}: two pictures would both become ${stem}.tvt")
    endif()
    if(extension STREQUAL ".tvt")
      add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
        DEPENDS ${source} COMMENT "Copying ${picture} beside ${name}" VERBATIM)
    else()
      tv_require_tvt_tool("${where}")
      add_custom_command(OUTPUT ${output}
        COMMAND ${TVT_EXECUTABLE} encode ${source} ${output}
        DEPENDS ${source} ${TVT_EXECUTABLE} COMMENT "Converting ${picture} to ${stem}.tvt" VERBATIM)
    endif()
    list(APPEND converted ${output})
  endforeach()
  if(converted)
    add_custom_target(${name}_pictures ALL DEPENDS ${converted})
    add_dependencies(${name} ${name}_pictures)
  endif()
  tv_remove_stale_pictures(${folder} "${converted}")

  # What scripts need to run and find it.
  file(WRITE ${folder}/program.txt
    "executable=${name}.exe\ntitle=${arg_TITLE}\nwidth=${arg_WIDTH}\nheight=${arg_HEIGHT}\nreplays=${tv_command_line}\n")
endfunction()

# Deletes each .tvt in `folder` that is not in the list `kept`: the pictures taken out of a
# program's PICTURES, so that its folder holds what it draws and nothing it used to.
function(tv_remove_stale_pictures folder kept)
  file(GLOB present LIST_DIRECTORIES false ${folder}/*.tvt)
  foreach(picture IN LISTS present)
    if(NOT picture IN_LIST kept)
      file(REMOVE ${picture})
      message(STATUS "Removed ${picture}: no longer among the program's PICTURES")
    endif()
  endforeach()
endfunction()

# The host tvt that converts pictures in a Windows build: built from this tree by the host
# preset first (the win32 preset points TVT_EXECUTABLE at build/host/bin/tvt).
function(tv_require_tvt_tool where)
  if(NOT TVT_EXECUTABLE OR NOT EXISTS "${TVT_EXECUTABLE}")
    message(FATAL_ERROR "${where}: converting its pictures needs the host tool tvt, and there is "
      "none at '${TVT_EXECUTABLE}'. Build it first with\n"
      "  cmake --preset host && cmake --build --preset host --target tvt\n"
      "(scripts/test and scripts/demo do this), or set TVT_EXECUTABLE to a tvt built from this tree.")
  endif()
endfunction()
