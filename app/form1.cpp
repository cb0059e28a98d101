/*
 * Turns clicks, slider positions and menu choices into calls on one run, run_, and shows the frame
 * it holds. A handler changes the run first, then DrawFrame() paints the run's frame on Image1,
 * updates its accessible description and passes the run to the wavefront window if that exists.
 * The handlers that change the run work inside reportingErrors(); openLink() does not, so its
 * errors reach its caller. Texts are set together in retranslate(), and the page's layout changes
 * only in setZoom(), which moves the controls from the layout last shown to the new one.
 */
#include "app/form1.h"

#include <QActionGroup>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QWindow>
#include <algorithm>

#include "app/application.h"
#include "app/image_file.h"
#include "app/language.h"
#include "app/picture.h"
#include "app/screen_fit.h"
#include "app/timer.h"
#include "app/wavefront_window.h"
#include "sensor/description.h"
#include "sensor/frame.h"
#include "sensor/rejection.h"
#include "sensor/setting_words.h"
#include "sensor/texts.h"
#include "ui_form1.h"

namespace app {

namespace {

constexpr int kLeft = 436;
constexpr int kTop = 122;
// Milliseconds between two new frames while the animation runs, so four frames a second at most.
constexpr int kAnimationIntervalMs = 250;

// The exporter beside this program (installed), or in the build tree's exporter
// folder (run from the build); else the name alone, for the shell to find.
QString exporterProgram() {
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& path : {here.filePath(QStringLiteral("ombrix-frame")),
                                here.filePath(QStringLiteral("../exporter/ombrix-frame"))}) {
        if (QFileInfo(path).isExecutable()) {
            return QDir::cleanPath(path);
        }
    }
    return QStringLiteral("ombrix-frame");
}

}  // namespace

TForm1::TForm1(SeedSource seeds, QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::Form1>()),
      seeds_(seeds ? std::move(seeds) : [] { return QRandomGenerator::system()->generate(); }),
      askSavePath_(&askImagePath),
      askReplace_(&askToReplace) {
    ui_->setupUi(this);
    // Measured right after setupUi(), while window and page still have the form's sizes. setZoom()
    // and pageRoom() add or subtract this fixed margin later.
    pageMargin_ = size() - ui_->ClientPage->size();
    Image1 = ui_->Image1;
    const QSize page = ui_->ClientPage->size();
    // The controls' corner starts at the page's far corner, so that the minimum taken below can
    // only lower it. With a page of 400 x 300 and controls at (10, 250) and (120, 240), it ends at
    // (10, 240).
    design_ = {page, Image1->geometry(), QPoint(page.width(), page.height())};
    // Direct children only: the position of a deeper widget is relative to its own parent, not to
    // the page.
    for (QWidget* control : ui_->ClientPage->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != Image1) {
            design_.controls.rx() = std::min(design_.controls.x(), control->x());
            design_.controls.ry() = std::min(design_.controls.y(), control->y());
        }
    }
    Button1 = ui_->Button1;
    Button2 = ui_->Button2;
    TrackBar1 = ui_->TrackBar1;
    Label1 = ui_->Label1;
    TrackBar2 = ui_->TrackBar2;
    Label2 = ui_->Label2;

    // Off at start; Button2Click switches it.
    Timer1 = new Timer(kAnimationIntervalMs, this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &Timer::timeout, this, &TForm1::Timer1Timer);

    // The sliders are named by their labels, for assistive technology.
    Label1->setBuddy(TrackBar1);
    Label2->setBuddy(TrackBar2);
    // The menu and Timer1 must exist before retranslate(), which sets the texts of the menu's
    // actions and reads whether the timer is on.
    makeMenu();
    makeShortcuts();
    retranslate();
    move(kLeft, kTop);
    Button1->setFocus();
    FormCreate();
}

// Defined here and not in the header, because unique_ptr needs the complete Ui::Form1 to delete it
// and the header only declares that class.
TForm1::~TForm1() = default;

