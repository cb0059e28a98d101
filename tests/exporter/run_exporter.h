#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

// The built ombrix-frame (OMBRIX_FRAME_PATH) run as a user runs it.
struct RunResult {
    int exitCode = -1;  // -1 when it did not end normally
    QString out;
    QString err;
};

inline RunResult runExporter(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(OMBRIX_FRAME_PATH), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
