#include "platform/file_replace.h"

#include "platform/system_error.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name for the temporary file that no one else is likely to use; O_EXCL makes sure. It is short,
// so that a target name near the system's limit does not make it too long.
std::string temporaryName(const std::string &folder)
{
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    const unsigned long long mixed = (static_cast<unsigned long long>(now) * 0x9E3779B97F4A7C15ULL)
                                     ^ (static_cast<unsigned long long>(::getpid()) << 20)
                                     ^ counter.fetch_add(1);
    char name[32];
    std::snprintf(name, sizeof name, "/.mirvane-%08llx", mixed & 0xFFFFFFFFULL);
    return folder + name;
}

// The temporary file: closed and removed unless it has taken the target's place.
class TemporaryFile {
public:
    ~TemporaryFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!path.empty() && !placed)
            ::unlink(path.c_str());
    }
    int fd = -1;
    std::string path;
    bool placed = false;
};

// Why a file cannot be made in the folder.
std::string cannotCreate(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return "такой папки нет";
    case EACCES:
    case EPERM: return "в эту папку писать нельзя";
    default: return SystemErrorReason(error);
    }
}

// The file a save goes to: `path` itself, or the file a symbolic link there leads to.
bool resolveLink(std::string &target, std::string &why)
{
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return true;
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(target.c_str(), nullptr), &std::free);
    if (!resolved) {
        why = errno == ENOENT ? "ссылка ведёт к файлу, которого нет" : SystemErrorReason(errno);
        return false;
    }
    target = resolved.get();
    return true;
}

}  // namespace

std::string ReplaceFileWhole(const std::string &path, std::string_view bytes)
{
    std::string target = path;
    std::string why;
    if (!resolveLink(target, why))
        return why;

    struct stat existing {};
    const bool replaces = ::stat(target.c_str(), &existing) == 0;
    if (!replaces && errno != ENOENT)
        return cannotCreate(errno);
    if (replaces) {
        if (why = RefusedFileType(existing.st_mode); !why.empty())
            return why;
        // The rename would replace a write-protected file; the user is not to lose it that way.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return errno == EROFS ? SystemErrorReason(EROFS) : "файл защищён от записи";
    }

    TemporaryFile file;
    const std::string folder = folderOf(target);
    for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
        const std::string name = temporaryName(folder);
        file.fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (file.fd >= 0)
            file.path = name;
        else if (errno != EEXIST && errno != EINTR)
            return cannotCreate(errno);
    }
    if (file.fd < 0)
        return cannotCreate(EEXIST);
    if (replaces)
        ::fchmod(file.fd, existing.st_mode & 07777);  // at worst the new file has the usual rights

    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, std::size_t(1) << 20);
        const ssize_t written = ::write(file.fd, bytes.data() + done, chunk);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return SystemErrorReason(errno);
        if (written == 0)
            return SystemErrorReason(EIO);
        done += std::size_t(written);
    }
    // A file system that keeps no data of its own (EINVAL) has nothing to put on the disk.
    if (::fsync(file.fd) != 0 && errno != EINVAL)
        return SystemErrorReason(errno);
    const int fd = file.fd;
    file.fd = -1;
    // After close the descriptor is gone even when it reports EINTR.
    if (::close(fd) != 0 && errno != EINTR)
        return SystemErrorReason(errno);
    if (::rename(file.path.c_str(), target.c_str()) != 0)
        return SystemErrorReason(errno);
    file.placed = true;
    return {};
}
