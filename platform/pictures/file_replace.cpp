#include "platform/pictures/file_replace.h"

#include "platform/pictures/system_error.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <sys/file.h>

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

// The temporary file's name: hidden, saying whose it is and what it is, with eight hex digits
// that no one else is likely to use (O_EXCL makes sure). Only names of exactly this form are ever
// taken for a leftover of an earlier save.
constexpr std::string_view temporaryPrefix = ".mirvane-unfinished-save-";
constexpr std::string_view temporarySuffix = ".tmp";
constexpr std::size_t temporaryDigits = 8;

std::string temporaryName(const std::string &folder)
{
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    const unsigned long long mixed = (static_cast<unsigned long long>(now) * 0x9E3779B97F4A7C15ULL)
                                     ^ (static_cast<unsigned long long>(::getpid()) << 20)
                                     ^ counter.fetch_add(1);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08llx", mixed & 0xFFFFFFFFULL);
    return folder + "/" + std::string(temporaryPrefix) + digits + std::string(temporarySuffix);
}

bool isTemporaryName(std::string_view name)
{
    if (name.size() != temporaryPrefix.size() + temporaryDigits + temporarySuffix.size()
        || !name.starts_with(temporaryPrefix) || !name.ends_with(temporarySuffix))
        return false;
    const std::string_view digits = name.substr(temporaryPrefix.size(), temporaryDigits);
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Removes the leftover `name` in the open folder when it is stale: a regular file of this user
// that no save holds locked and that has not been written for an hour. A save locks its temporary
// file from the moment it makes it; the hour covers the instants before the lock is taken and
// after it is let go, and file systems that keep no locks between machines.
void removeIfStale(int folder, const char *name, std::time_t now)
{
    // Looked at before it is opened, so that nothing but a regular file is ever opened (opening a
    // device can do something), and again once open, so that a file swapped in between is caught.
    struct stat named {};
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)
        || named.st_uid != ::geteuid() || now - named.st_mtime < StaleTemporaryFileSeconds)
        return;
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino
        && now - opened.st_mtime >= StaleTemporaryFileSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlinkat(folder, name, 0);
    ::close(fd);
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

void RemoveStaleTemporaryFiles(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR *entries = ::fdopendir(fd);
    if (!entries) {
        ::close(fd);
        return;
    }
    const std::time_t now = std::time(nullptr);
    // Names are gathered first: removing entries while reading the folder may skip others.
    std::vector<std::string> leftovers;
    while (const dirent *entry = ::readdir(entries))
        if (isTemporaryName(entry->d_name))
            leftovers.emplace_back(entry->d_name);
    for (const std::string &name : leftovers)
        removeIfStale(fd, name.c_str(), now);
    ::closedir(entries);  // closes fd too
}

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
    // What a save cut short by a crash left here goes first; it may hold the space this one needs.
    RemoveStaleTemporaryFiles(folder);
    for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
        const std::string name = temporaryName(folder);
        file.fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (file.fd >= 0) {
            file.path = name;
            // Held until the file is closed, so that no other save takes it for a leftover. A
            // file system without locks leaves the hour of RemoveStaleTemporaryFiles to guard it.
            ::flock(file.fd, LOCK_EX | LOCK_NB);
        } else if (errno != EEXIST && errno != EINTR)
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
