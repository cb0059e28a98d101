#include "app/application.h"

#include <QMessageBox>
#include <exception>

namespace app {

void showError(const QString& text) {
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Ombrix"), text);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showError(QStringLiteral("Unknown error"));
    }
    // The handler ran, and its failure has been reported: the event is dealt with.
    return true;
}

}  // namespace app