void TForm1::makeMenu() {
    PictureMenu = new QMenu(this);
    PictureMenu->setObjectName(QStringLiteral("PictureMenu"));
    WavefrontAction = PictureMenu->addAction(QString(), this, &TForm1::WavefrontClick);
    SaveAction = PictureMenu->addAction(QString(), this, &TForm1::SaveClick);
    CopyAction = PictureMenu->addAction(QString(), this, &TForm1::CopyClick);
    CommandAction = PictureMenu->addAction(QString(), this, &TForm1::CommandClick);
    PictureMenu->addSeparator();

    ZoomMenu = PictureMenu->addMenu(QString());
    ZoomMenu->setObjectName(QStringLiteral("ZoomMenu"));
    ZoomActions = new QActionGroup(this);
    for (int zoom = 1; zoom <= Picture::kMaxZoom; ++zoom) {
        QAction* action = ZoomMenu->addAction(QString(), this, [this, zoom] { setZoom(zoom); });
        action->setCheckable(true);
        action->setChecked(zoom == 1);
        // showZoomChoices() reads the zoom back from here to decide whether the item is enabled,
        // named as too large, or checked.
        action->setData(zoom);
        ZoomActions->addAction(action);
    }

    PaletteMenu = PictureMenu->addMenu(QString());
    PaletteMenu->setObjectName(QStringLiteral("PaletteMenu"));
    PaletteActions = new QActionGroup(this);
    for (std::size_t i = 0; i < sensor::kPaletteNames.size(); ++i) {
        const auto palette = static_cast<sensor::Palette>(i);
        QAction* action =
            PaletteMenu->addAction(QString(), this, [this, palette] { PaletteClick(palette); });
        action->setCheckable(true);
        action->setChecked(palette == run_.request().palette);
        // The palette's index, from which retranslate() finds the label and PaletteClick() the
        // item to check.
        action->setData(static_cast<int>(i));
        PaletteActions->addAction(action);
    }

    LanguageMenu = PictureMenu->addMenu(QString());
    LanguageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    LanguageActions = new QActionGroup(this);
    // Each language by its own name, the same in every language, so that a student
    // finds theirs in a window they cannot read.
    for (const KnownLanguage& known : knownLanguages()) {
        const Language language = known.language;
        QAction* action = LanguageMenu->addAction(known.name, this, [language] {
            reportingErrors([language] { setLanguage(language); });
        });
        action->setCheckable(true);
        // retranslate() checks the item whose code equals that of the current language.
        action->setData(QString(known.code));
        LanguageActions->addAction(action);
    }

    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Image1, &QWidget::customContextMenuRequested, this, &TForm1::Image1ContextMenu);
}

void TForm1::makeShortcuts() {
    // Anywhere in the window, whichever control has the focus; a shortcut takes no
    // place in the Tab order.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        // A key press has no position of its own, so the menu opens at the picture's centre.
        connect(shortcut, &QShortcut::activated, this,
                [this] { Image1ContextMenu(Image1->rect().center()); });
    }
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

void TForm1::retranslate() {
    ui_->retranslateUi(this);
    // The labels show the sliders' values, so they are written again after the form's own texts
    // are set.
    TrackBar1Change();
    TrackBar2Change();
    WavefrontAction->setText(tr("Front d'onde…"));
    SaveAction->setText(tr("Enregistrer l'image…"));
    CopyAction->setText(tr("Copier l'image"));
    CommandAction->setText(tr("Copier la commande"));
    ZoomMenu->setTitle(tr("Zoom"));
    showZoomChoices();
    PaletteMenu->setTitle(tr("Palette"));
    for (QAction* action : PaletteActions->actions()) {
        action->setText(coreText(sensor::paletteLabel(
            static_cast<sensor::Palette>(action->data().toInt()), currentLanguage())));
    }
    LanguageMenu->setTitle(tr("Langue"));
    const QString code = coreText(sensor::languageCode(currentLanguage()));
    for (QAction* action : LanguageActions->actions()) {
        action->setChecked(action->data().toString() == code);
    }
    Image1->setAccessibleName(tr("Image du capteur"));
    Image1->setAccessibleDescription(
        run_.shown() ? frameDescription()
                     : tr("Aucune image pour l'instant : cliquez sur Lancer Image."));
    tellAnimationState();
    showInToolWindow();
}

void TForm1::Button1Click() {
    reportingErrors([this] { NewFrame(); });
}

