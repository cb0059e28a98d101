// The picture's menu, saving and copying the picture, and the wavefront tool window.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/wavefront_window.h"
#include "raster/raster_canvas.h"
#include "sensor/frame.h"
#include "sensor/picks.h"
#include "window_support.h"

namespace app_test {
namespace {

// The items, a separator (no text), then the zoom's, the palette's and the language's
// submenus.
const QStringList kMenuItems = {"Front d'onde…",
                                "Enregistrer l'image…",
                                "Copier l'image",
                                "Copier la commande",
                                "",
                                "Zoom",
                                "Palette",
                                "Langue"};
const QStringList kModes = {"Aléatoire", "Plat",      "Basculement", "Défocalisation",
                            "Coma",      "Sphérique", "Turbulence",  "Sinusoïde"};

// Right-clicks the picture through the window system, as a mouse would, and returns
// the menu that opened (null if none did).
QMenu* rightClickPicture(app::TForm1& form) {
    auto* picture = form.findChild<app::Picture*>("Image1");
    const QPoint inWindow = picture->mapTo(&form, QPoint(200, 150));
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, inWindow);
    QMenu* menu = nullptr;
    const bool opened = QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; },
        5000);
    return opened ? menu : nullptr;
}

QAction* menuItem(app::TForm1& form, int index) {
    return form.findChild<QMenu*>("PictureMenu")->actions().at(index);
}

int differingPixels(const QImage& image, const raster::Raster& raster) {
    if (image.size() != QSize(raster.width(), raster.height())) {
        return -1;
    }
    int wrong = 0;
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            const raster::Color c = raster.pixel(x, y);
            wrong += image.pixel(x, y) != qRgb(static_cast<int>(c & 0xFF),
                                               static_cast<int>((c >> 8) & 0xFF),
                                               static_cast<int>((c >> 16) & 0xFF));
        }
    }
    return wrong;
}

TEST(WindowMenu, RightClickOpensTheItemsPictureOnesOnlyOnceThereIsAPicture) {
    Window window;
    QMenu* menu = rightClickPicture(window.form());
    ASSERT_NE(menu, nullptr) << "no menu on a right click";
    QStringList texts;
    for (QAction* action : menu->actions()) {
        texts << action->text();
    }
    EXPECT_EQ(texts, kMenuItems);
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    EXPECT_FALSE(menu->actions()[1]->isEnabled()) << "nothing to save before the first frame";
    EXPECT_FALSE(menu->actions()[2]->isEnabled()) << "nothing to copy before the first frame";
    EXPECT_FALSE(menu->actions()[3]->isEnabled()) << "no command before the first frame";
    menu->close();

    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    menu = rightClickPicture(window.form());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions()[1]->isEnabled());
    EXPECT_TRUE(menu->actions()[2]->isEnabled());
    EXPECT_TRUE(menu->actions()[3]->isEnabled());
    menu->close();
    EXPECT_EQ(window.frames(), 1) << "the menu draws nothing";
}

TEST(WindowMenu, SaveWritesTheExactPixelsAsPngOrBmp) {
    Window window;
    QTemporaryDir dir;
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    const raster::Raster& raster = *window.picture()->raster();
    for (const char* name : {"frame.png", "FRAME.BMP"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        window.form().setSavePathDialog([&](QWidget*) { return path; });
        menuItem(window.form(), 1)->trigger();
        const QImage saved(path);
        ASSERT_FALSE(saved.isNull()) << name;
        EXPECT_EQ(differingPixels(saved, raster), 0) << name;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"FRAME.BMP", "frame.png"}));
}

