# Cross build for 64-bit ARM Linux with Debian's cross compiler; programs run under
# qemu-aarch64. Its compiler contracts a * b + c into a fused multiply-add unless told not to,
# which is what this build checks the library's flags against.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TOOLCHAIN_PREFIX aarch64-linux-gnu)
set(QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross_toolchain.cmake)
