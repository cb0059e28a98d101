// The window's languages: which one a locale or --lang gives, the switch at run
// time from the picture's menu, Qt's own catalogs, and the frame's description.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>

#include "app/command_line.h"
#include "app/language.h"
#include "sensor/description.h"
#include "sensor/frame.h"
#include "window_support.h"

namespace app_test {
namespace {

using app::Language;

// Puts the window back in French whatever a test did.
struct FrenchAfter {
    // Runs on each way out of a test, a failed ASSERT or an exception included. The tests declare
    // it before their Window, so it is destroyed after the window: what it resets is the
    // application-wide language, from which a later test in the same process starts.
    ~FrenchAfter() {
        app::setLanguage(Language::French);
        // With no receiver named, delivers the queued LanguageChange events of all objects now and
        // leaves events of other types in the queue.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
};

// Both steps are needed: the windows take their new texts when they handle the posted
// LanguageChange event, and no event loop runs between a switch and the checks that follow it.
// After the return the texts can be compared directly.
void switchTo(Language language) {
    app::setLanguage(language);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// Only the language part decides, with "_" or "-" after it or nothing: "en_US.UTF-8", "en-GB" and
// "en" all give English. An empty name, "C", "POSIX" and a language the window does not speak,
// such as German, fall back to French.
TEST(WindowLanguage, FollowsTheLocaleFrenchUnlessEnglishOrSpanish) {
    const struct {
        const char* locale;
        Language expected;
    } cases[] = {
        {"C", Language::French},
        {"POSIX", Language::French},
        {"", Language::French},
        {"fr_FR.UTF-8", Language::French},
        {"de_DE.UTF-8", Language::French},
        {"en_US.UTF-8", Language::English},
        {"en-GB", Language::English},
        {"en", Language::English},
        {"es_CL.UTF-8", Language::Spanish},
        {"es-ES", Language::Spanish},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::languageForLocale(QString::fromLatin1(c.locale)), c.expected) << c.locale;
    }
}

// A refused value leaves the language unset and puts the reason in the error. The codes are
// case-sensitive, so "EN" is refused like "de", and Qt's own -platform is an unknown option here.
TEST(WindowLanguage, TheOptionChoosesItAndRefusesAnythingElse) {
    const struct {
        std::vector<std::string> args;
        std::optional<Language> language;
        const char* error;  // empty: accepted
    } cases[] = {
        {{}, std::nullopt, ""},
        {{"--lang", "en"}, Language::English, ""},
        {{"--lang=es"}, Language::Spanish, ""},
        {{"--lang", "fr"}, Language::French, ""},
        {{"--lang", "de"}, std::nullopt, "option --lang needs fr, en or es, not de"},
        {{"--lang=EN"}, std::nullopt, "option --lang needs fr, en or es, not EN"},
        {{"--lang"}, std::nullopt, "option --lang needs a language: fr, en or es"},
        {{"-platform", "xcb"}, std::nullopt, "unknown option -platform (see ombrix --help)"},
    };
    // The first row has no arguments at all, so the failure messages use the error text and not
    // args.front().
    for (const auto& c : cases) {
        const app::CommandLine line = app::parseCommandLine(c.args);
        EXPECT_EQ(line.language, c.language) << c.error;
        EXPECT_EQ(line.error, c.error);
        EXPECT_FALSE(line.help || line.version) << c.error;
    }
}

// --help and --version are read left to right like --lang: the first of them ends
// the reading, an error before it wins.
// --link takes a page's link whole or from its "#", with a space or an "=".
TEST(WindowCommandLine, ALinkIsTakenFromItsHash) {
    // Everything before the "#" is dropped, and a text without one, such as "lenslets=4", is kept
    // whole. In "--link=#seed=1&lang=en" only the first "=" separates option and value; the later
    // ones belong to the link.
    const struct {
        std::vector<std::string> args;
        std::optional<std::string> link;
        const char* error;
    } cases[] = {
        {{"--link", "https://example.org/ombrix.html#lenslets=12&seed=5"},
         "#lenslets=12&seed=5",
         ""},
        {{"--link=#seed=1&lang=en"}, "#seed=1&lang=en", ""},
        {{"--lang", "es", "--link", "lenslets=4"}, "lenslets=4", ""},
        {{"--link"}, std::nullopt, "option --link needs a link, such as '#lenslets=12&seed=5'"},
    };
    // Each row needs at least one argument: front() on an empty vector is undefined.
    for (const auto& c : cases) {
        const app::CommandLine line = app::parseCommandLine(c.args);
        EXPECT_EQ(line.link, c.link) << c.args.front();
        EXPECT_EQ(line.error, c.error) << c.args.front();
    }
}

// Whichever comes first decides. With "--version --bogus" the reading has stopped before the
// unknown option, so there is no error; with "--bogus --help" the error comes first and help stays
// false. Neither option takes a value, so "--help=1" is unknown as a whole.
TEST(WindowCommandLine, HelpAndVersionEndTheReading) {
    const struct {
        std::vector<std::string> args;
        bool help, version;
        const char* error;
    } cases[] = {
        {{"--help"}, true, false, ""},
        {{"--version"}, false, true, ""},
        {{"--lang", "en", "--help"}, true, false, ""},
        {{"--help", "--version"}, true, false, ""},
        {{"--version", "--bogus"}, false, true, ""},
        {{"--bogus", "--help"}, false, false, "unknown option --bogus (see ombrix --help)"},
        {{"--lang", "de", "--version"}, false, false, "option --lang needs fr, en or es, not de"},
        {{"--help=1"}, false, false, "unknown option --help=1 (see ombrix --help)"},
    };
    for (const auto& c : cases) {
        const app::CommandLine line = app::parseCommandLine(c.args);
        EXPECT_EQ(line.help, c.help) << c.args.front();
        EXPECT_EQ(line.version, c.version) << c.args.front();
        EXPECT_EQ(line.error, c.error);
    }
    const std::string usage = app::commandLineUsage();
    EXPECT_TRUE(usage.starts_with("Usage: ombrix [--lang fr|en|es] [--link LINK]\n")) << usage;
    // The two spaces before and four after each option make the search match the list of options:
    // in the synopsis line the same words stand between brackets.
    for (const char* option :
         {"  --lang fr|en|es    ", "  --link LINK    ", "  --help    ", "  --version    "}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

// Filled by position, in textsOf() as in the three constants below. All fields are QString, so two
// swapped entries would compile and show only as failed comparisons.
struct Texts {
    QString button1, button2, label1, label2, menuFirst, command, picture, toolTitle, mode, gain;
};

// Menu entries are taken by position: "Wavefront…" must stay first and "Copy the command" fourth
// in the picture's menu, or the expected texts no longer match.
Texts textsOf(Window& window, app::WavefrontWindow* tool) {
    const QList<QAction*> menu = window.find<QMenu>("PictureMenu")->actions();
    return {window.button("Button1")->text(),
            window.button("Button2")->text(),
            window.label("Label1")->text(),
            window.label("Label2")->text(),
            menu.at(0)->text(),
            menu.at(3)->text(),
            window.picture()->accessibleName(),
            tool->windowTitle(),
            part<QComboBox>(tool, "Mode")->currentText(),
            part<QLabel>(tool, "GainLabel")->text()};
}

// Compares field by field through member pointers, so that one wrong text does not hide the
// others. A field added to Texts is compared only once it is listed here too.
void expectTexts(const Texts& shown, const Texts& expected, const char* language) {
    const QString Texts::*fields[] = {
        &Texts::button1, &Texts::button2, &Texts::label1,    &Texts::label2, &Texts::menuFirst,
        &Texts::command, &Texts::picture, &Texts::toolTitle, &Texts::mode,   &Texts::gain};
    for (const auto field : fields) {
        EXPECT_EQ(shown.*field, expected.*field) << language;
    }
}

// The numbers are those of a window just opened: 3 lenslets, noise 70, gain 0.50, mode random. A
// changed default has to be changed in all three languages.
const Texts kFrench{"Lancer Image",  "Lancer Animation",   "Matrice 3 x 3",    "Bruit: 70",
                    "Front d'onde…", "Copier la commande", "Image du capteur", "Front d'onde",
                    "Aléatoire",     "Gain : 0,50"};
const Texts kEnglish{"Draw Frame", "Run Animation",    "Matrix 3 x 3",   "Noise: 70",
                     "Wavefront…", "Copy the command", "Sensor picture", "Wavefront",
                     "Random",     "Gain: 0.50"};
const Texts kSpanish{"Generar imagen",  "Iniciar animación", "Matriz 3 x 3",      "Ruido: 70",
                     "Frente de onda…", "Copiar el comando", "Imagen del sensor", "Frente de onda",
                     "Aleatorio",       "Ganancia: 0,50"};

// Every window open at the switch, the tool window included, takes the new texts
// at once; the decimal separator follows.
TEST(WindowLanguage, SwitchesAtRunTimeAndBack) {
    FrenchAfter restore;
    Window window;
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    // Checked before any switch, so that the later differences come from the switch alone.
    expectTexts(textsOf(window, tool), kFrench, "fr");
    switchTo(Language::English);
    expectTexts(textsOf(window, tool), kEnglish, "en");
    switchTo(Language::Spanish);
    expectTexts(textsOf(window, tool), kSpanish, "es");
    switchTo(Language::French);
    expectTexts(textsOf(window, tool), kFrench, "fr");
}

// The tool window's lessons take the new language at once, the texts that tell the
// run's numbers included, their decimal separator with them.
TEST(WindowLanguage, TheRejectionAndTheCalibrationSwitchToo) {
    FrenchAfter restore;
    Window window;
    window.slider("TrackBar1")->setValue(4);
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    auto* mode = part<QComboBox>(tool, "Mode");
    // Found by its data and not by its index, so the order of the list may change.
    mode->setCurrentIndex(mode->findData(static_cast<int>(sensor::WavefrontMode::Tilt)));
    part<QCheckBox>(tool, "Loop")->setChecked(true);
    QTest::mouseClick(part<QPushButton>(tool, "Calibrate"), Qt::LeftButton);
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);  // step 1: actuator 0 pulled
    // Reads the label at each call, so the same lambda gives the text of whatever language is
    // current.
    const auto text = [tool](const char* name) { return part<QLabel>(tool, name)->text(); };
    // Built while the window is still French, which the ConditionLabel row relies on: its number
    // is not fixed here but taken from the French label, and the other two texts are made from it
    // by replacing the words, and for English the comma. The 0,115 follows from the gain 0,50 with
    // a delay of one frame: |E| = 1 where cos(2πν) = 1 - 0,50 / 2 = 0,75, so 2πν = 0,7227 and ν =
    // 0,115.
    const struct {
        const char* label;
        QString french, english, spanish;
    } cases[] = {
        {"CalibrationStepLabel", "Étape 1 sur 10 : actionneur 0 tiré",
         "Step 1 of 10: actuator 0 pulled", "Paso 1 de 10: actuador 0 tirado"},
        {"UnityLabel", "|E| = 1 à ν = 0,115 cycle par image : au-delà, la boucle amplifie.",
         "|E| = 1 at ν = 0.115 cycles per frame: beyond it, the loop amplifies.",
         "|E| = 1 en ν = 0,115 ciclos por imagen: más allá, el lazo amplifica."},
        {"MisregistrationLabel", "Décalage : 0,00 pas", "Shift: 0.00 pitch",
         "Desplazamiento: 0,00 paso"},
        {"PhaseLabel", "Phase : 0°", "Phase: 0°", "Fase: 0°"},
        {"TiltTitle", "bascule (rad)", "tilt (rad)", "inclinación (rad)"},
        {"ConditionLabel", text("ConditionLabel"),
         QString(text("ConditionLabel"))
             .replace("Conditionnement : ", "Condition number: ")
             .replace(',', '.'),
         QString(text("ConditionLabel")).replace("Conditionnement : ", "Número de condición: ")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.label), c.french) << c.label;
    }
    switchTo(Language::English);
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.label), c.english) << c.label;
    }
    // Apart from the table because text() looks for labels only, and this is a button.
    EXPECT_EQ(part<QPushButton>(tool, "Calibrate")->text(), "Calibrate");
    switchTo(Language::Spanish);
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.label), c.spanish) << c.label;
    }
}

