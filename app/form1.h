#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

#include "sensor/displacements.h"
#include "sensor/settings.h"

class QLabel;
class QPushButton;
class QSlider;

namespace Ui {
class Form1;
}

namespace app {

class Picture;
class Timer;

// The main window. Its components come from the form file form1.ui, which also
// binds their events to the handlers below by name; the animation timer is made
// here. The sliders' positions are the frame settings; there is no other copy.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `displacements` supplies every frame's spot displacements; the default picks
    // them at random, reseeded from the clock for each frame.
    explicit TForm1(std::unique_ptr<sensor::Displacements> displacements =
                        std::make_unique<sensor::RandomDisplacements>(),
                    QWidget* parent = nullptr);
    ~TForm1() override;

private:
    std::unique_ptr<Ui::Form1> ui_;
    std::unique_ptr<sensor::Displacements> displacements_;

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

private:
    sensor::Settings settings() const;
};

}  // namespace app
