/*
 * Runs the replacement as a chain that stops at the first failing step: Write has WriteTemporary
 * fill and flush the new file, renames it into place and ends with FlushFolder. The helpers return
 * false and pass a readable reason up through `error`. Describe takes that reason from errno, so
 * it has to run right after the failing call, before a close or unlink can change errno.
 */
#include "framework/settings/AtomicFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace framework {
namespace {

std::string Describe(const char* step, const std::filesystem::path& path) {
    return fmt::format("{} '{}' failed: {}", step, path.string(), std::strerror(errno));
}

bool WriteAll(int fd, const std::string& contents) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        // A signal stopped the call before any byte was written, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno; without this the message would carry a stale
            // reason.
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Writes and flushes the temporary file; on failure it is removed again.
bool WriteTemporary(const std::filesystem::path& tmp, const std::string& contents, std::string& error) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Describe("creating", tmp);
        return false;
    }
    bool ok = true;
    if (!WriteAll(fd, contents)) {
        error = Describe("writing", tmp);
        ok = false;
    } else if (::fsync(fd) != 0) {
        error = Describe("flushing", tmp);
        ok = false;
    }
    // Runs after a failed write too, to release the descriptor; the earlier error is then kept.
    if (::close(fd) != 0 && ok) {
        error = Describe("closing", tmp);
        ok = false;
    }
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

bool FlushFolder(const std::filesystem::path& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Describe("opening folder", folder);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = Describe("flushing folder", folder);
    ::close(fd);
    return ok;
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryPath(const std::filesystem::path& path) {
    return std::filesystem::path(path.string() + ".tmp");
}

bool AtomicFile::Write(const std::filesystem::path& path, const std::string& contents, std::string& error) {
    std::filesystem::path tmp = TemporaryPath(path);
    if (!WriteTemporary(tmp, contents, error)) return false;
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = Describe("renaming", tmp);
        ::unlink(tmp.c_str());
        return false;
    }
    std::filesystem::path folder = path.parent_path();
    // A bare file name such as "settings.json" has an empty parent, which open would reject.
    return FlushFolder(folder.empty() ? std::filesystem::path(".") : folder, error);
}

}  // namespace framework
