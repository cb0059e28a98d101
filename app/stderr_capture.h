#pragma once

#include <cstdio>

namespace app {

// While open, whatever the process writes to file descriptor 2 (libraries' own
// complaints included) goes to an anonymous temporary file instead. release() puts
// the real stderr back and copies the held text to it; restore() puts it back and
// drops the text. Either is done once; the destructor releases.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    void release();
    void restore();

private:
    int saved_ = -1;  // the real stderr, -1 once put back or if capture failed
    std::FILE* held_ = nullptr;
};

}  // namespace app