TEST(WindowMenu, SaveFailuresAreShownAndWriteNothing) {
    Window window;
    QTemporaryDir dir;
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    struct Case {
        QString path;
        QString message;  // empty: no message at all
    };
    const Case cases[] = {
        {dir.filePath("no/such/dir/frame.png"), "Impossible d'enregistrer l'image dans"},
        {dir.filePath("frame.jpg"), "finissant par .png ou .bmp"},
        {QString(), QString()},  // the dialog was cancelled
    };
    for (const Case& c : cases) {
        MessageBoxCloser closer;
        window.form().setSavePathDialog([&](QWidget*) { return c.path; });
        menuItem(window.form(), 1)->trigger();
        if (c.message.isEmpty()) {
            QTest::qWait(50);
            EXPECT_TRUE(closer.texts.isEmpty()) << closer.texts.join('|').toStdString();
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !closer.texts.isEmpty(); }, 5000));
        EXPECT_TRUE(closer.texts.front().contains(c.message)) << closer.texts.front().toStdString();
        EXPECT_EQ(closer.icons.front(), QMessageBox::Critical);
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(WindowMenu, CopyPutsTheExactPictureOnTheClipboard) {
    Window window;
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    menuItem(window.form(), 2)->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(differingPixels(copied, *window.picture()->raster()), 0);
}

// The animation draws on while the menu and the save dialog are open: saving and
// copying keep the picture shown when the menu opened.
TEST(WindowMenu, SaveAndCopyKeepThePictureShownWhenTheMenuOpened) {
    Window window;
    QTemporaryDir dir;
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    const raster::Raster shown = *window.picture()->raster();
    emit window.picture()->customContextMenuRequested(QPoint(200, 150));
    auto* menu = window.form().findChild<QMenu*>("PictureMenu");
    ASSERT_TRUE(menu->isVisible());

    emit window.timer()->timeout();
    ASSERT_FALSE(sameRaster(*window.picture()->raster(), shown)) << "the next frame is drawn";
    const QString path = dir.filePath("frame.png");
    window.form().setSavePathDialog([&](QWidget*) {
        emit window.timer()->timeout();  // and the next while the dialog is open
        return path;
    });
    menuItem(window.form(), 1)->trigger();
    menuItem(window.form(), 2)->trigger();
    menu->close();
    ASSERT_EQ(window.frames(), 3);

    const QImage saved(path);
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(differingPixels(saved, shown), 0);
    EXPECT_EQ(differingPixels(copied, shown), 0);
    EXPECT_GT(differingPixels(saved, *window.picture()->raster()), 0) << "not the frame now shown";
}

TEST(ImageFile, ATypedNameIsCompletedByTheChosenFilter) {
    using enum app::ImageFormat;
    struct Case {
        QString typed;
        app::ImageFormat filter;
        QString path;
    };
    for (const Case& c : {
             Case{"a", Png, "a.png"}, Case{"a", Bmp, "a.bmp"},
             Case{"e.", Png, "e.png"},  // not e..png
             Case{"e..", Bmp, "e.bmp"},
             Case{"a.png", Bmp, "a.png"},  // a typed ending wins over the filter
             Case{"A.BMP", Png, "A.BMP"}, Case{"a.jpg", Png, "a.jpg"},  // left for saving to refuse
             Case{"/tmp/v1.2/a", Png, "/tmp/v1.2/a.png"},  // a dot in a folder is no ending
             Case{"", Png, ""},                            // cancelled
         }) {
        EXPECT_EQ(app::completeImagePath(c.typed, c.filter), c.path) << c.typed.toStdString();
    }
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

// The toolkit's own dialog, answered as a user would: it gives the name as typed with
// the filter chosen, and leaves the question about an existing file to the window.
TEST(ImageFile, TheSaveDialogGivesTheNameAsTypedAndTheChosenFilter) {
    using enum app::ImageFormat;
    QTemporaryDir dir;
    writeFile(dir.filePath("a.png"), "an older file");
    struct Case {
        QString typed;
        int filter;  // the filter's place in the dialog's list
        app::TypedImagePath given;
    };
    for (const Case& c :
         {Case{"a.png", 0, {dir.filePath("a.png"), Png}}, Case{"a", 1, {dir.filePath("a"), Bmp}}}) {
        int seen = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                return;
            }
            if (seen++ > 0) {
                dialog->reject();  // it did not close when accepted
                return;
            }
            dialog->setDirectory(dir.path());
            dialog->selectNameFilter(dialog->nameFilters().at(c.filter));
            // Typed into the name field: selectFile() alone can be undone when the
            // folder's listing arrives late, as it does on a busy machine.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(c.typed);
            static_cast<QDialog*>(dialog)->accept();  // as its Save button does
        });
        poll.start(10);
        MessageBoxCloser closer;
        const app::TypedImagePath given = app::askImagePath(nullptr);
        EXPECT_EQ(given.path, c.given.path);
        EXPECT_EQ(given.filter, c.given.filter) << c.typed.toStdString();
        EXPECT_TRUE(closer.texts.isEmpty()) << closer.texts.join('|').toStdString();
    }
}

