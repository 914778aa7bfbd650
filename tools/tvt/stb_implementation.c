/* The Windows build's copy of the stb image reader and writer: on the host tvt links the
 * system's compiled libstb, which has no Windows build, so tvt.exe compiles the same headers'
 * implementations here, with their default settings, as the system's library does. */
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