TEST(WindowLanguage, TheMenuSwitchesItAndShowsTheChoice) {
    FrenchAfter restore;
    Window window;
    auto* languages = window.find<QMenu>("LanguageMenu");
    // Finds an entry by the language code in its data, since the visible text is a language's
    // name.
    const auto action = [&](const char* code) {
        for (QAction* a : languages->actions()) {
            if (a->data().toString() == QLatin1String(code)) {
                return a;
            }
        }
        // Ends the test as failed, where a null pointer would crash at the call that uses it.
        throw std::logic_error("no such language in the menu");
    };
    EXPECT_TRUE(action("fr")->isChecked());
    EXPECT_EQ(languages->title(), "Langue");
    // The test does not call setLanguage() itself: the action must do it. Only the delivery of the
    // posted events is left to the test.
    action("es")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(app::currentLanguage(), Language::Spanish);
    EXPECT_EQ(window.button("Button1")->text(), "Generar imagen");
    EXPECT_EQ(languages->title(), "Idioma");
    EXPECT_TRUE(action("es")->isChecked());
    EXPECT_FALSE(action("fr")->isChecked());
    // Each language keeps its own name, whatever the window speaks.
    EXPECT_EQ(action("en")->text(), "English");
    // Straight from Spanish to English, without passing through French.
    action("en")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(window.button("Button1")->text(), "Draw Frame");
}

