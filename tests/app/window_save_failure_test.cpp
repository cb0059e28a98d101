// Saving the picture over a file where the disk is full, or where no file may grow
// past a limit: the window says why in its language and the file stays as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/language.h"
#include "tests/support/full_file_system.h"
#include "window_support.h"

namespace app_test {
namespace {

using app::Language;

enum class Fault { FullDisk, FileSizeLimit };

struct Case {
    const char* name;
    Fault fault;
    Language language;
    const char* file;
    const char* message;  // %1: the path
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Every entry of `dir`, hidden ones included, with its bytes.
QMap<QString, QByteArray> snapshot(const QString& dir) {
    QMap<QString, QByteArray> files;
    for (const QString& name :
         QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        files[name] = contents(dir + "/" + name);
    }
    return files;
}

void switchTo(Language language) {
    app::setLanguage(language);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

class WindowSaveFailure : public ::testing::TestWithParam<Case> {};

// The user saves over an existing file and answers yes to replacing it; the write
// fails. A message box in the window's language names the file and the reason, the
// file keeps its bytes, and no other file appears.
TEST_P(WindowSaveFailure, SaysWhyInItsLanguageAndKeepsTheFile) {
    const Case& c = GetParam();
    std::optional<test_support::SmallFileSystem> disk;
    QTemporaryDir anyDir;
    QString dir = anyDir.path();
    if (c.fault == Fault::FullDisk) {
        disk.emplace();
        if (!disk->mounted()) {
            GTEST_SKIP() << disk->skipReason();
        }
        dir = disk->path();
    }
    const QString path = dir + "/" + c.file;
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("a picture saved before");
    }
    if (disk) {
        ASSERT_TRUE(disk->fill());
    }
    const QMap<QString, QByteArray> before = snapshot(dir);

    Window window;
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    switchTo(c.language);
    window.form().setSavePathDialog([&](QWidget*) { return path; });
    MessageBoxCloser closer(QMessageBox::Yes);
    {
        std::optional<test_support::FileSizeLimit> limit;
        if (c.fault == Fault::FileSizeLimit) {
            limit.emplace(1024);  // the picture is larger
        }
        window.form().findChild<QMenu*>("PictureMenu")->actions().at(1)->trigger();
    }
    switchTo(Language::French);

    ASSERT_EQ(closer.texts.size(), 2) << closer.texts.join('|').toStdString();
    EXPECT_EQ(closer.icons[0], QMessageBox::Question);
    EXPECT_EQ(closer.texts[1], QString::fromUtf8(c.message).arg(path));
    EXPECT_EQ(closer.icons[1], QMessageBox::Critical);
    EXPECT_EQ(snapshot(dir), before);
}

INSTANTIATE_TEST_SUITE_P(
    Window, WindowSaveFailure,
    ::testing::Values(
        Case{"FullPngFrench", Fault::FullDisk, Language::French, "good.png",
             "Impossible d'enregistrer l'image dans « %1 » : plus de place sur le disque"},
        Case{"FullBmpEnglish", Fault::FullDisk, Language::English, "good.bmp",
             "Could not save the picture to “%1”: no space left on the disk"},
        Case{"FullPngSpanish", Fault::FullDisk, Language::Spanish, "good.png",
             "No se pudo guardar la imagen en «%1»: no queda espacio en el disco"},
        Case{"LimitPngFrench", Fault::FileSizeLimit, Language::French, "good.png",
             "Impossible d'enregistrer l'image dans « %1 » : fichier trop grand"},
        Case{"LimitBmpEnglish", Fault::FileSizeLimit, Language::English, "good.bmp",
             "Could not save the picture to “%1”: file too large"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app_test
