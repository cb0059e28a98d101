// An empty Qt window the size of ombrix's, to compare start-up times against.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare_window"));
    window.resize(494, 592);
    window.show();
    return application.exec();
}
