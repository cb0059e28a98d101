/*
 * Puts a last-resort catch around Qt's event delivery that ends the process, and supplies the
 * error box for failures that handlers report themselves.
 */
#include "app/application.h"

#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace app {

namespace {

[[noreturn]] void escaped(const char* what) {
    std::fprintf(stderr, "ombrix: an exception escaped an event handler: %s\n", what);
    std::abort();
}

}  // namespace

void showError(const QString& text) {
    // With no active window the parent is null, and the box opens on its own.
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Ombrix"), text);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        escaped(error.what());
    } catch (...) {
        escaped("not a std::exception");
    }
}

}  // namespace app