// The save and overwrite dialogs' own buttons come from Qt's catalogs.
TEST(WindowLanguage, LoadsQtsOwnCatalogs) {
    FrenchAfter restore;
    // English comes after Spanish on purpose of the check: translate() returns the source text
    // "Cancel" when no catalog has it, so a Spanish catalog still installed would show as
    // "Cancelar".
    const struct {
        Language language;
        const char* cancel;
    } cases[] = {{Language::French, "Annuler"},
                 {Language::Spanish, "Cancelar"},
                 {Language::English, "Cancel"}};
    for (const auto& c : cases) {
        switchTo(c.language);
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), c.cancel);
    }
}

// What the window says of its frame is the core's sentence as it is, in the
// window's language, after a switch of language as after a new frame; here a
// coma closed in a loop and drawn with its curves exaggerated.
TEST(WindowLanguage, TheDescriptionIsTheCoresSentenceInEveryLanguage) {
    FrenchAfter restore;
    Window window;
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    auto* mode = part<QComboBox>(tool, "Mode");
    mode->setCurrentIndex(mode->findData(static_cast<int>(sensor::WavefrontMode::Coma)));
    part<QCheckBox>(tool, "Loop")->setChecked(true);
    // Two frames, because the mirror is still flat in the first one; the loop's correction can
    // show from the second on.
    window.button("Button1")->click();
    window.button("Button1")->click();
    // Computes the frame anew from the window's request, with a FrameMaker of its own, so the
    // sentence does not come from the window. The EXPECT guards the setup: without a closed loop
    // and an exaggeration of 2 the sentence would lack the parts this test is about.
    const auto described = [&window](Language language) {
        const sensor::FrameNumbers frame = sensor::FrameMaker().make(window.form().frameRequest());
        EXPECT_TRUE(frame.loop && frame.exaggeration == 2);
        return app::coreText(sensor::describeFrame(frame, language));
    };
    // No frame is drawn in this loop, so the description has to be rebuilt by the switch alone.
    for (const Language language : {Language::English, Language::Spanish, Language::French}) {
        switchTo(language);
        EXPECT_EQ(window.picture()->accessibleDescription(), described(language))
            << sensor::languageCode(language);
    }
    // The other order: the language is set first, then a new frame is drawn in it.
    switchTo(Language::Spanish);
    window.button("Button1")->click();
    const QString spanish = window.picture()->accessibleDescription();
    EXPECT_EQ(spanish, described(Language::Spanish));
    // The equality above would also hold if the core's sentence were wrong, so its fixed words are
    // checked literally, leaving out the measured numbers.
    EXPECT_TRUE(
        spanish.startsWith("3 microlentes, frente de onda coma, desplazamientos de las "
                           "manchas: "))
        << spanish.toStdString();
    EXPECT_TRUE(spanish.contains(", lazo cerrado, ganancia 0,50, retardo 1 imagen, residuo RMS"))
        << spanish.toStdString();
}

}  // namespace
}  // namespace app_test
