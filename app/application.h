#pragma once

#include <QApplication>

namespace app {

// The application object. An exception that escapes an event handler is shown in
// an error message box with its text, and the event loop goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace app
