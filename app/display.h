#pragma once

#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

#include "app/stderr_capture.h"

namespace app {

// The one line shown when no window system can be opened. `command` is the program
// as started, argv[0] and its arguments, repeated quoted for a POSIX shell so that
// the hint runs as it stands.
std::string noDisplayLine(const std::vector<std::string>& command);

// Qt ends the process (a fatal message, then abort) when it cannot open the window
// system: no display, a server that refuses us, a stale forwarded display. While a
// DisplayOpening is open, Qt's messages and anything else written to stderr (Xlib
// prints its own complaint) are held back, and a fatal message is replaced by
// noDisplayLine() and exit status 2; end() passes the held text on, Qt's messages to
// the handler installed before. At most one is open at a time.
class DisplayOpening {
public:
    explicit DisplayOpening(const std::vector<std::string>& command);
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;

    void end();

private:
    struct Held {
        QtMsgType type;
        const char* file;
        int line;
        const char* function;
        const char* category;
        QString text;
    };
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    std::string line_;
    StderrCapture capture_;
    std::vector<Held> held_;
    QtMessageHandler previous_ = nullptr;
    bool open_ = true;
};

}  // namespace app
