#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace exporter {

// The system calls an AtomicFile makes once its temporary file is open, replaceable
// so that a test can make any one of them fail.
struct FileCalls {
    ssize_t (*write)(int fd, const void* bytes, std::size_t count);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};

// The POSIX calls themselves.
const FileCalls& systemCalls();

// The reason code of a target that exists but is neither a regular file nor a
// directory (a device, a pipe, a socket): never replaced. Other codes are errno values.
inline constexpr int kNotRegularFile = -1;

// One file written whole or not at all. The bytes go to a new temporary file in the
// target's directory (through symbolic links, to the file they name); finish() flushes
// it to the disk and closes it, commit() renames it over the target, which then keeps
// its former permission bits. Invariant: the target is untouched until the rename,
// and once a step fails, or the object goes without a commit, the temporary file is
// gone and nothing more is written; error() then says why in one line.
class AtomicFile {
public:
    explicit AtomicFile(std::string path, const FileCalls& calls = systemCalls());
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Each returns false once any step has failed.
    bool write(const void* bytes, std::size_t count);
    bool write(std::string_view text) { return write(text.data(), text.size()); }
    bool finish();  // every byte on the disk and the file closed; the target untouched
    bool commit();  // finish() if not done, then the rename
    void cancel();  // drops the temporary file; a later commit() fails (ECANCELED)

    bool failed() const { return reason_ != 0; }
    // "cannot write PATH: REASON", PATH as given; empty while nothing failed.
    std::string error() const;
    // The errno of the failure, or kNotRegularFile; 0 while nothing failed.
    int reason() const { return reason_; }
    const std::string& path() const { return path_; }

private:
    void open();
    bool fail(int reason);
    void release();  // closes and removes the temporary file, unless renamed

    std::string path_;    // as given
    std::string target_;  // what the rename replaces: the path with its links followed
    std::string temporary_;
    const FileCalls& calls_;
    int fd_ = -1;
    int reason_ = 0;
    bool committed_ = false;
};

// The reason a code stands for, in English: strerror's text, or "not a regular file".
std::string reasonText(int reason);

}  // namespace exporter
