#pragma once

#include <QApplication>
#include <QString>
#include <exception>

namespace app {

// The application object. Qt does not support an exception unwinding through its
// event loop, so every handler reports its own (reportingErrors below); one that
// escapes all the same is a fault of the program: notify names it on stderr and
// ends the program (abort), since the event loop cannot go on safely.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an error message box with `text` over the active window.
void showError(const QString& text);

// Runs an event handler. What it throws is shown in an error message box right
// here, instead of unwinding through Qt's event code, which does not support it
// (its own cleanup would be skipped and leak).
template <class Handler>
void reportingErrors(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        showError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showError(Application::tr("Erreur inconnue"));
    }
}

}  // namespace app
