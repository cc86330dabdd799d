/*
 * Holds the rules for switching between English and French, and loads or unloads Qt's French texts
 * to match. The name functions are pure, while UseQtTranslationFor keeps the installed translator
 * between calls.
 */
#include "core/LanguageRules.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace LanguageRules {

QString NextLanguage(const QString& current) {
    return current == QLatin1String("English") ? QStringLiteral("French") : QStringLiteral("English");
}

// An unknown value is stored as English, although UseQtTranslationFor treats it as French.
QString StoredLanguage(const QString& current) {
    return current == QLatin1String("French") ? QStringLiteral("French") : QStringLiteral("English");
}

QString FrenchNoteTitle() {
    return QStringLiteral("Pour votre information!...");
}

QString FrenchNoteText() {
    return QString::fromUtf8(
        "Afin de rendre les différents messages de ce système aussi concis que possible et d'en "
        "simplifier la lecture, l'emploi du masculin sera favorisé.");
}

bool UseQtTranslationFor(const QString& language) {
    // Owns the translator while Qt uses it, since installTranslator takes no ownership; non-null
    // means installed.
    static std::unique_ptr<QTranslator> installed;
    const bool french = language != QLatin1String("English");
    if (!french) {
        if (installed) {
            QCoreApplication::removeTranslator(installed.get());
            installed.reset();
        }
        return false;
    }
    if (installed) {
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    // On failure the local pointer frees the translator and installed stays empty, so the next
    // call for French tries again.
    if (!QCoreApplication::installTranslator(translator.get())) {
        return false;
    }
    installed = std::move(translator);
    return true;
}

}  // namespace LanguageRules
