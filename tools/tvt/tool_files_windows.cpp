// The tool's file operations in the Windows build (tvt.exe): the same promises as on POSIX
// (tool_files_posix.cpp) through the C runtime's Windows calls. Standard streams are switched
// to binary, so that no byte 10 becomes 13 10; a file is replaced by renaming a whole
// temporary file over it (std::filesystem::rename replaces an existing file on Windows).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include "tool_files.h"

namespace {

std::string withSystemReason(const char* what, int error) {
    return std::string(what) + " (" + std::strerror(error) + ")";
}

std::string withSystemReason(const char* what, const std::error_code& error) {
    return std::string(what) + " (" + error.message() + ")";
}

bool writeAll(std::FILE* file, const std::vector<std::uint8_t>& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
}

bool writeInPlace(const char* path, const std::vector<std::uint8_t>& bytes, std::string& reason) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        reason = withSystemReason("cannot create the file", errno);
        return false;
    }
    const bool written = writeAll(file, bytes);
    const int error = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        reason = withSystemReason("cannot write the file", written ? errno : error);
        return false;
    }
    return true;
}

// Creates a file of a new name beside target, open for writing; its name goes to temporary.
std::FILE* createTemporary(const std::filesystem::path& target, std::string& temporary, int& error) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        temporary = (folder / ("." + target.filename().string() + "." + std::to_string(_getpid()) + "." +
                               std::to_string(attempt)))
                        .string();
        const int descriptor =
            _open(temporary.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (descriptor >= 0) {
            std::FILE* file = _fdopen(descriptor, "wb");
            if (file == nullptr) {
                error = errno;
                _close(descriptor);
                std::remove(temporary.c_str());
            }
            return file;
        }
        if (errno != EEXIST) break;
    }
    error = errno;
    return nullptr;
}

bool writeByRenaming(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                     std::string& reason) {
    std::string temporary;
    int error = 0;
    std::FILE* file = createTemporary(target, temporary, error);
    if (file == nullptr) {
        reason = withSystemReason("cannot create the file", error);
        return false;
    }
    bool written = writeAll(file, bytes);
    error = errno;
    if (std::fclose(file) != 0 && written) {
        error = errno;
        written = false;
    }
    if (!written) {
        std::remove(temporary.c_str());
        reason = withSystemReason("cannot write the file", error);
        return false;
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, target, renamed);
    if (renamed) {
        std::remove(temporary.c_str());
        reason = withSystemReason("cannot write the file", renamed);
        return false;
    }
    return true;
}

}  // namespace

void useBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

bool readStandardInput(std::vector<std::uint8_t>& bytes, std::string& reason) {
    std::uint8_t chunk[65536];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, stdin);
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got == sizeof chunk) continue;
        if (std::ferror(stdin)) {
            reason = withSystemReason("cannot read the file", errno);
            return false;
        }
        return true;
    }
}

bool sameFile(const char* first, const char* second) {
    std::error_code ignored;
    return std::filesystem::equivalent(first, second, ignored);
}

bool writeWholeFile(const char* path, const std::vector<std::uint8_t>& bytes, std::string& reason) {
    if (isStandardStream(path)) {
        if (!writeAll(stdout, bytes)) {
            reason = withSystemReason("cannot write the file", errno);
            return false;
        }
        return true;
    }
    std::error_code ignored;
    const std::filesystem::file_status status = std::filesystem::status(path, ignored);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return writeInPlace(path, bytes, reason);  // a device such as NUL cannot be replaced
    }
    return writeByRenaming(path, bytes, reason);
}
