#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "sensor/number_text.h"

namespace app {

namespace {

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

const std::vector<KnownLanguage>& knownLanguages() {
    // A new language is a row of sensor::kLanguageRules, one more line here, and
    // its catalogs (docs/translating.md).
    const auto code = [](Language language) {
        const std::string_view text = sensor::languageCode(language);
        return QLatin1StringView(text.data(), static_cast<qsizetype>(text.size()));
    };
    static const std::vector<KnownLanguage> known = {
        {Language::French, code(Language::French), QStringLiteral("Français")},
        {Language::English, code(Language::English), QStringLiteral("English")},
        {Language::Spanish, code(Language::Spanish), QStringLiteral("Español")},
    };
    return known;
}

std::optional<Language> languageFromCode(QStringView code) {
    for (const KnownLanguage& known : knownLanguages()) {
        if (code == known.code) {
            return known.language;
        }
    }
    return std::nullopt;
}

Language languageForLocale(QStringView localeName) {
    for (const KnownLanguage& known : knownLanguages()) {
        if (localeName.startsWith(known.code, Qt::CaseInsensitive)) {
            return known.language;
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
    const QString code = coreText(sensor::languageCode(language));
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

QString coreText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString decimalText(double value, int decimals) {
    return coreText(sensor::decimalText(value, decimals, currentLanguage()));
}

QString countText(std::int64_t count) {
    return coreText(sensor::countText(count, currentLanguage()));
}

}  // namespace app