// The name typed is completed first; then the question comes for the file the
// completed name names, and a no leaves that file as it was.
TEST(WindowMenu, SaveAsksBeforeReplacingTheFileTheCompletedNameNames) {
    using enum app::ImageFormat;
    Window window;
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    const QByteArray old = "an older file";
    struct Case {
        const char* typed;
        app::ImageFormat filter;
        const char* existing;  // a file there before, or null
        const char* target;    // the completed name
        bool asked;
        bool answer;  // the user's, if asked
        bool written;
    };
    for (const Case& c : {
             Case{"a", Png, "a.png", "a.png", true, true, true},
             Case{"a.png", Png, "a.png", "a.png", true, true, true},
             Case{"a", Png, "a.png", "a.png", true, false, false},
             Case{"a", Bmp, "a.png", "a.bmp", false, true, true},
             Case{"a", Bmp, "a.bmp", "a.bmp", true, true, true},
             Case{"A.BMP", Png, "A.BMP", "A.BMP", true, true, true},
             Case{"e.", Png, nullptr, "e.png", false, true, true},
             Case{"a.png", Bmp, nullptr, "a.png", false, true, true},
             Case{"a.jpg", Png, "a.jpg", "a.jpg", false, true, false},  // refused, not replaced
         }) {
        const std::string name = std::string(c.typed) + (c.filter == Bmp ? " (BMP)" : " (PNG)") +
                                 (c.existing ? std::string(" over ") + c.existing : "");
        QTemporaryDir dir;
        QStringList files;
        if (c.existing != nullptr) {
            writeFile(dir.filePath(c.existing), old);
            files << c.existing;
        }
        QString asked;
        window.form().setSavePathDialog(
            [&](QWidget*) { return app::TypedImagePath(dir.filePath(c.typed), c.filter); });
        window.form().setReplaceQuestion([&](QWidget*, const QString& path) {
            asked = path;
            return c.answer;
        });
        MessageBoxCloser closer;
        menuItem(window.form(), 1)->trigger();

        EXPECT_EQ(asked, c.asked ? dir.filePath(c.target) : QString()) << name;
        EXPECT_EQ(closer.texts.isEmpty(), c.written || c.asked) << name;
        if (c.written) {
            files << c.target;
            EXPECT_EQ(differingPixels(QImage(dir.filePath(c.target)), *window.picture()->raster()),
                      0)
                << name;
        }
        if (c.existing != nullptr && !(c.written && QString(c.existing) == c.target)) {
            EXPECT_EQ(contents(dir.filePath(c.existing)), old) << name;
        }
        files.removeDuplicates();
        files.sort();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), files) << name;
    }
}

// The question itself, as the window asks it: in French, Non keeping the file byte
// for byte, Oui replacing it.
TEST(WindowMenu, TheReplaceQuestionIsFrenchAndNonKeepsTheFile) {
    Window window;
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    QTemporaryDir dir;
    const QString path = dir.filePath("a.png");
    const QByteArray old = "an older file";
    writeFile(path, old);
    window.form().setSavePathDialog([&](QWidget*) { return dir.filePath("a"); });
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        MessageBoxCloser closer(answer);
        menuItem(window.form(), 1)->trigger();
        ASSERT_EQ(closer.texts, QStringList{"« a.png » existe déjà. Le remplacer ?"});
        EXPECT_EQ(closer.icons.front(), QMessageBox::Question);
        QStringList buttons = closer.buttons.front();
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"Non", "Oui"}));
        if (answer == QMessageBox::No) {
            EXPECT_EQ(contents(path), old);
        } else {
            EXPECT_EQ(differingPixels(QImage(path), *window.picture()->raster()), 0);
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.png"});
    }
}

