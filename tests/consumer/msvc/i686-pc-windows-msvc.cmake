# 32-bit Windows, the MSVC ABI, with clang-cl and lld-link (clang_cl_toolchain.cmake).
set(CMAKE_SYSTEM_PROCESSOR X86)
set(ORV_MSVC_TARGET i686-pc-windows-msvc)
include(${CMAKE_CURRENT_LIST_DIR}/clang_cl_toolchain.cmake)
