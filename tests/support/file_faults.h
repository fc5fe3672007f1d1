#pragma once
// Real file-system faults for the save tests: a small disk that is full, a write-protected file or
// folder, a file-size limit. Each is undone when its object goes; `skipReason` says why a fault
// could not be set up on this machine (empty when it is in place).

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// A 64 KiB tmpfs mounted on an empty folder (needs the right to mount, e.g. root).
class SmallDisk {
public:
    explicit SmallDisk(const QString &folder) : m_folder(QFile::encodeName(folder))
    {
        if (::mount("tmpfs", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
            skipReason = "cannot mount a small tmpfs (" + std::string(std::strerror(errno))
                         + "): the test needs the right to mount, as root has";
        else
            m_mounted = true;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // Fills the disk to the last byte with the file `name`; false if the disk did not fill.
    bool fill(const QString &name) const
    {
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        char block[512] = {};
        int error = 0;
        for (std::size_t size = sizeof block; size > 0;) {
            if (::write(fd, block, size) < 0) {
                error = errno;
                if (error != ENOSPC)
                    break;
                size /= 2;  // the last bytes in smaller pieces
            }
        }
        ::close(fd);
        return error == ENOSPC;
    }

    std::string skipReason;

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

// A file or folder the test process may not write: its write rights taken away, and where that
// does not stop the process (root), the immutable attribute set as well.
class WriteProtection {
public:
    explicit WriteProtection(const QString &path) : m_path(QFile::encodeName(path))
    {
        struct stat info {};
        if (::stat(m_path.constData(), &info) != 0) {
            skipReason = "cannot look at " + m_path.toStdString();
            return;
        }
        m_mode = info.st_mode & 07777;
        ::chmod(m_path.constData(), m_mode & ~mode_t(0222));
        if (::faccessat(AT_FDCWD, m_path.constData(), W_OK, AT_EACCESS) != 0)
            return;
        int flags = 0;
        const int fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            m_immutable = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0)
            ::close(fd);
        if (!m_immutable)
            skipReason = "cannot protect " + m_path.toStdString()
                         + " against this process: it may write whatever the rights say, and the "
                           "file system refuses the immutable attribute";
    }
    ~WriteProtection()
    {
        if (m_immutable) {
            const int fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0)
                ::close(fd);
        }
        ::chmod(m_path.constData(), m_mode);
    }
    WriteProtection(const WriteProtection &) = delete;
    WriteProtection &operator=(const WriteProtection &) = delete;

    std::string skipReason;

private:
    QByteArray m_path;
    mode_t m_mode = 0644;
    bool m_immutable = false;
};

// The process's file-size limit (ulimit -f) lowered to `bytes` while the object lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        struct rlimit lowered = m_before;
        lowered.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &lowered) != 0)
            skipReason = "cannot lower the file-size limit: " + std::string(std::strerror(errno));
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_before); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    std::string skipReason;

private:
    struct rlimit m_before {};
};
