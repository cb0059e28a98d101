#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <array>

#include "sensor/description.h"

namespace app {

namespace {

struct Known {
    Language language;
    QLatin1StringView code;
};

constexpr std::array kKnown = {Known{Language::French, QLatin1StringView("fr")},
                               Known{Language::English, QLatin1StringView("en")},
                               Known{Language::Spanish, QLatin1StringView("es")}};

// The catalogs in use, owned by the application object; empty while French.
struct Catalogs {
    Language language = Language::French;
    QTranslator* window = nullptr;
    QTranslator* toolkit = nullptr;
};

Catalogs& catalogs() {
    static Catalogs installed;
    return installed;
}

void remove(QTranslator*& translator) {
    if (translator != nullptr) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
}

// Loads `name` from `directory` and installs it; a catalog that is missing (Qt's
// own ones come in a separate Debian package) leaves those texts as they are.
QTranslator* install(const QString& name, const QString& directory) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(name, directory)) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

}  // namespace

QString languageCode(Language language) {
    for (const Known& known : kKnown) {
        if (known.language == language) {
            return known.code;
        }
    }
    return QStringLiteral("fr");
}

std::optional<Language> languageFromCode(QStringView code) {
    for (const Known& known : kKnown) {
        if (code == known.code) {
            return known.language;
        }
    }
    return std::nullopt;
}

Language languageForLocale(QStringView localeName) {
    for (const Language language : {Language::English, Language::Spanish}) {
        if (localeName.startsWith(languageCode(language), Qt::CaseInsensitive)) {
            return language;
        }
    }
    return Language::French;
}

Language systemLanguage() {
    // The languages of the session's user interface, best first: LANGUAGE, then
    // LC_ALL, LC_MESSAGES and LANG; a "C" locale gives "C".
    const QStringList languages = QLocale::system().uiLanguages();
    return languages.isEmpty() ? Language::French : languageForLocale(languages.first());
}

void setLanguage(Language language) {
    Catalogs& now = catalogs();
    remove(now.window);
    remove(now.toolkit);
    now.language = language;
    const QString code = languageCode(language);
    QLocale::setDefault(QLocale(code));
    now.toolkit = install(QStringLiteral("qtbase_") + code,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (language != Language::French) {
        now.window = install(QStringLiteral("ombrix_") + code, QStringLiteral(":/i18n"));
    }
}

Language currentLanguage() {
    return catalogs().language;
}

QString decimalText(double value, int decimals) {
    QString text = QString::fromStdString(sensor::frenchDecimal(value, decimals));
    return text.replace(QLatin1Char(','), QLocale(languageCode(currentLanguage())).decimalPoint());
}

}  // namespace app
