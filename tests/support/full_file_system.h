#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

namespace test_support {

// A 16 KiB tmpfs mounted on a fresh directory, unmounted when destroyed: a real file
// system that a test fills to the last byte, or makes read-only. Mounting needs root
// (CAP_SYS_ADMIN); without it skipReason() says why, for GTEST_SKIP.
class SmallFileSystem {
public:
    SmallFileSystem() {
        const QByteArray where = QFile::encodeName(mountPoint_.path());
        if (!mountPoint_.isValid()) {
            skipReason_ = "no directory to mount a tmpfs on";
        } else if (::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=16k,mode=0777") != 0) {
            skipReason_ = "cannot mount a 16 KiB tmpfs (" + std::string(std::strerror(errno)) +
                          "); it needs root, as in CI";
        } else {
            mounted_ = true;
        }
    }
    ~SmallFileSystem() {
        if (mounted_) {
            ::umount2(QFile::encodeName(mountPoint_.path()).constData(), MNT_DETACH);
        }
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& skipReason() const { return skipReason_; }
    QString path() const { return mountPoint_.path(); }
    QString filePath(const QString& name) const { return mountPoint_.filePath(name); }

    // Writes a file named "filler" until the file system refuses a byte more: every
    // later write to a file on it, a new one's first, fails with ENOSPC. False if it
    // never did.
    bool fill() const {
        const QByteArray name = QFile::encodeName(filePath(QStringLiteral("filler")));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            return false;
        }
        std::array<char, 4096> block{};
        // Halved at each refusal, down to the last byte a page had room for.
        for (std::size_t size = block.size(); size > 0;) {
            if (::write(fd, block.data(), size) >= 0) {
                continue;
            }
            if (errno != ENOSPC) {
                ::close(fd);
                return false;
            }
            size /= 2;
        }
        return ::close(fd) == 0;
    }

    // Remounts it read-only, as a write-protected medium.
    bool makeReadOnly() const {
        return ::mount(nullptr, QFile::encodeName(path()).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

    // What it holds, hidden files included: a temporary file left behind shows.
    QStringList entries() const {
        return QDir(path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir mountPoint_;
    bool mounted_ = false;
    std::string skipReason_;
};

// While it lives, no file this process writes may grow beyond `bytes` (the kernel's
// RLIMIT_FSIZE): a longer write fails with EFBIG, its signal ignored, as under
// `ulimit -f`. Needs no privilege, so its tests always run.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*previous_)(int) = nullptr;
};

}  // namespace test_support
