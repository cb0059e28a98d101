/*
 * Swaps file descriptor 2 for a temporary file by dup and dup2, keeping the real one in saved_;
 * both ways out go through restore().
 */
#include "app/stderr_capture.h"

#include <unistd.h>

namespace app {

StderrCapture::StderrCapture() : held_(std::tmpfile()) {
    std::fflush(stderr);
    if (held_ == nullptr) {
        return;  // nothing to capture into: stderr stays as it is
    }
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(::fileno(held_), STDERR_FILENO) < 0) {
        restore();
    }
}

StderrCapture::~StderrCapture() {
    release();
}

void StderrCapture::restore() {
    std::fflush(stderr);
    if (saved_ >= 0) {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    if (held_ != nullptr) {
        std::fclose(held_);
        held_ = nullptr;
    }
}

void StderrCapture::release() {
    if (saved_ < 0) {
        restore();
        return;
    }
    std::fflush(stderr);
    // Taken out of held_ first, so that restore() puts stderr back without closing the file whose
    // text is still to be copied.
    std::FILE* held = held_;
    held_ = nullptr;
    restore();
    std::rewind(held);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, held)) > 0;) {
        std::fwrite(buffer, 1, n, stderr);
    }
    std::fclose(held);
}

}  // namespace app
