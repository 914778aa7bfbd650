# What the Linux cross toolchain files share: Debian's cross compilers for another machine,
# its programs run under qemu-user. Each file sets CMAKE_SYSTEM_PROCESSOR, TOOLCHAIN_PREFIX
# (the compilers' target triplet) and QEMU (the emulator's name) first, then includes this.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${TOOLCHAIN_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${TOOLCHAIN_PREFIX}-g++)

# The target's C library and C++ runtime come with the cross compiler (/usr/TRIPLET); MPFR and
# GMP for it from Debian's packages of the target architecture: installed beside the host's
# (multiarch, /usr/lib/TRIPLET) where the archive lets them be, else unpacked by scripts/setup
# into TV_TARGET_LIBRARY_ROOT.
set(TV_TARGET_LIBRARY_ROOT /opt/cross-libraries/${TOOLCHAIN_PREFIX}
    CACHE PATH "Debian's MPFR and GMP packages for the target, unpacked (where not installed)")
set(CMAKE_FIND_ROOT_PATH /usr/${TOOLCHAIN_PREFIX} ${TV_TARGET_LIBRARY_ROOT} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Every test that runs a built program runs it through this: test programs, their discovery
# by GoogleTest, and the trig table generator.
set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU} -L /usr/${TOOLCHAIN_PREFIX})

if(EXISTS ${TV_TARGET_LIBRARY_ROOT}/usr/include/${TOOLCHAIN_PREFIX})
  # An unpacked gmp.h sits in the architecture's own folder, where mpfr.h includes it from,
  # and the unpacked libraries are found at run time through the emulator's environment
  # (MPFR needs GMP, and a program's run path does not reach a library's own needs).
  set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${TV_TARGET_LIBRARY_ROOT}/usr/include/${TOOLCHAIN_PREFIX})
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -E LD_LIBRARY_PATH=${TV_TARGET_LIBRARY_ROOT}/usr/lib/${TOOLCHAIN_PREFIX})
endif()