// Reads the link, completes its request with what the window decides, opens the run and brings the
// sliders in line with it. The ignored keys are returned in both cases, whether or not a frame was
// opened.
std::string TForm1::openLink(const std::string& link) {
    sensor::ReadWords read = sensor::readWords(sensor::linkWords(link));
    std::string ignored;
    for (const auto& [key, reason] : read.ignored) {
        ignored += (ignored.empty() ? "" : ", ") + key;
    }
    // Returns before run_ or the sliders are touched, so the frame on screen stays as it was.
    if (!read.hasSetting) {
        return ignored;
    }
    if (!read.seedGiven) {
        read.request.seed = seeds_();
    }
    // The window's own field, whatever the link's words.
    read.request.settings.planeX = XLentilles;
    const QSize field = Image1->fieldSize();
    read.request.settings.width = field.width();
    read.request.settings.height = field.height();
    run_.open(read.request);
    // The next frame takes its settings from the sliders, so they must show the opened run's
    // values, or the run would go on with the old ones.
    TrackBar1->setValue(run_.request().settings.lenslets);
    TrackBar2->setValue(run_.request().settings.noise);
    TrackBar2->setEnabled(!sensor::detectorReads(run_.request()));
    DrawFrame();
    return ignored;
}

void TForm1::NewFrame() {
    run_.next(settings(), seeds_);  // the seed may fail: nothing changes
    DrawFrame();
}

// Needs a frame in the run: callers either test run_.shown() or have just had the run make or open
// one. The three drawing steps share one canvas, so their order decides what lies on top.
void TForm1::DrawFrame() {
    InitGraph();
    LimPupille();
    DessinLentille();
    Image1->setAccessibleDescription(frameDescription());
    showInToolWindow();
}

QString TForm1::frameDescription() const {
    return coreText(sensor::describeFrame(run_.frame(), currentLanguage(),
                                          sensor::measuredRejection(run_.history())));
}

void TForm1::showInToolWindow() {
    // Before its first use the tool window does not exist. WavefrontClick() calls this again once
    // it has made the window, which then catches up with the run.
    if (wavefront_ != nullptr) {
        // Its pictures once the calibration is measured: asking for it would measure it.
        wavefront_->showRun(run_, run_.calibrated() ? &run_.calibration() : nullptr);
    }
}

void TForm1::InitGraph() {
    sensor::InitGraph(Image1->canvas(), run_.frame().palette);
}

void TForm1::LimPupille() {
    sensor::LimPupille(Image1->canvas(), run_.frame());
}

void TForm1::DessinLentille() {
    sensor::DessinLentille(Image1->canvas(), run_.frame());
}

void TForm1::FormCreate() {
    // The plane's position comes from the default settings; there is no control for it. settings()
    // and openLink() both put it into the requests they make.
    XLentilles = sensor::Settings{}.planeX;
    TrackBar1Change();
    TrackBar2Change();
}

void TForm1::Timer1Timer() {
    reportingErrors([this] { NewFrame(); });
}

void TForm1::Button2Click() {
    reportingErrors([this] {
        // Told after the switch, so that it also tells when the clock refused to start.
        const auto told = qScopeGuard([this] { tellAnimationState(); });
        Timer1->setEnabled(!Timer1->enabled());
    });
}

void TForm1::tellAnimationState() {
    // For assistive technology only: the button's look and text stay the form's.
    Button2->setAccessibleDescription(Timer1->enabled() ? tr("L'animation tourne.")
                                                        : tr("L'animation est arrêtée."));
}

void TForm1::TrackBar1Change() {
    // arg() replaces both %1 with the same number: 12 gives "Matrice 12 x 12".
    Label1->setText(tr("Matrice %1 x %1").arg(TrackBar1->value()));
    Label1->adjustSize();  // grows to the right, the left edge stays
}

void TForm1::TrackBar2Change() {
    Label2->setText(tr("Bruit: %1").arg(TrackBar2->value()));
    Label2->adjustSize();
}

void TForm1::Image1ContextMenu(const QPoint& position) {
    // Before the first frame there is no picture to save or copy, nor a command.
    SaveAction->setEnabled(run_.shown());
    CopyAction->setEnabled(run_.shown());
    CommandAction->setEnabled(run_.shown());
    // A frame drawn while the menu is open does not change what will be saved or copied. Without a
    // frame this is a null image, which also drops the picture of an earlier opening.
    menuPicture_ = run_.shown() ? Image1->image() : QImage();
    showZoomChoices();  // the screen may have changed since
    PictureMenu->popup(Image1->mapToGlobal(position));
}