// A window on the clock's picks, as the program runs, at N = 12, P = 150.
struct SeededWindow {
    app::TForm1 form;
    // On the primary screen, or at its starting place on `screen`.
    explicit SeededWindow(QScreen* screen = nullptr) {
        if (screen != nullptr) {
            form.setScreen(screen);
            form.move(screen->geometry().topLeft() + form.pos());
        }
        form.show();
        form.findChild<QSlider*>("TrackBar1")->setValue(12);
        form.findChild<QSlider*>("TrackBar2")->setValue(150);
    }
    void newFrame() { QTest::mouseClick(form.findChild<QPushButton*>("Button1"), Qt::LeftButton); }
    const raster::Raster& raster() { return *form.findChild<app::Picture*>("Image1")->raster(); }
};

TEST(WavefrontWindow, OpensBesideTheMainWindowWithTheModesAndItsSliders) {
    SeededWindow window(testScreen({1920, 1080}));  // with room at its right
    app::WavefrontWindow* tool = openWavefrontWindow(window.form);
    EXPECT_TRUE(tool->isWindow()) << "a window of its own, not part of the main layout";
    EXPECT_EQ(tool->windowTitle(), "Front d'onde");
    EXPECT_GT(tool->frameGeometry().left(), window.form.frameGeometry().right());
    EXPECT_EQ(tool->frameGeometry().top(), window.form.frameGeometry().top());
    EXPECT_EQ(window.form.size(), QSize(494, 592)) << "the main window keeps its size";

    auto* mode = part<QComboBox>(tool, "Mode");
    QStringList items;
    for (int i = 0; i < mode->count(); ++i) {
        items << mode->itemText(i);
    }
    EXPECT_EQ(items, kModes);
    EXPECT_EQ(mode->currentText(), "Aléatoire");
    struct Range {
        const char* name;
        int minimum, maximum, value;
    };
    for (const Range& r :
         {Range{"Amplitude", -60, 60, 10}, Range{"DOverR0", 1, 30, 8}, Range{"Wind", 0, 40, 4}}) {
        auto* slider = part<QSlider>(tool, r.name);
        EXPECT_EQ(slider->minimum(), r.minimum) << r.name;
        EXPECT_EQ(slider->maximum(), r.maximum) << r.name;
        EXPECT_EQ(slider->value(), r.value) << r.name;
    }
    EXPECT_EQ(part<QLabel>(tool, "RmsLabel")->text(), "Erreur RMS : —");
    EXPECT_EQ(window.form.findChild<app::Picture*>("Image1")->raster(), nullptr)
        << "no frame is drawn by opening it";
}

TEST(WavefrontWindow, EachModeEnablesTheSlidersThatApplyAndExplainsItself) {
    SeededWindow window;
    app::WavefrontWindow* tool = openWavefrontWindow(window.form);
    auto* mode = part<QComboBox>(tool, "Mode");
    struct Case {
        int index;
        bool amplitude, turbulence;
    };
    QStringList sentences;
    for (const Case& c :
         {Case{3, true, false}, Case{6, false, true}, Case{0, false, false}, Case{1, false, false},
          Case{2, true, false}, Case{4, true, false}, Case{5, true, false}}) {
        mode->setCurrentIndex(c.index);
        const QString name = kModes[c.index];
        EXPECT_EQ(part<QSlider>(tool, "Amplitude")->isEnabled(), c.amplitude) << name.toStdString();
        EXPECT_EQ(part<QSlider>(tool, "DOverR0")->isEnabled(), c.turbulence) << name.toStdString();
        EXPECT_EQ(part<QSlider>(tool, "Wind")->isEnabled(), c.turbulence) << name.toStdString();
        sentences << part<QLabel>(tool, "Explanation")->text();
    }
    sentences.removeDuplicates();
    EXPECT_EQ(sentences.size(), 7) << "one sentence per mode";
}

