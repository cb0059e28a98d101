#include "app/form1.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QRandomGenerator>

#include "app/application.h"
#include "app/image_file.h"
#include "app/picture.h"
#include "app/timer.h"
#include "app/wavefront_window.h"
#include "sensor/description.h"
#include "sensor/frame.h"
#include "ui_form1.h"

namespace app {

namespace {

constexpr int kLeft = 436;
constexpr int kTop = 122;
constexpr int kAnimationIntervalMs = 250;

}  // namespace

TForm1::TForm1(SeedSource seeds, QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::Form1>()),
      seeds_(seeds ? std::move(seeds) : [] { return QRandomGenerator::system()->generate(); }),
      askSavePath_(&askImagePath),
      askReplace_(&askToReplace) {
    ui_->setupUi(this);
    Image1 = ui_->Image1;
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

    makeMenu();
    nameControls();
    move(kLeft, kTop);
    Button1->setFocus();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::makeMenu() {
    PictureMenu = new QMenu(this);
    PictureMenu->setObjectName(QStringLiteral("PictureMenu"));
    WavefrontAction =
        PictureMenu->addAction(QStringLiteral("Front d'onde…"), this, &TForm1::WavefrontClick);
    SaveAction =
        PictureMenu->addAction(QStringLiteral("Enregistrer l'image…"), this, &TForm1::SaveClick);
    CopyAction = PictureMenu->addAction(QStringLiteral("Copier l'image"), this, &TForm1::CopyClick);
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Image1, &QWidget::customContextMenuRequested, this, &TForm1::Image1ContextMenu);
}

void TForm1::nameControls() {
    Button1->setAccessibleName(Button1->text());
    Button2->setAccessibleName(Button2->text());
    TrackBar1->setAccessibleName(QStringLiteral("Matrice N x N"));
    TrackBar2->setAccessibleName(QStringLiteral("Bruit"));
    Image1->setAccessibleName(QStringLiteral("Image du capteur"));
    Image1->setAccessibleDescription(
        QStringLiteral("Aucune image pour l'instant : cliquez sur Lancer Image."));
}

void TForm1::Button1Click() {
    reportingErrors([this] { NewFrame(); });
}

void TForm1::NewFrame() {
    const sensor::FrameRequest next = nextRequest();  // the seed may fail: nothing changes
    if (sensor::loopCloses(next) && next.frame == 0) {
        chart_.clear();  // a loop starting from a flat mirror: its own history
    }
    request_ = next;
    DrawFrame(true);
}

namespace {

// Frames that follow one another: the turbulence drifts, the loop's mirror steps.
bool framesFollow(const sensor::FrameRequest& request) {
    return sensor::isTurbulence(request.wavefront.mode) || sensor::loopCloses(request);
}

}  // namespace

sensor::FrameRequest TForm1::nextRequest() {
    sensor::FrameRequest next = request_;
    next.settings = settings();
    if (!drawn_ || !framesFollow(next) || next.frame >= sensor::kFrameRange.high) {
        next.seed = seeds_();
        next.frame = 0;
    } else if (sensor::loopCloses(next) && (next.settings.lenslets != request_.settings.lenslets ||
                                            next.settings.noise != request_.settings.noise)) {
        // Another lenslet count or noise is another loop: it starts from a flat
        // mirror, rather than running the new one up to this frame in one click.
        next.frame = 0;
    } else {
        ++next.frame;
    }
    return next;
}

// Frame 0 of `seed` with the sliders' settings, the chart cleared.
void TForm1::Restart(std::uint32_t seed) {
    sensor::FrameRequest next = request_;
    next.settings = settings();
    next.seed = seed;
    next.frame = 0;
    request_ = next;
    chart_.clear();
    DrawFrame(true);
}

void TForm1::DrawFrame(bool record) {
    frame_ = maker_.make(request_);
    InitGraph();
    LimPupille();
    DessinLentille();
    drawn_ = true;
    if (record) {
        chart_.add(frame_);
    }
    Image1->setAccessibleDescription(QString::fromStdString(sensor::describeFrame(frame_)));
    showInToolWindow();
}

void TForm1::showInToolWindow() {
    if (wavefront_ == nullptr) {
        return;
    }
    if (!drawn_) {
        wavefront_->showFrame(nullptr, std::nullopt, chart_);
        return;
    }
    wavefront_->showFrame(
        &frame_, framesFollow(request_) ? std::optional(request_.frame) : std::nullopt, chart_);
}

void TForm1::InitGraph() {
    sensor::InitGraph(Image1->canvas());
}

void TForm1::LimPupille() {
    sensor::LimPupille(Image1->canvas(), frame_);
}

void TForm1::DessinLentille() {
    sensor::DessinLentille(Image1->canvas(), frame_);
}

void TForm1::FormCreate() {
    XLentilles = sensor::Settings{}.planeX;
    TrackBar1Change();
    TrackBar2Change();
}

void TForm1::Timer1Timer() {
    reportingErrors([this] { NewFrame(); });
}

void TForm1::Button2Click() {
    reportingErrors([this] { Timer1->setEnabled(!Timer1->enabled()); });
}

void TForm1::TrackBar1Change() {
    const QString n = QString::number(TrackBar1->value());
    Label1->setText(QStringLiteral("Matrice ") + n + QStringLiteral(" x ") + n);
    Label1->adjustSize();  // grows to the right, the left edge stays
}

void TForm1::TrackBar2Change() {
    Label2->setText(QStringLiteral("Bruit: ") + QString::number(TrackBar2->value()));
    Label2->adjustSize();
}

void TForm1::Image1ContextMenu(const QPoint& position) {
    // Before the first frame there is no picture to save or copy.
    SaveAction->setEnabled(drawn_);
    CopyAction->setEnabled(drawn_);
    menuPicture_ = drawn_ ? Image1->image() : QImage();
    PictureMenu->popup(Image1->mapToGlobal(position));
}

void TForm1::WavefrontClick() {
    reportingErrors([this] {
        if (wavefront_ == nullptr) {
            wavefront_ = new WavefrontWindow(this);
            showInToolWindow();
            connect(wavefront_, &WavefrontWindow::changed, this, &TForm1::WavefrontChange);
            connect(wavefront_, &WavefrontWindow::flatMirror, this, &TForm1::FlatMirrorClick);
            connect(wavefront_, &WavefrontWindow::newScreen, this, &TForm1::NewScreenClick);
        }
        wavefront_->placeBeside(*this);
        wavefront_->show();
        wavefront_->raise();
    });
}

void TForm1::WavefrontChange() {
    reportingErrors([this] {
        sensor::FrameRequest next = request_;
        next.wavefront = wavefront_->options();
        next.exaggeration = wavefront_->exaggeration();
        next.loop = wavefront_->loop();
        next.detector = wavefront_->detector();
        const bool closed = sensor::loopCloses(next);
        // The exaggeration only scales the drawing, and the gain and the delay of an
        // open loop change nothing: the frame on screen is redrawn as it is.
        const bool sameNumbers =
            next.wavefront == request_.wavefront && next.detector == request_.detector &&
            closed == sensor::loopCloses(request_) && (!closed || next.loop == request_.loop);
        if (!sameNumbers) {
            // A loop with other settings is another loop: it starts from a flat mirror.
            // An open loop keeps its frame: the same picks under the new wavefront.
            if (closed || sensor::loopCloses(request_)) {
                next.frame = 0;
            }
            chart_.clear();
        }
        request_ = next;
        if (drawn_) {
            DrawFrame(!sameNumbers);
        }
    });
}

void TForm1::FlatMirrorClick() {
    reportingErrors([this] { Restart(drawn_ ? request_.seed : seeds_()); });
}

void TForm1::NewScreenClick() {
    reportingErrors([this] { Restart(seeds_()); });
}

void TForm1::SaveClick() {
    reportingErrors([this] {
        const QImage picture = pictureToKeep();
        const QString path = confirmedImagePath(askSavePath_(this), this, askReplace_);
        if (path.isEmpty()) {
            return;
        }
        if (const QString error = saveImage(picture, path); !error.isEmpty()) {
            QMessageBox::critical(this, QStringLiteral("Ombrix"), error);
        }
    });
}

void TForm1::CopyClick() {
    reportingErrors([this] { QGuiApplication::clipboard()->setImage(pictureToKeep()); });
}

QImage TForm1::pictureToKeep() const {
    // The one on screen if the items are triggered without the menu having opened.
    return menuPicture_.isNull() ? Image1->image() : menuPicture_;
}

sensor::Settings TForm1::settings() const {
    return {TrackBar1->value(), TrackBar2->value(), XLentilles, Image1->width(), Image1->height()};
}

}  // namespace app
