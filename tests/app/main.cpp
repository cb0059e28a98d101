#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryFile>
#include <QtGlobal>

#include "app/application.h"
#include "window_support.h"

// The window tests run on Qt's offscreen platform: no display needed, and the same
// application object as the program, so escaping exceptions are handled the same way.
int main(int argc, char** argv) {
    // Its screens: the primary 800 x 800 one, where every window opens, and the
    // screens of the tests of a given size beside it (the platform reads them from a
    // file, given with the platform's name).
    QTemporaryFile screens;
    if (!screens.open() || screens.write(app_test::testScreensConfiguration()) < 0) {
        return 2;
    }
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    // The offscreen platform cannot pass a window's size limits on; it says so each time.
    static const QtMessageHandler qtDefault = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.startsWith(QLatin1String("This plugin does not support"))) {
                qtDefault(type, context, message);
            }
        });
    ::testing::InitGoogleTest(&argc, argv);
    app::Application application(argc, argv);
    return RUN_ALL_TESTS();
}
