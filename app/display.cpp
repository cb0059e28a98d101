/*
 * Holds back Qt's messages from the construction of a DisplayOpening until end(), then replays
 * them in order to the previous handler. Qt's handler is a plain function, so handle() reaches the
 * open object through `current`.
 */
#include "app/display.h"

#include <cstdio>
#include <cstdlib>

#include "sensor/setting_words.h"

namespace app {

namespace {

DisplayOpening* current = nullptr;

}  // namespace

std::string noDisplayLine(const std::vector<std::string>& command) {
    return "ombrix: no display found; run it in a desktop session, or under Xvfb: xvfb-run " +
           sensor::shellLine(command) + "\n";
}

DisplayOpening::DisplayOpening(const std::vector<std::string>& command)
    : line_(noDisplayLine(command)) {
    // Set before the handler is installed, because handle() uses it without a check.
    current = this;
    previous_ = qInstallMessageHandler(&DisplayOpening::handle);
}

DisplayOpening::~DisplayOpening() {
    end();
}

void DisplayOpening::end() {
    // The destructor calls end() too, so a second call must do nothing.
    if (!open_) {
        return;
    }
    open_ = false;
    qInstallMessageHandler(previous_);
    current = nullptr;
    capture_.release();
    for (const Held& held : held_) {
        const QMessageLogContext context(held.file, held.line, held.function, held.category);
        previous_(held.type, context, held.text);  // Qt's own handler when none was set
    }
    held_.clear();
}

void DisplayOpening::handle(QtMsgType type, const QMessageLogContext& context,
                            const QString& text) {
    if (type == QtFatalMsg) {
        // Qt would abort right after this returns: say it plainly and leave first.
        current->capture_.restore();
        std::fputs(current->line_.c_str(), stderr);
        // _Exit runs no destructors, so end() does not replay the held messages after the line.
        std::_Exit(2);
    }
    current->held_.push_back(
        {type, context.file, context.line, context.function, context.category, text});
}

}  // namespace app
