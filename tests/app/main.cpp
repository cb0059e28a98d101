#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include "app/application.h"

// The window tests run on Qt's offscreen platform: no display needed, and the same
// application object as the program, so escaping exceptions are handled the same way.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
