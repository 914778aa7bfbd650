# What the MSVC-ABI toolchain files share: LLVM's MSVC-compatible tools, clang-cl as the C
# compiler and lld-link as the linker, as a project built with them (or with MSVC itself)
# has them. Each file sets CMAKE_SYSTEM_PROCESSOR and ORV_MSVC_TARGET (clang's target triple)
# first, then includes this.
set(CMAKE_SYSTEM_NAME Windows)

# Debian names clang-cl after its version only.
find_program(ORV_CLANG_CL NAMES clang-cl clang-cl-19 clang-cl-18 clang-cl-17 clang-cl-16 clang-cl-15
             clang-cl-14 REQUIRED)
set(CMAKE_C_COMPILER ${ORV_CLANG_CL})
set(CMAKE_C_COMPILER_TARGET ${ORV_MSVC_TARGET})
find_program(CMAKE_LINKER NAMES lld-link REQUIRED)
find_program(CMAKE_MT NAMES llvm-mt REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES llvm-rc REQUIRED)

# Without the Windows SDK and MSVC's runtime, CMake's checks cannot link a program of the
# usual kind: they build static libraries instead.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
