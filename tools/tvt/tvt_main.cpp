// tvt encode IMAGE OUT.tvt | tvt decode IN.tvt OUT.png | tvt info IN.tvt | tvt --version
#include <csignal>
#include <cstdio>
#include <cstring>

#include "tool_files.h"
#include "tvt_commands.h"

namespace {

constexpr int usageExit = 2;

const char* const usage =
    "usage: tvt encode IMAGE OUT.tvt   picture (PNG, JPEG, BMP, TGA, GIF, ...) to .tvt\n"
    "       tvt decode IN.tvt OUT.png  .tvt to PNG\n"
    "       tvt info IN.tvt            size and format of a .tvt file\n"
    "       tvt --version\n"
    "A file named - is standard input or output.\n";

int usageError(const char* problem) {
    std::fprintf(stderr, "tvt: %s\n%s", problem, usage);
    return usageExit;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // Past a file-size limit a write should fail and be reported, not end the process before
    // it can remove its temporary file.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    useBinaryStandardStreams();
    if (argc < 2) return usageError("no command given");
    const char* command = argv[1];
    if (std::strcmp(command, "-h") == 0 || std::strcmp(command, "--help") == 0) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (std::strcmp(command, "--version") == 0) {
        std::printf("tvt %s\n", TVT_VERSION);
        return 0;
    }
    const int operands = argc - 2;
    if (std::strcmp(command, "encode") == 0) {
        if (operands != 2) return usageError("encode takes IMAGE and OUT.tvt");
        return encodeCommand(argv[2], argv[3], stderr);
    }
    if (std::strcmp(command, "decode") == 0) {
        if (operands != 2) return usageError("decode takes IN.tvt and OUT.png");
        return decodeCommand(argv[2], argv[3], stderr);
    }
    if (std::strcmp(command, "info") == 0) {
        if (operands != 1) return usageError("info takes IN.tvt");
        return infoCommand(argv[2], stdout, stderr);
    }
    std::fprintf(stderr, "tvt: unknown command \"%s\"\n%s", command, usage);
    return usageExit;
}
