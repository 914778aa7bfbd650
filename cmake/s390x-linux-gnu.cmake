# Cross build for 64-bit IBM Z Linux, a big-endian machine, with Debian's cross compiler;
# programs run under qemu-s390x. It shows that nothing depends on the order of a value's
# bytes in memory, and it too has fused multiply-add.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(TOOLCHAIN_PREFIX s390x-linux-gnu)
set(QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross_toolchain.cmake)