// A change in the tool window redraws the frame on screen at once, from the same
// seed and settings: the spots move by the wavefront alone.
TEST(WavefrontWindow, AChangeRedrawsTheSameFrameWithTheNewWavefront) {
    SeededWindow window;
    window.newFrame();
    const sensor::FrameRequest first = window.form.frameRequest();
    sensor::FrameMaker maker;
    ASSERT_TRUE(sameRaster(window.raster(), frameOf(first)));

    // The main window's sliders still only set the next frame.
    window.form.findChild<QSlider*>("TrackBar1")->setValue(5);
    app::WavefrontWindow* tool = openWavefrontWindow(window.form);
    part<QComboBox>(tool, "Mode")->setCurrentIndex(3);  // Défocalisation
    part<QSlider>(tool, "Amplitude")->setValue(-7);

    const sensor::FrameRequest now = window.form.frameRequest();
    EXPECT_EQ(now.seed, first.seed);
    EXPECT_EQ(now.frame, first.frame);
    EXPECT_EQ(now.settings.lenslets, 12);
    EXPECT_EQ(now.wavefront, (sensor::WavefrontOptions{sensor::WavefrontMode::Defocus, -7}));
    sensor::FrameRequest expected = first;
    expected.wavefront = {sensor::WavefrontMode::Defocus, -7};
    EXPECT_TRUE(sameRaster(window.raster(), frameOf(expected)));

    // The wavefront modes draw their picks from the frame's own stream.
    const sensor::FrameNumbers defocus = maker.make(expected);
    const std::vector<std::int32_t> picks =
        sensor::wavefrontPicks(expected.seed, expected.frame, 12, expected.settings.noise);
    ASSERT_EQ(defocus.lenslets.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(defocus.lenslets[i].displacement - *defocus.lenslets[i].slopeDisplacement,
                  picks[i])
            << "the frame's pick on lenslet " << i + 1;
    }
    const QString rms = part<QLabel>(tool, "RmsLabel")->text();
    EXPECT_TRUE(QRegularExpression("^Erreur RMS : \\d+,\\d\\d rad$").match(rms).hasMatch())
        << rms.toStdString();

    part<QComboBox>(tool, "Mode")->setCurrentIndex(0);
    EXPECT_EQ(part<QLabel>(tool, "RmsLabel")->text(), "Erreur RMS : —");
    EXPECT_TRUE(sameRaster(window.raster(), frameOf(first))) << "back to the random frame";

    window.newFrame();
    EXPECT_EQ(window.form.frameRequest().settings.lenslets, 5) << "the next frame reads N";
}

// The RMS label against errors worked out by hand: N = 3 and no noise, so each
// lenslet is s = 160 rows and f = 480 - 100 = 380 px. Plat: no displacement, the
// chain on the truth: 0. A tilt of amplitude A rises W by 2 A s / 480 over each
// lenslet; the chain's k-th vertex is 160 d k / 380 against the true k rise, so the
// chain less the truth is a straight ramp over the 481 sensed rows, whose RMS about
// its mean is its total rise / sqrt(12), and one radian is 0.5 px.
//   A = 10: rise 6.67, d = round(380 x 6.67 / 160) = 16, vertices 6.737 k against
//           6.667 k: a ramp of 0.2105 px, RMS 0.0608 px, 0.12 rad.
//   A = 20: rise 13.33, d = round(31.67) = 32, vertices 13.474 k against 13.333 k:
//           a ramp of 0.4211 px, 0.24 rad.
TEST(WavefrontWindow, TheRmsLabelShowsTheErrorInRadians) {
    Window window;
    window.slider("TrackBar2")->setValue(0);
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    struct Case {
        int mode;
        int amplitude;
        QString label;
    };
    for (const Case& c :
         {Case{1, 10, "Erreur RMS : 0,00 rad"}, Case{2, 10, "Erreur RMS : 0,12 rad"},
          Case{2, 20, "Erreur RMS : 0,24 rad"}}) {
        part<QComboBox>(tool, "Mode")->setCurrentIndex(c.mode);
        part<QSlider>(tool, "Amplitude")->setValue(c.amplitude);
        EXPECT_EQ(part<QLabel>(tool, "RmsLabel")->text(), c.label)
            << kModes[c.mode].toStdString() << " A = " << c.amplitude;
    }
}

