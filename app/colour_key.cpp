/*
 * Shows a key to the picture's colours: a title over two columns of painted swatches, each with
 * its name beside it. The constructor makes a swatch and a label for each entry of
 * sensor::kColourKey in table order, so retranslate can pair names_[i] with entry i. showPalette
 * has the swatches work out their colours, which are painted at the next paint event.
 */
#include "app/colour_key.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include "app/language.h"
#include "sensor/texts.h"

namespace app {

namespace {

constexpr int kSwatchWidth = 22;
constexpr int kSwatchHeight = 14;

// The lowest byte is red, then green, then blue: 0x0000FF is pure red. Higher bits are ignored.
QColor qtColour(raster::Color c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// One colour of the key: its mark on a patch of the picture's field, without
// smoothing, as the picture draws it.
class Swatch final : public QWidget {
public:
    Swatch(const sensor::KeyEntry& entry, QWidget* parent) : QWidget(parent), entry_(entry) {
        setFixedSize(kSwatchWidth, kSwatchHeight);
    }

    // Must run once before the first paint, as both colours are unset until then; ColourKey's
    // constructor sees to it through showPalette.
    void paintIn(sensor::Palette palette) {
        field_ = qtColour(sensor::paletteColour(palette, raster::clBlack));
        colour_ = qtColour(sensor::paletteColour(palette, entry_.named));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), field_);
        // A 10 by 10 square about the middle: in 22 by 14 it starts at column 6, row 2.
        const QRect mark(kSwatchWidth / 2 - 5, kSwatchHeight / 2 - 5, 10, 10);
        switch (entry_.mark) {
            case sensor::KeyMark::Area:
                painter.fillRect(rect().adjusted(3, 2, -3, -2), colour_);
                break;
            case sensor::KeyMark::Disc:
                painter.setPen(Qt::NoPen);
                painter.setBrush(colour_);
                painter.drawEllipse(mark);
                break;
            case sensor::KeyMark::Ring:
                painter.setPen(colour_);
                // A one-pixel outline reaches one pixel past its rectangle at the right and
                // bottom, so the rectangle is shortened to give the ring the disc's size.
                painter.drawEllipse(mark.adjusted(0, 0, -1, -1));
                break;
            case sensor::KeyMark::Line:
                painter.fillRect(2, kSwatchHeight / 2 - 1, kSwatchWidth - 4, 2, colour_);
                break;
        }
    }

private:
    // A reference, so the entry must outlive the swatch; the elements of sensor::kColourKey do.
    const sensor::KeyEntry& entry_;
    QColor field_;
    QColor colour_;
};

}  // namespace

ColourKey::ColourKey(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ColourKey"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("ColourKeyTitle"));
    grid->addWidget(title_, 0, 0, 1, 4);
    // Rounded up, so an odd entry falls in the first column: 7 entries make 4 rows, and entry 4
    // opens the second column at row 1, grid column 2.
    constexpr int kRows = (static_cast<int>(sensor::kColourKey.size()) + 1) / 2;
    for (std::size_t i = 0; i < sensor::kColourKey.size(); ++i) {
        const sensor::KeyEntry& entry = sensor::kColourKey[i];
        const QString name = QString::fromLatin1(entry.name.data(), entry.name.size());
        auto* swatch = new Swatch(entry, this);
        swatch->setObjectName(QStringLiteral("KeySwatch_") + name);
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("KeyName_") + name);
        label->setWordWrap(true);
        // Down the first column, then the second.
        const int row = 1 + static_cast<int>(i) % kRows;
        const int column = 2 * (static_cast<int>(i) / kRows);
        grid->addWidget(swatch, row, column, Qt::AlignVCenter);
        grid->addWidget(label, row, column + 1);
        swatches_.push_back(swatch);
        names_.push_back(label);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    showPalette(palette_);
    retranslate();
}

void ColourKey::showPalette(sensor::Palette palette) {
    palette_ = palette;
    for (QWidget* swatch : swatches_) {
        // The cast holds because the constructor puts nothing but Swatch objects in swatches_.
        static_cast<Swatch*>(swatch)->paintIn(palette);
    }
}

void ColourKey::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

void ColourKey::retranslate() {
    title_->setText(tr("Couleurs de l'image :"));
    for (std::size_t i = 0; i < names_.size(); ++i) {
        names_[i]->setText(coreText(sensor::keyLabel(sensor::kColourKey[i], currentLanguage())));
    }
}

}  // namespace app