void TForm1::WavefrontClick() {
    reportingErrors([this] {
        if (wavefront_ == nullptr) {
            wavefront_ = new WavefrontWindow(this);
            // Filled before the signals are connected, so that a change it emits while being
            // filled does not come back through WavefrontChange().
            wavefront_->showRequest(run_.request());  // a link's run, or the start
            showInToolWindow();
            connect(wavefront_, &WavefrontWindow::changed, this, &TForm1::WavefrontChange);
            connect(wavefront_, &WavefrontWindow::flatMirror, this, &TForm1::FlatMirrorClick);
            connect(wavefront_, &WavefrontWindow::newScreen, this, &TForm1::NewScreenClick);
            connect(wavefront_, &WavefrontWindow::calibrate, this, &TForm1::CalibrateClick);
        }
        wavefront_->open(*this);
    });
}

void TForm1::WavefrontChange() {
    reportingErrors([this] {
        // Remembered before the change, since the comparison below needs the old mode after run_
        // has taken the new request.
        const sensor::WavefrontMode mode = run_.request().wavefront.mode;
        // The current request is the base for what the tool window has chosen, so the rest of the
        // request, such as the palette, is carried over.
        run_.change(wavefront_->chosenIn(run_.request()));
        if (run_.request().wavefront.mode != mode) {
            wavefront_->showRequest(run_.request());  // the new mode's own exaggeration and wind
        }
        // The detector's photons replace the uniform pick: "Bruit" has nothing to set.
        TrackBar2->setEnabled(!sensor::detectorReads(run_.request()));
        if (run_.shown()) {
            DrawFrame();
        }
    });
}

void TForm1::PaletteClick(sensor::Palette palette) {
    reportingErrors([this, palette] {
        sensor::FrameRequest wanted = run_.request();
        wanted.palette = palette;
        run_.change(wanted);
        for (QAction* action : PaletteActions->actions()) {
            action->setChecked(action->data().toInt() == static_cast<int>(palette));
        }
        // The frame on screen in the new colours: the same numbers, the chart as it is.
        if (run_.shown()) {
            DrawFrame();
        } else {
            // With no frame yet there is nothing to redraw, but the tool window still has to learn
            // of the new palette.
            showInToolWindow();
        }
    });
}

void TForm1::FlatMirrorClick() {
    reportingErrors([this] {
        run_.flatMirror(settings(), seeds_);
        DrawFrame();
    });
}

void TForm1::NewScreenClick() {
    reportingErrors([this] {
        // One seed is drawn here for the new screen, whereas next() and flatMirror() are given the
        // source itself.
        run_.newScreen(settings(), seeds_());
        DrawFrame();
    });
}

void TForm1::CalibrateClick() {
    reportingErrors([this] {
        if (!run_.shown()) {
            run_.next(settings(), seeds_);  // a run to calibrate the mirror of
        }
        run_.calibrate();
        // Must come before DrawFrame(): showInToolWindow() passes the calibration on only when it
        // is already measured, and otherwise gives a null pointer.
        if (run_.request().calibrationStep) {
            run_.calibration();  // measured now, for its pictures
        }
        DrawFrame();
    });
}

void TForm1::SaveClick() {
    reportingErrors([this] {
        // Taken before the dialog opens, because the timer can draw new frames while the user is
        // choosing a name.
        const QImage picture = pictureToKeep();
        const QString path = confirmedImagePath(askSavePath_(this), this, askReplace_);
        // Empty when the user cancelled the dialog or declined to replace an existing file:
        // nothing is written.
        if (path.isEmpty()) {
            return;
        }
        // An empty string means that the image was saved.
        if (const QString error = saveImage(picture, path); !error.isEmpty()) {
            QMessageBox::critical(this, QStringLiteral("Ombrix"), error);  // the name: untranslated
        }
    });
}

void TForm1::CopyClick() {
    reportingErrors([this] { QGuiApplication::clipboard()->setImage(pictureToKeep()); });
}

void TForm1::CommandClick() {
    reportingErrors([this] { QGuiApplication::clipboard()->setText(frameCommand()); });
}

