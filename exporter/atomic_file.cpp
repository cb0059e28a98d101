#include "exporter/atomic_file.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace exporter {

namespace {

constexpr int kMaxLinks = 40;           // as the kernel's own limit on a path's links
constexpr std::size_t kNameKept = 200;  // of the target's name in the temporary's, bytes
constexpr int kNameAttempts = 100;      // temporary names tried before giving up

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `path` with every symbolic link at its end followed, so that the rename replaces
// the file a link names and keeps the link; a link to nothing yet names the file to
// create. Returns 0, or the errno that stops it.
int followLinks(std::string& path) {
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            return errno == ENOENT ? 0 : errno;
        }
        if (!S_ISLNK(status.st_mode)) {
            return 0;
        }
        std::string link(static_cast<std::size_t>(status.st_size) + 1, '\0');
        const ssize_t size = ::readlink(path.c_str(), link.data(), link.size());
        if (size < 0) {
            return errno;
        }
        link.resize(static_cast<std::size_t>(size));
        path = link.starts_with('/') ? link : directoryOf(path) + "/" + link;
    }
    return ELOOP;
}

// A name for the temporary file that no other writer picks: the process, a count
// and the clock, in hexadecimal.
std::string temporaryName(const std::string& target) {
    static std::atomic<std::uint64_t> count{0};
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::uint64_t mixed = (static_cast<std::uint64_t>(::getpid()) << 40) ^
                                (count.fetch_add(1) << 24) ^ (ticks * 0x9E3779B97F4A7C15ULL);
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx", static_cast<unsigned long long>(mixed));
    // A name already near the system's limit would leave no room for the suffix.
    return directoryOf(target) + "/" + nameOf(target).substr(0, kNameKept) + suffix;
}

ssize_t writeCall(int fd, const void* bytes, std::size_t count) {
    return ::write(fd, bytes, count);
}

int renameCall(const char* from, const char* to) {
    return std::rename(from, to);
}

}  // namespace

const FileCalls& systemCalls() {
    static const FileCalls calls{&writeCall, &::fsync, &::close, &renameCall};
    return calls;
}

std::string reasonText(int reason) {
    if (reason == kNotRegularFile) {
        return "not a regular file";
    }
    // The C locale's text whatever the program's: a line on stderr is in English.
    static const locale_t english = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    return english != locale_t{} ? ::strerror_l(reason, english) : std::strerror(reason);
}

AtomicFile::AtomicFile(std::string path, const FileCalls& calls)
    : path_(std::move(path)), target_(path_), calls_(calls) {
    open();
}

AtomicFile::~AtomicFile() {
    release();
}

void AtomicFile::open() {
    if (const int error = followLinks(target_); error != 0) {
        fail(error);
        return;
    }
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        fail(EISDIR);
        return;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        fail(kNotRegularFile);  // a rename would put a plain file in a device's place
        return;
    }
    if (exists && ::access(target_.c_str(), W_OK) != 0) {
        fail(errno);  // a file the user may not change is not replaced behind their back
        return;
    }
    for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
        temporary_ = temporaryName(target_);
        // 0666 less the umask, as any new file; a replaced file's bits are copied below.
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd_ < 0) {
        const int error = errno;
        temporary_.clear();  // never created: nothing to remove
        fail(error);
        return;
    }
    if (exists) {
        // Owner and group as before where the system lets us (root, or our own file
        // in one of our groups); then the mode, which a change of owner may clear.
        if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) &&
            ::fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
            (void)::fchown(fd_, static_cast<uid_t>(-1), existing.st_gid);
        }
        if (::fchmod(fd_, existing.st_mode & 07777) != 0) {
            fail(errno);
        }
    }
}

bool AtomicFile::write(const void* bytes, std::size_t count) {
    if (failed()) {
        return false;
    }
    if (fd_ < 0) {
        return fail(EBADF);  // written after finish()
    }
    const auto* next = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t written = calls_.write(fd_, next, count);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write that takes nothing and says nothing: the disk is full.
            return fail(written < 0 ? errno : ENOSPC);
        }
        next += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

bool AtomicFile::finish() {
    if (failed()) {
        return false;
    }
    if (fd_ < 0) {
        return true;  // finished before: with no failure, the descriptor is only closed so
    }
    // A file system may accept the bytes and find no room only when writing them out.
    if (calls_.fsync(fd_) != 0) {
        return fail(errno);
    }
    const int fd = fd_;
    fd_ = -1;
    if (calls_.close(fd) != 0 && errno != EINTR) {  // after EINTR the descriptor is gone too
        return fail(errno);
    }
    return true;
}

bool AtomicFile::commit() {
    if (!finish()) {
        return false;
    }
    if (committed_) {
        return true;
    }
    if (calls_.rename(temporary_.c_str(), target_.c_str()) != 0) {
        return fail(errno);
    }
    committed_ = true;
    temporary_.clear();
    // The new name on the disk too; the file is in place whatever this says.
    if (const int directory = ::open(directoryOf(target_).c_str(), O_RDONLY | O_CLOEXEC);
        directory >= 0) {
        (void)::fsync(directory);
        ::close(directory);
    }
    return true;
}

void AtomicFile::cancel() {
    if (!committed_ && !failed()) {
        reason_ = ECANCELED;  // so that a later commit() cannot rename anything
    }
    release();
}

void AtomicFile::release() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty() && !committed_) {
        ::unlink(temporary_.c_str());
    }
    temporary_.clear();
}

std::string AtomicFile::error() const {
    return failed() ? "cannot write " + path_ + ": " + reasonText(reason_) : std::string();
}

bool AtomicFile::fail(int reason) {
    if (!failed()) {
        reason_ = reason != 0 ? reason : EIO;
    }
    release();
    return false;
}

}  // namespace exporter
