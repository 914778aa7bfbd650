# tv_msvc_import_library(TARGET DEFINITION_FILE [REQUIRED])
#
# In a Windows build, makes NAME.lib beside the MinGW import library libNAME.dll.a (NAME is the
# TARGET's output name): an import library in the format MSVC's link.exe and LLVM's lld-link
# read, made by llvm-dlltool from the DLL's module-definition file, whose EXPORTS are the DLL's
# whole export table (a binary check compares them). The variable TARGET_MSVC_IMPORT_LIBRARY
# (e.g. OrvDynamics_MSVC_IMPORT_LIBRARY) is set to its path in the caller's scope, empty when
# llvm-dlltool is not found: then the .lib is skipped with a message, unless REQUIRED.
#
# Why not the MinGW import library: on 32-bit x86 its objects carry no @feat.00 symbol, so
# lld-link (and link.exe) refuse them under /SAFESEH, which both turn on by default there.
function(tv_msvc_import_library target definition_file)
  set(${target}_MSVC_IMPORT_LIBRARY "" PARENT_SCOPE)
  if(NOT WIN32)
    return()
  endif()
  find_program(TV_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-19 llvm-dlltool-18 llvm-dlltool-17
               llvm-dlltool-16 llvm-dlltool-15 llvm-dlltool-14
               DOC "llvm-dlltool, which makes the MSVC-format import libraries (.lib)")
  if(NOT TV_LLVM_DLLTOOL)
    if("REQUIRED" IN_LIST ARGN)
      message(FATAL_ERROR "${target}.lib needs llvm-dlltool (Debian's llvm package; scripts/setup "
                          "installs it)")
    endif()
    message(STATUS "${target}: no llvm-dlltool, so no MSVC import library (${target}.lib)")
    return()
  endif()
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(machine i386:x86-64)
  else()
    set(machine i386)
  endif()
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  get_filename_component(definition_file ${definition_file} ABSOLUTE)
  set(folder ${CMAKE_ARCHIVE_OUTPUT_DIRECTORY})
  if(NOT folder)
    set(folder ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set(library ${folder}/${name}.lib)
  # The .def names the functions undecorated, as cdecl; llvm-dlltool gives them the 32-bit
  # leading underscore in the library's symbols and imports them by their plain names.
  add_custom_command(OUTPUT ${library}
    COMMAND ${TV_LLVM_DLLTOOL} -m ${machine} -d ${definition_file} -D ${name}.dll -l ${library}
    DEPENDS ${definition_file}
    COMMENT "Making the MSVC import library ${name}.lib" VERBATIM)
  add_custom_target(${target}_msvc_import_library ALL DEPENDS ${library})
  set(${target}_MSVC_IMPORT_LIBRARY ${library} PARENT_SCOPE)
endfunction()
