#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/image_file.h"
#include "app/zoom_layout.h"
#include "sensor/frame_numbers.h"
#include "sensor/run.h"
#include "sensor/settings.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;
class QScreen;
class QSlider;

namespace Ui {
class Form1;
}

namespace app {

class Picture;
class Timer;
class WavefrontWindow;

// The main window. Its components come from the form file form1.ui, which also
// binds their events to the handlers below by name; the animation timer, the
// picture's menu (opened by a right-click, the Menu key or Shift+F10) and the
// wavefront tool window are made here. Every text is set again on a language change.
// The sliders' positions are the settings of the next frame; there is no other copy.
// The lesson running is the core's run (sensor/run.h): the handlers pass it what the
// user did and draw the frame it holds; the tool window changes only its wavefront,
// exaggeration, loop, detector and mirror, and shows the mirror's calibration; the
// menu's "Palette" changes only its colours.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Where each new frame's seed comes from: the system's random source unless a
    // test gives its own. Each new frame takes a fresh seed, frame number 0; in
    // turbulence and in a closed loop the seed stays and the frame number goes up by
    // one, so the screen drifts with the wind and the mirror takes one more step.
    // Frame K's picks come from seed + K.
    using SeedSource = std::function<std::uint32_t()>;
    explicit TForm1(SeedSource seeds = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // Opens a link's frame ("#lenslets=12&seed=5...", read by the core's table of
    // settings), the run's history in the charts, a fresh seed when the link gives
    // none; returns the keys it ignored, separated by ", " (empty when none), and
    // opens nothing when the link names no setting.
    std::string openLink(const std::string& link);

    // What the frame on screen was made from.
    const sensor::FrameRequest& frameRequest() const { return run_.request(); }

    // Where "Enregistrer l'image…" asks for the file: the name as typed, completed
    // here by the chosen filter's ending; an empty name means cancelled.
    using SavePathDialog = std::function<TypedImagePath(QWidget* parent)>;
    void setSavePathDialog(SavePathDialog dialog) { askSavePath_ = std::move(dialog); }

    // Asked before the completed name replaces an existing file; false cancels.
    void setReplaceQuestion(ReplaceQuestion question) { askReplace_ = std::move(question); }

    // The picture at 1, 2 or 3 screen pixels per pixel, or at the largest of these
    // up to `zoom` that the screen can show whole: the controls under it, or beside
    // it when the screen is too short for them below, the window grown to show it
    // all and moved, as little as it takes, to lie whole on the screen.
    void setZoom(int zoom);

    // The ombrix-frame command that draws the frame on screen into ombrix.png, for a
    // POSIX shell; "Copier la commande" puts it on the clipboard.
    QString frameCommand() const;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Form1> ui_;
    SeedSource seeds_;
    // The lesson: the frame on screen, how it goes on, and its history for the chart.
    sensor::Run run_;
    SavePathDialog askSavePath_;
    ReplaceQuestion askReplace_;
    // The picture as the menu last opened on it: the animation goes on drawing
    // while the menu and the save dialog are open.
    QImage menuPicture_;
    WavefrontWindow* wavefront_ = nullptr;  // made on first use
    QSize pageMargin_;   // the window's size beyond its client page's at the form's size
    PageDesign design_;  // the client page as the form draws it
    ZoomLayout layout_;  // the page as shown
    bool screenWatched_ = false;
    QMetaObject::Connection screenWatch_;  // to the screen the window is on

    QMenu* PictureMenu;
    QAction* WavefrontAction;
    QAction* SaveAction;
    QAction* CopyAction;
    QAction* CommandAction;
    QMenu* ZoomMenu;
    QActionGroup* ZoomActions;
    QMenu* PaletteMenu;
    QActionGroup* PaletteActions;
    QMenu* LanguageMenu;
    QActionGroup* LanguageActions;

    Picture* Image1;
    QPushButton* Button1;
    QPushButton* Button2;
    Timer* Timer1;
    QSlider* TrackBar1;
    QLabel* Label1;
    QSlider* TrackBar2;
    QLabel* Label2;
    std::int32_t XLentilles = 0;

private slots:
    void Button1Click();

private:
    void InitGraph();
    void LimPupille();
    void DessinLentille();
    void FormCreate();

private slots:
    void Timer1Timer();
    void Button2Click();
    void TrackBar1Change();
    void TrackBar2Change();
    void Image1ContextMenu(const QPoint& position);
    void WavefrontClick();
    void SaveClick();
    void CopyClick();
    void CommandClick();
    void WavefrontChange();
    void FlatMirrorClick();
    void NewScreenClick();
    void CalibrateClick();
    void PaletteClick(sensor::Palette palette);

private:
    sensor::Settings settings() const;
    void NewFrame();
    // The run's frame on the picture, in the tool window and for assistive technology.
    void DrawFrame();
    void showInToolWindow();
    // The frame on screen in one sentence, the core's, in the window's language.
    QString frameDescription() const;
    QImage pictureToKeep() const;
    void makeMenu();
    void makeShortcuts();
    void retranslate();
    void tellAnimationState();
    // What the client page has of the screen: its available area less the
    // window's decoration and margins.
    QSize pageRoom() const;
    // The zoom items: those that fit the screen enabled, the others saying why not.
    void showZoomChoices();
    void watchScreen(QScreen* screen);
    void fitToScreen();  // after a change of screen or of its available area
};

}  // namespace app
