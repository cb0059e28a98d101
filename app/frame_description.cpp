/*
 * Turns the core's literal texts and a frame's numbers into sentences in the window's language.
 * Labels and explanations are looked up as they stand in the core's translation context. The
 * frame's sentence is instead assembled here from separately translated clauses, with numbers
 * written through decimalText where they have decimals. The language is read at each call, so a
 * caller must ask again after setLanguage to get the new wording.
 */
#include "app/frame_description.h"

#include <QCoreApplication>

#include "app/language.h"
#include "sensor/description.h"
#include "sensor/palette.h"

namespace app {

namespace {

// The core's texts are translated under this context; the build lists them for
// lupdate in a file of its own (see app/CMakeLists.txt).
constexpr const char* kCoreContext = "sensor";

// Gives the sentence's pieces their translation context.
class FrameDescription {
    Q_DECLARE_TR_FUNCTIONS(FrameDescription)
public:
    static QString frames(std::int64_t count);
    static QString describe(const sensor::FrameNumbers& frame);
};

QString fromCore(std::string_view text) {
    // The core's texts are literals: their data ends with a zero.
    return QCoreApplication::translate(kCoreContext, text.data());
}

QString FrameDescription::frames(std::int64_t count) {
    // Zero takes the singular, as French does: 0 gives "0 image", 2 gives "2 images".
    return (count > 1 ? tr("%1 images") : tr("%1 image")).arg(count);
}

// Appends optional clauses in a fixed order, each bringing its own leading comma, so any can be
// left out without breaking the punctuation.
QString FrameDescription::describe(const sensor::FrameNumbers& frame) {
    QString label = modeLabelText(frame.mode);
    // The label lands in mid-sentence, so its capital goes; this needs a label that is not empty.
    label[0] = label[0].toLower();
    QString spots;
    for (const sensor::LensletNumbers& lenslet : frame.lenslets) {
        spots += (spots.isEmpty() ? QString() : QStringLiteral(", ")) +
                 QString::number(lenslet.displacement);
    }
    QString text = tr("%1 microlentilles, front d'onde %2, déplacements des taches : %3")
                       .arg(QString::number(frame.lenslets.size()), label, spots);
    if (frame.figures) {
        // A frame with a detector must also have photonsPerLenslet, which is dereferenced here.
        text += frame.detector ? tr(", bruit de photons, %1 photons par microlentille")
                                     .arg(decimalText(*frame.photonsPerLenslet, 0))
                               : tr(", bruit uniforme");
        if (frame.outOfWindow > 0) {
            text += (frame.outOfWindow > 1 ? tr(", %1 taches hors fenêtre")
                                           : tr(", %1 tache hors fenêtre"))
                        .arg(frame.outOfWindow);
        }
        text += tr(", erreur RMS %1 rad").arg(decimalText(frame.figures->errorRms, 2));
    }
    if (frame.loop) {
        // The gain is held in hundredths: 50 is written as 0,50 in French. A frame with a loop
        // must also have figures with a residualRms.
        text += tr(", boucle fermée, gain %1, retard %2, résidu RMS %3 rad")
                    .arg(decimalText(frame.loop->gain / 100.0, 2), frames(frame.loop->delay),
                         decimalText(*frame.figures->residualRms, 2));
    }
    if (frame.figures) {
        text += tr(", rapport de Strehl %1").arg(decimalText(frame.figures->strehl, 2));
    }
    if (frame.exaggeration > 1) {
        text += tr(", courbes exagérées %1 fois").arg(frame.exaggeration);
    }
    return text + QLatin1Char('.');
}

}  // namespace

QString modeLabelText(sensor::WavefrontMode mode) {
    return fromCore(sensor::modeLabel(mode));
}

QString modeExplanationText(sensor::WavefrontMode mode) {
    return fromCore(sensor::modeExplanation(mode));
}

QString paletteLabelText(sensor::Palette palette) {
    return fromCore(sensor::paletteLabel(palette));
}

QString keyLabelText(const sensor::KeyEntry& entry) {
    return fromCore(entry.label);
}

QString framesText(std::int64_t frames) {
    return FrameDescription::frames(frames);
}

QString describeFrame(const sensor::FrameNumbers& frame) {
    return FrameDescription::describe(frame);
}

}  // namespace app
