/*
 * Names the help columns and reads the shipped text of each from the resources built into the
 * program. HelpColumns is both the ordered list and the gate: ShippedHelpText builds a path only
 * for a name found in it.
 */
#include "core/HelpTexts.h"

#include <QFile>

const QStringList& HelpColumns() {
    // Built once, on the first call; every caller gets a reference to the same list.
    static const QStringList columns = {
        QStringLiteral("Overview"),
        QStringLiteral("UpdatingFiscalYears"),
        QStringLiteral("UpdatingDepartments"),
        QStringLiteral("UpdatingEmployees"),
        QStringLiteral("UpdatingCategories"),
        QStringLiteral("UpdatingEntitlements"),
        QStringLiteral("UpdatingHolidays"),
        QStringLiteral("CreatingRecords"),
        QStringLiteral("ModifyingRecords"),
        QStringLiteral("RemovingRecords"),
        QStringLiteral("MakingBackups"),
        QStringLiteral("CreatingDatabase"),
        QStringLiteral("PurgingDatabase"),
        QStringLiteral("RelocatingDatabase"),
        QStringLiteral("ConnectingToDatabase"),
        QStringLiteral("NetworkingTolvane"),
        QStringLiteral("GeneratingReports"),
    };
    return columns;
}

QString ShippedHelpText(const QString& column, bool english) {
    // Only the known names become a resource path.
    if (!HelpColumns().contains(column)) {
        return {};
    }
    QFile f(
        QStringLiteral(":/help/%1/%2.txt").arg(english ? QStringLiteral("English") : QStringLiteral("French"), column));
    // A resource that cannot be opened gives the same empty text as an unknown column, so callers
    // cannot tell the two apart.
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    QString text = QString::fromUtf8(f.readAll());
    // The files end with a newline like any text file; the box shows the text without it.
    while (text.endsWith(QLatin1Char('\n'))) {
        // Takes off every newline at the end, not just one; blank lines inside the text stay.
        text.chop(1);
    }
    return text;
}