// With a wavefront the next frame keeps the seed and moves one frame on, so that the
// screen drifts by the wind and each frame's picks are its own; the random mode
// starts afresh from the clock.
TEST(WavefrontWindow, WavefrontFramesFollowOneAnother) {
    SeededWindow window;
    app::WavefrontWindow* tool = openWavefrontWindow(window.form);
    part<QComboBox>(tool, "Mode")->setCurrentIndex(6);
    EXPECT_EQ(window.form.findChild<app::Picture*>("Image1")->raster(), nullptr)
        << "nothing drawn before the first frame";
    window.newFrame();
    const std::uint32_t seed = window.form.frameRequest().seed;
    EXPECT_EQ(window.form.frameRequest().frame, 0);
    window.newFrame();
    emit window.form.findChild<app::Timer*>("Timer1")->timeout();
    EXPECT_EQ(window.form.frameRequest().seed, seed);
    EXPECT_EQ(window.form.frameRequest().frame, 2);
    EXPECT_TRUE(sameRaster(window.raster(), frameOf(window.form.frameRequest())));

    part<QComboBox>(tool, "Mode")->setCurrentIndex(1);
    EXPECT_EQ(window.form.frameRequest().frame, 2) << "a change keeps the frame";
    window.newFrame();
    EXPECT_EQ(window.form.frameRequest().frame, 3);
    EXPECT_EQ(window.form.frameRequest().seed, seed);
    part<QComboBox>(tool, "Mode")->setCurrentIndex(0);
    window.newFrame();
    EXPECT_EQ(window.form.frameRequest().frame, 0);
    EXPECT_NE(window.form.frameRequest().seed, seed);
}

// A redraw for a new wavefront keeps the frame's seed: its picks stay.
TEST(WavefrontWindow, ARedrawKeepsTheSeed) {
    Window window;
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    part<QComboBox>(tool, "Mode")->setCurrentIndex(2);  // Basculement
    EXPECT_EQ(window.frames(), 1) << "the redraw takes no new seed";
    EXPECT_EQ(window.form().frameRequest().seed, window.seeds().last());
    EXPECT_TRUE(sameRaster(*window.picture()->raster(), frameOf(window.form().frameRequest())));
}

QString accessibleName(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

TEST(WindowAccessibility, EveryControlHasANameAndThePictureDescribesTheFrame) {
    Window window;
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    int named = 0;
    for (QWidget* top : {static_cast<QWidget*>(&window.form()), static_cast<QWidget*>(tool)}) {
        for (QWidget* control : top->findChildren<QWidget*>()) {
            if (control->focusPolicy() != Qt::NoFocus || qobject_cast<app::Picture*>(control)) {
                EXPECT_FALSE(accessibleName(control).isEmpty())
                    << control->objectName().toStdString();
                ++named;
            }
        }
    }
    EXPECT_GE(named, 16) << "4 controls and the picture, 10 in the tool window and its chart";
    app::Picture* picture = window.picture();
    EXPECT_EQ(accessibleName(picture), "Image du capteur");

    window.slider("TrackBar2")->setValue(0);
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    EXPECT_EQ(picture->accessibleDescription(),
              "3 microlentilles, front d'onde aléatoire, déplacements des taches : 0, 0, 0.");
    // Tilt, A = 10, no noise: d = 16 on every lenslet and the error 0.12 rad (worked
    // out above the RMS label's test); the phase y / 12 rad over the 481 rows gives a
    // Strehl ratio of (sin(481 / 24) / (481 sin(1 / 24)))^2 = 0.002.
    part<QComboBox>(tool, "Mode")->setCurrentIndex(2);
    EXPECT_EQ(picture->accessibleDescription(),
              "3 microlentilles, front d'onde basculement, déplacements des taches : 16, 16, 16, "
              "bruit uniforme, erreur RMS 0,12 rad, rapport de Strehl 0,00.");
}

}  // namespace
}  // namespace app_test
