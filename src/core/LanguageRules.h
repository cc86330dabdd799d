#pragma once

#include <QString>

// The language switch and the colours of the main window, as rules a test reaches without a window.
namespace LanguageRules {

// The language after a switch: "French" from "English", "English" from anything else (an unknown
// stored value shows French, so the first switch makes it English).
QString NextLanguage(const QString& current);
// What Configuration.Language keeps for the language in force: "French" or "English".
QString StoredLanguage(const QString& current);

// The note shown at every switch to French, in French only.
QString FrenchNoteTitle();
QString FrenchNoteText();

// Loads Qt's own French texts (its dialogs and buttons) while the language is French and unloads
// them otherwise. Returns whether they are loaded afterwards; a missing translation file leaves
// Qt's English texts, which is no failure.
bool UseQtTranslationFor(const QString& language);

// The default colours: a light yellow background, dark red texts (&H00BBGGRR).
constexpr quint32 kDefaultBackground = 0xC0FFFF;
constexpr quint32 kDefaultText = 128;

}  // namespace LanguageRules
