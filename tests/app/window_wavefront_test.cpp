// The picture's menu, saving and copying the picture, and the wavefront tool window.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "app/wavefront_window.h"
#include "raster/raster_canvas.h"
#include "sensor/description.h"
#include "sensor/frame.h"
#include "window_support.h"

namespace app_test {
namespace {

const QStringList kMenuItems = {"Front d'onde…", "Enregistrer l'image…", "Copier l'image"};
const QStringList kModes = {"Aléatoire", "Plat",      "Basculement", "Défocalisation",
                            "Coma",      "Sphérique", "Turbulence"};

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

app::WavefrontWindow* openWavefrontWindow(app::TForm1& form) {
    menuItem(form, 0)->trigger();
    auto* tool = form.findChild<app::WavefrontWindow*>("WavefrontWindow");
    if (tool == nullptr || !QTest::qWaitForWindowExposed(tool)) {
        throw std::runtime_error("no wavefront window");
    }
    return tool;
}

template <class T>
T* part(QWidget* window, const char* name) {
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) {
        throw std::logic_error(std::string("no component named ") + name);
    }
    return child;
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

// The frame that a request gives when made on its own.
raster::Raster frameOf(const sensor::FrameRequest& request) {
    raster::Raster raster(480, 480);
    raster::RasterCanvas canvas(raster);
    sensor::FrameMaker maker;
    sensor::drawFrame(canvas, maker.make(request));
    return raster;
}

bool sameRaster(const raster::Raster& a, const raster::Raster& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.words(), a.words() + a.width() * a.height(), b.words());
}

TEST(WindowMenu, RightClickOpensTheThreeItemsPictureOnesOnlyOnceThereIsAPicture) {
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
    menu->close();

    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    menu = rightClickPicture(window.form());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions()[1]->isEnabled());
    EXPECT_TRUE(menu->actions()[2]->isEnabled());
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

// A window on the clock's picks, as the program runs, at N = 12, P = 150.
struct SeededWindow {
    app::TForm1 form;
    SeededWindow() {
        form.show();
        form.findChild<QSlider*>("TrackBar1")->setValue(12);
        form.findChild<QSlider*>("TrackBar2")->setValue(150);
    }
    void newFrame() { QTest::mouseClick(form.findChild<QPushButton*>("Button1"), Qt::LeftButton); }
    const raster::Raster& raster() { return *form.findChild<app::Picture*>("Image1")->raster(); }
};

TEST(WavefrontWindow, OpensBesideTheMainWindowWithTheModesAndItsSliders) {
    SeededWindow window;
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
    const sensor::FrameNumbers randomFrame = maker.make(first);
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

    const sensor::FrameNumbers defocus = maker.make(expected);
    ASSERT_EQ(defocus.lenslets.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(defocus.lenslets[i].displacement - *defocus.lenslets[i].slopeDisplacement,
                  randomFrame.lenslets[i].displacement)
            << "same pick on lenslet " << i + 1;
    }
    const QString rms = part<QLabel>(tool, "RmsLabel")->text();
    EXPECT_TRUE(QRegularExpression("^Erreur RMS : \\d+,\\d px$").match(rms).hasMatch())
        << rms.toStdString();
    EXPECT_EQ(rms, QString::fromStdString(
                       "Erreur RMS : " + sensor::frenchDecimal(*defocus.rmsError, 1) + " px"));

    part<QComboBox>(tool, "Mode")->setCurrentIndex(0);
    EXPECT_EQ(part<QLabel>(tool, "RmsLabel")->text(), "Erreur RMS : —");
    EXPECT_TRUE(sameRaster(window.raster(), frameOf(first))) << "back to the random frame";

    window.newFrame();
    EXPECT_EQ(window.form.frameRequest().settings.lenslets, 5) << "the next frame reads N";
}

// In turbulence the next frame keeps the seed and moves one frame on, so the
// screen drifts by the wind; other modes start afresh from the clock.
TEST(WavefrontWindow, TurbulenceFramesFollowOneAnother) {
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
    EXPECT_EQ(window.form.frameRequest().frame, 0);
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
    EXPECT_GE(named, 9) << "4 controls and the picture, 4 in the tool window";
    app::Picture* picture = window.picture();
    EXPECT_EQ(accessibleName(picture), "Image du capteur");

    window.slider("TrackBar2")->setValue(0);
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    EXPECT_EQ(picture->accessibleDescription(),
              "3 microlentilles, front d'onde aléatoire, déplacements des taches : 0, 0, 0.");
    // Tilt, A = 10, no noise: W rises by 20 s / 480 = 6.67 px over each lenslet, so
    // d = round(380 x 6.67 / 160) = 16. The chain ends at 50 - round(320 x 16 k / 380)
    // = 37, 23, 10 against the true 36.67, 23.33, 10: sqrt(2 / 27) = 0.27.
    part<QComboBox>(tool, "Mode")->setCurrentIndex(2);
    EXPECT_EQ(picture->accessibleDescription(),
              "3 microlentilles, front d'onde basculement, déplacements des taches : 16, 16, 16, "
              "erreur RMS 0,3 px.");
}

}  // namespace
}  // namespace app_test
