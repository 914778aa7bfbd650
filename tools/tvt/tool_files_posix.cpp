// The tool's file operations on POSIX systems (the host build); tool_files_windows.cpp has
// those of the Windows build.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "tool_files.h"

namespace {

std::string withSystemReason(const char* what, int error) {
    return std::string(what) + " (" + std::strerror(error) + ")";
}

// Writes everything to an open descriptor, resuming after interruptions and short writes.
bool writeAll(int descriptor, const std::vector<std::uint8_t>& bytes, int& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool writeInPlace(const char* path, const std::vector<std::uint8_t>& bytes, std::string& reason) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        reason = withSystemReason("cannot create the file", errno);
        return false;
    }
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    const int error = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        reason = withSystemReason("cannot write the file", written ? errno : error);
        return false;
    }
    return true;
}

// The mode a newly created file gets from the process's umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeByRenaming(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                     std::string& reason) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        reason = withSystemReason("cannot create the file", errno);
        return false;
    }
    struct stat old;
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : newFileMode();
    int error = 0;
    bool written = writeAll(descriptor, bytes, error);
    if (written && ::fchmod(descriptor, mode) != 0) {
        error = errno;
        written = false;
    }
    if (::close(descriptor) != 0 && written) {
        error = errno;
        written = false;
    }
    if (written && std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        written = false;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        reason = withSystemReason("cannot write the file", error);
    }
    return written;
}

}  // namespace

void useBinaryStandardStreams() {}  // POSIX streams are bytes already

bool readStandardInput(std::vector<std::uint8_t>& bytes, std::string& reason) {
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            reason = withSystemReason("cannot read the file", errno);
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

bool sameFile(const char* first, const char* second) {
    struct stat a;
    struct stat b;
    return ::stat(first, &a) == 0 && ::stat(second, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool writeWholeFile(const char* path, const std::vector<std::uint8_t>& bytes, std::string& reason) {
    if (isStandardStream(path)) {
        int error = 0;
        if (!writeAll(STDOUT_FILENO, bytes, error)) {
            reason = withSystemReason("cannot write the file", error);
            return false;
        }
        return true;
    }
    struct stat existing;
    if (::stat(path, &existing) == 0 && !S_ISREG(existing.st_mode)) {
        return writeInPlace(path, bytes, reason);  // a device or a pipe cannot be replaced
    }
    // A link keeps pointing where it did: the file it names is the one replaced.
    std::error_code ignored;
    const std::filesystem::path resolved = std::filesystem::is_symlink(path, ignored)
                                               ? std::filesystem::weakly_canonical(path, ignored)
                                               : std::filesystem::path(path);
    return writeByRenaming(resolved.empty() ? std::filesystem::path(path) : resolved, bytes, reason);
}
