/*
 * Holds the table of help topics, reads their texts from the database and builds the support
 * e-mail. A menu item leads through FindHelpTopic to a table entry, whose column name ReadHelpText
 * then turns into a query. For the e-mail, IsPlainMailAddress has to accept the address before
 * SupportMailUrl puts it into a mailto: address. Both languages are chosen by a flag passed in, so
 * nothing here depends on the program's state.
 */
#include "help_update/HelpTopics.h"

#include "core/Database.h"
#include "core/HelpTexts.h"

// The table is built on the first call and lives until the program ends, so references to it and
// the pointers FindHelpTopic returns stay valid. Each column named here must also be among
// HelpColumns(), or its topic opens empty.
const std::vector<HelpTopic>& HelpTopics() {
    static const std::vector<HelpTopic> topics = {
        {"mnuHelpOverview", "Overview", nullptr, false},
        {"mnuHelpHowDoIUpdateFiscalYears", "UpdatingFiscalYears", nullptr, false},
        {"mnuHelpHowDoIUpdateDepartments", "UpdatingDepartments", "cboDEPARTMENTS", false},
        {"mnuHelpHowDoIUpdateEmployees", "UpdatingEmployees", "cboEMPLOYEES", false},
        {"mnuHelpHowDoIUpdateCategories", "UpdatingCategories", "cboCATEGORIES", false},
        {"mnuHelpHowDoIUpdateEntitlements", "UpdatingEntitlements", "cboEMPLOYEES", false},
        {"mnuHelpHowDoIUpdateHolidays", "UpdatingHolidays", nullptr, true},
        {"mnuHelpHowDoICreateRecords", "CreatingRecords", nullptr, false},
        {"mnuHelpHowDoIModifyRecords", "ModifyingRecords", nullptr, false},
        {"mnuHelpHowDoIRemoveRecords", "RemovingRecords", nullptr, false},
        {"mnuHelpHowDoIBackup", "MakingBackups", nullptr, false},
        {"mnuHelpHowDoIAdditionalDatabase", "CreatingDatabase", nullptr, false},
        {"mnuHelpHowDoIArchiveRecords", "PurgingDatabase", nullptr, false},
        {"mnuHelpHowDoIRelocateDatabase", "RelocatingDatabase", nullptr, false},
        {"mnuHelpHowDoIOtherDatabase", "ConnectingToDatabase", nullptr, false},
        {"mnuHelpHowDoINetwork", "NetworkingTolvane", nullptr, false},
        {"mnuHelpHowDoIReports", "GeneratingReports", nullptr, false},
    };
    return topics;
}

// Compares the whole name, case included, and returns a pointer into the shared table, which the
// caller must not delete.
const HelpTopic* FindHelpTopic(const QString& menuItem) {
    for (const HelpTopic& t : HelpTopics()) {
        if (menuItem == QLatin1String(t.menuItem)) {
            return &t;
        }
    }
    return nullptr;
}

QString HelpTitle(bool english) {
    return english ? QStringLiteral("«Tolvane» reference") : QStringLiteral("«Tolvane»  -  Assistance");
}

QString ReadHelpText(Database* db, const QString& column, bool english) {
    // The column name goes into the SQL text, so only the Help table's own names are accepted.
    if (db == nullptr || !HelpColumns().contains(column)) {
        return {};
    }
    // A column name cannot be bound as a parameter, so it is inserted as text. The sort direction
    // selects the language: with rows 1 and 2, English reads row 1 and French row 2; with a single
    // row, both read the same one.
    const QString sql = QStringLiteral("SELECT %1 FROM Help ORDER BY rowid %2 LIMIT 1")
                            .arg(column, english ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    try {
        const DatabaseResult r = db->Query(sql);
        // The tests run from the outside in, since front() on an empty list is undefined.
        if (r.rows.empty() || r.rows.front().empty() || r.rows.front().front().isNull()) {
            return {};
        }
        return r.rows.front().front().toString();
    } catch (const DatabaseError&) {
        // No Help table, or a file made without this column: the box opens empty.
        return {};
    }
}

bool IsPlainMailAddress(const QString& address) {
    static const QString kRefused = QStringLiteral("?&,;:<>()[]\\\"%");
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // The first test covers both a missing "@" (-1) and one at the start (0). "a@b" passes, while
    // "@b", "a@" and "a@b@c" are refused.
    if (at <= 0 || at == address.size() - 1 || address.indexOf(QLatin1Char('@'), at + 1) != -1) {
        return false;
    }
    for (const QChar c : address) {
        // Other_Format catches invisible characters such as the zero-width space, which isSpace()
        // does not report.
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            kRefused.contains(c)) {
            return false;
        }
    }
    return true;
}

QUrl SupportMailUrl(const QString& address, bool english) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    // The subject is encoded by hand so that every reserved character is escaped, the apostrophe
    // and the guillemets included, whatever QUrl would leave as it is in a query.
    const QByteArray subject = QUrl::toPercentEncoding(SupportMailSubject(english));
    // StrictMode takes the escapes as they stand. A space arrives as %20, an apostrophe as %27 and
    // an opening guillemet as %C2%AB; the encoded bytes are plain ASCII, so fromLatin1 loses
    // nothing.
    url.setQuery(QStringLiteral("subject=") + QString::fromLatin1(subject), QUrl::StrictMode);
    return url;
}

// Returned unescaped; SupportMailUrl does the encoding, so escaping it here would encode it twice.
QString SupportMailSubject(bool english) {
    return english ? QStringLiteral("Assistance needed for «Tolvane»")
                   : QStringLiteral("Besoin d'assistance pour «Tolvane»");
}

QString SupportMailFailureTitle(bool english) {
    return english ? QStringLiteral("Unable to proceed!...")
                   : QStringLiteral("Cette opération ne peut être complétée!...");
}

// The language is an argument because the failure may be shown later than the attempt, when
// another language may be in force.
QString SupportMailFailureText(bool english) {
    if (english) {
        return QStringLiteral("«Tolvane» was unable to activate your mailing program! ") +
               QStringLiteral("This could mean that you do not have an internet access, a mailer program or that ") +
               QStringLiteral("your network connexion is presently interrupted.");
    }
    return QStringLiteral(
               "«Tolvane» est incapable de mettre en marche votre gestionnaire! de courrier électronique! ") +
           QStringLiteral("Ceci peut vouloir dire que vous n'avez pas d'accès Internet, de gestionnaire de courrier ") +
           QStringLiteral("électronique, ou tout simplement que votre connection au réseau est temporairement ") +
           QStringLiteral("interrompue.");
}