QString TForm1::frameCommand() const {
    // The program comes first, as a shell expects, then the arguments that describe the request.
    // shellLine() quotes the words, so a folder name with a space stays one word.
    std::vector<std::string> words{exporterProgram().toStdString()};
    for (std::string& argument : sensor::commandWords(run_.request(), "ombrix.png")) {
        words.push_back(std::move(argument));
    }
    return QString::fromStdString(sensor::shellLine(words));
}

void TForm1::setZoom(int zoom) {
    const QSize room = pageRoom();
    ZoomLayout layout;  // x1, the form's, when no larger zoom fits
    // Tries the wanted zoom, then each smaller one down to x2. If 3 is asked for and only 2 fits,
    // 3 fails and 2 is taken; a request of 0 is clamped to 1 and skips the loop.
    for (int larger = std::clamp(zoom, 1, Picture::kMaxZoom); larger > 1; --larger) {
        if (const std::optional<ZoomLayout> fits = layoutThatFits(design_, larger, room)) {
            layout = *fits;
            break;
        }
    }
    // The controls keep their places relative to one another.
    const QPoint shift = controlsShift(design_, layout) - controlsShift(design_, layout_);
    Image1->setZoom(layout.zoom);
    QWidget* page = ui_->ClientPage;
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != Image1) {
            control->move(control->pos() + shift);
        }
    }
    page->resize(pageSize(design_, layout));
    layout_ = layout;
    // Bounded for x1 on a screen smaller than the form: the client area scrolls.
    resize((page->size() + pageMargin_).boundedTo(room + pageMargin_));
    // After the resize, so that the frame's new size is what is kept on the screen. move() places
    // a window by its frame, which is why frameGeometry() is used and not geometry().
    move(keptWithin(frameGeometry(), screen()->availableGeometry()));
    showZoomChoices();
}

QSize TForm1::pageRoom() const {
    // The frame is known only once the window system has decorated the window; until then this is
    // zero and the room comes out larger. On an available area of 1920 x 1040, a decoration of 2 x
    // 30 and a margin of 10 x 10 leave 1908 x 1000.
    const QSize decoration = frameGeometry().size() - size();
    return screen()->availableGeometry().size() - decoration - pageMargin_;
}

void TForm1::showZoomChoices() {
    const QSize room = pageRoom();
    for (QAction* action : ZoomActions->actions()) {
        const int zoom = action->data().toInt();
        const bool fits = layoutThatFits(design_, zoom, room).has_value();
        action->setEnabled(fits);
        action->setText(fits ? tr("x%1").arg(zoom)
                             : tr("x%1 (trop grand pour cet écran)").arg(zoom));
        // Follows the picture's real zoom, not the item clicked, since setZoom() may have settled
        // for a smaller one.
        action->setChecked(zoom == Image1->zoom());
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    showZoomChoices();  // for the screen it is shown on
    // The native window may not exist before the first show, so this cannot be done in the
    // constructor. The flag keeps later shows from connecting a second time, which would run the
    // fitting twice for one change.
    if (!screenWatched_ && windowHandle() != nullptr) {
        screenWatched_ = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* screen) {
            watchScreen(screen);
            fitToScreen();
        });
        watchScreen(windowHandle()->screen());
    }
}

void TForm1::watchScreen(QScreen* screen) {
    // Drops the link to the previous screen, whose changes no longer concern this window. On the
    // first call there is no connection yet and this does nothing. A null screen leaves the window
    // watching none.
    disconnect(screenWatch_);
    if (screen != nullptr) {
        screenWatch_ =
            connect(screen, &QScreen::availableGeometryChanged, this, &TForm1::fitToScreen);
    }
}

void TForm1::fitToScreen() {
    // The same zoom if it still fits, else the largest that does; never a larger one
    // than the user chose.
    setZoom(Image1->zoom());
}

QImage TForm1::pictureToKeep() const {
    // The one on screen if the items are triggered without the menu having opened.
    return menuPicture_.isNull() ? Image1->image() : menuPicture_;
}

sensor::Settings TForm1::settings() const {
    const QSize field = Image1->fieldSize();
    // Filled by position: lenslets, noise, plane, width and height must stay in the order in which
    // sensor::Settings declares them.
    return {TrackBar1->value(), TrackBar2->value(), XLentilles, field.width(), field.height()};
}

}  // namespace app
