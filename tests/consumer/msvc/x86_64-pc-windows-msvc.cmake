# 64-bit Windows, the MSVC ABI, with clang-cl and lld-link (clang_cl_toolchain.cmake).
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(ORV_MSVC_TARGET x86_64-pc-windows-msvc)
include(${CMAKE_CURRENT_LIST_DIR}/clang_cl_toolchain.cmake)
