#include "fiscal_years/FiscalYearRules.h"

#include <QDate>

#include "core/Database.h"
#include "core/DayNumbers.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "platform/Platform.h"

namespace FiscalYearRules {

namespace {

// Digits only (the boxes' key filter lets nothing else in); nothing for an empty or an overlong text.
std::optional<qint64> Number(const QString& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    for (QChar c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

Notice Refusal(const QString& title, const QString& text, int picture, int seconds) {
    return Notice{title, text, 0, picture, seconds};
}

Verdict Refuse(Notice notice, Focus focus = Focus::Stay) {
    return Verdict{false, std::move(notice), focus};
}

Notice StartYearRefusal(bool tooEarly) {
    const QString title = Tr2(QStringLiteral("Unable to proceed!..."), QStringLiteral("Opération refusée!..."));
    const QString text =
        tooEarly ? Tr2(QStringLiteral("The fiscal year start year cannot be prior to 1985!"),
                       QStringLiteral("L'année où débute votre année fiscale ne peut être antérieure à 1985!"))
                 : Tr2(QStringLiteral("The fiscal year start year cannot be greater than 2063!"),
                       QStringLiteral("L'année où débute votre année fiscale ne peut excéder 2063!"));
    return Refusal(title, text, kPicturePaniquing, 0);
}

// The year of a start-year text outside the allowed range: -1 too early, +1 too late, 0 inside.
int OutOfRange(const QString& yearText) {
    const std::optional<qint64> year = Number(yearText);
    if (!year) {
        // Only digits reach the box; a number too long to read is far beyond the last year.
        return yearText.isEmpty() ? 0 : 1;
    }
    if (*year < kFirstStartYear) {
        return -1;
    }
    if (*year > kLastStartYear) {
        return 1;
    }
    return 0;
}

bool IsTemplate(const StoredYear& row) {
    return row.name == kTemplateKey;
}

}  // namespace

std::vector<StoredYear> ReadFiscalYears(Database& db) {
    const DatabaseResult r =
        db.Query(QStringLiteral("SELECT FiscalYear, StartDate, EndDate, Active FROM FiscalYear ORDER BY rowid"));
    std::vector<StoredYear> rows;
    rows.reserve(r.rows.size());
    for (const DatabaseRow& row : r.rows) {
        rows.push_back(StoredYear{row[0].toString(), row[1].toInt(), row[2].toInt(), row[3].toLongLong() != 0});
    }
    return rows;
}

int YesNoButtons() {
    return IsEnglish() ? 4 : 9;
}

QString LongDate(qint32 day) {
    return Platform::TheRegionalFormats().LongDate(day);
}

Verdict CheckStartYear(const QString& yearText) {
    const int range = OutOfRange(yearText);
    if (range == 0) {
        return {};
    }
    return Refuse(StartYearRefusal(range < 0), Focus::StartYear);
}

std::optional<qint32> RealDate(const QString& yearText, const QString& monthText, const QString& dayText) {
    const std::optional<qint64> y = Number(yearText);
    const std::optional<qint64> m = Number(monthText);
    const std::optional<qint64> d = Number(dayText);
    if (!y || !m || !d || *y < 1 || *y > 9999 || *m > 12 || *d > 31) {
        return std::nullopt;
    }
    const QDate date(static_cast<int>(*y), static_cast<int>(*m), static_cast<int>(*d));
    if (!date.isValid()) {
        return std::nullopt;
    }
    return DayNumber(date);
}

std::optional<qint32> DeriveEndDate(const QString& yearText, const QString& monthText) {
    const std::optional<qint32> start = RealDate(yearText, monthText, QStringLiteral("1"));
    if (!start) {
        return std::nullopt;
    }
    qint32 end = *start + 365;
    if (DayOf(end) == 1) {
        end -= 1;  // no 29 February in the year: 365 days on lands on the anniversary itself
    }
    return end;
}

Validation ValidateInformation(const Entry& e) {
    Validation v;
    if (e.name.trimmed().isEmpty()) {
        v.verdict =
            Refuse(Refusal(Tr2(QStringLiteral("Data entry error!..."), QStringLiteral("Information manquante!...")),
                           Tr2(QStringLiteral("You must specify a Fiscal Year Name!"),
                               QStringLiteral("Vous devez assigner un nom à l'année fiscale!")),
                           kPictureWarning, 20),
                   Focus::FiscalYears);
        return v;
    }
    if (e.startYear.isEmpty() || e.startMonth.isEmpty() || e.startDay.isEmpty()) {
        v.verdict =
            Refuse(Refusal(Tr2(QStringLiteral("Data entry error!..."), QStringLiteral("Information manquante!...")),
                           Tr2(QStringLiteral("You must specify a start date for the fiscal year!"),
                               QStringLiteral("Vous devez spécifier une date de commencement pour l'année fiscale!")),
                           kPictureWarning, 20),
                   Focus::StartYear);
        return v;
    }
    const std::optional<qint32> start = RealDate(e.startYear, e.startMonth, e.startDay);
    if (!start) {
        const QString typed = QStringLiteral("%1/%2/%3").arg(e.startYear, e.startMonth, e.startDay);
        v.verdict = Refuse(
            Refusal(Tr2(QStringLiteral("Data entry error!..."), QStringLiteral("Erreur détectée!...")),
                    Tr2(QStringLiteral("The start date you specified (%1) is not a valid date!\r\n\r\nPlease review it "
                                       "and try again!"),
                        QStringLiteral("La date de commencement que vous avez spécifiée (%1) n'est pas valide!\r\n\r\n"
                                       "Corrigez-la et essayez de nouveau!"))
                        .arg(typed),
                    kPictureWarning, 20),
            Focus::StartYear);
        return v;
    }
    // The start box's own check runs when the box is left; a year typed and never left is held to the
    // same range here, so no year outside it can be written.
    if (const int range = OutOfRange(e.startYear); range != 0) {
        v.verdict = Refuse(StartYearRefusal(range < 0), Focus::StartYear);
        return v;
    }
    v.startDate = *start;
    v.endDate = RealDate(e.endYear, e.endMonth, e.endDay).value_or(0);
    if (v.startDate < v.endDate) {
        v.verdict = {};
        return v;
    }
    v.verdict =
        Refuse(Refusal(Tr2(QStringLiteral("Data entry error!..."), QStringLiteral("Erreur détectée!...")),
                       Tr2(QStringLiteral("The end date CANNOT be prior or the same as the start date!"),
                           QStringLiteral("La date de fin NE PEUT PAS être antérieure ou égale à la date de début!")),
                       kPictureAshamed, 20));
    return v;
}

Verdict CheckOverlap(const std::vector<StoredYear>& rows, qint32 startDate, qint32 endDate, const QString& selectedName,
                     const QString& typedName) {
    for (const StoredYear& row : rows) {
        if (row.name == selectedName) {
            continue;
        }
        const bool startInside = row.startDate <= startDate && startDate <= row.endDate;
        const bool endInside = row.startDate <= endDate && endDate <= row.endDate;
        const bool encloses = startDate <= row.startDate && endDate >= row.endDate;
        if (startInside || endInside || encloses) {
            return Refuse(Refusal(
                Tr2(QStringLiteral("Unable to proceed!..."),
                    QStringLiteral("Cette opération ne peut être complétée!...")),
                Tr2(QStringLiteral(
                        "The dates you have specified for fiscal year %1 are conflicting with the start date "
                        "and end date for fiscal year %2!\r\n\r\nPlease perform the required corrections "
                        "and try again."),
                    QStringLiteral("Les dates que vous avez spécifiées pour l'année fiscale %1 sont en conflit avec la "
                                   "date de début et la date de fin de l'année fiscale %2!\r\n\r\nVeuillez effectuer "
                                   "les corrections qui s'imposent et essayez de nouveau."))
                    .arg(typedName, row.name),
                kPictureWarning, 20));
        }
    }
    return {};
}

Verdict CheckNameUnique(const std::vector<StoredYear>& rows, const QString& typedName, const QString& selectedName) {
    if (typedName == selectedName) {
        return {};
    }
    const QString wanted = typedName.trimmed().toUpper();
    for (const StoredYear& row : rows) {
        // The year being edited may change the case of its own name.
        if (!selectedName.isEmpty() && row.name == selectedName) {
            continue;
        }
        if (row.name.trimmed().toUpper() == wanted) {
            return Refuse(Refusal(Tr2(QStringLiteral("Unable to proceed!..."),
                                      QStringLiteral("Cette opération ne peut être complétée!...")),
                                  Tr2(QStringLiteral(
                                          "The fiscal year name ou have specified has already been used!\r\n\r\nPlease "
                                          "change it and try again. "),
                                      QStringLiteral("Le nom que vous avez assigné à cette année fiscale a déjà été "
                                                     "utilisé!\r\n\r\nChangez-le et essayez à nouveau. ")),
                                  kPictureWarning, 20),
                          Focus::FiscalYears);
        }
    }
    return {};
}

bool HoldsLeapDay(qint32 startDate, qint32 endDate) {
    const int first = YearOf(startDate);
    const int last = YearOf(endDate);
    for (int y = first; y <= last; ++y) {
        if (!QDate::isLeapYear(y)) {
            continue;
        }
        const qint32 leapDay = DayNumber(QDate(y, 2, 29));
        if (startDate <= leapDay && leapDay <= endDate) {
            return true;
        }
    }
    return false;
}

Verdict CheckSpan(qint32 startDate, qint32 endDate) {
    const qint32 expected = HoldsLeapDay(startDate, endDate) ? 365 : 364;
    if (endDate - startDate == expected) {
        return {};
    }
    return Refuse(Refusal(
        Tr2(QStringLiteral("Unable to proceed!..."), QStringLiteral("Cette opération ne peut être complétée!...")),
        Tr2(QStringLiteral("The duration of the fiscal year you are about to create does not add up to one "
                           "year!\r\n\r\nPlease review the start date (%1) and the end date (%2) and try again."),
            QStringLiteral("La durée de l'année fiscale que vous vous apprêtez à créer ne correspond pas à une période "
                           "de 365 jours!\r\n\r\nVeuillez réviser les dates de début (%1) et de fin (%2) et essayez de "
                           "nouveau."))
            .arg(LongDate(startDate), LongDate(endDate)),
        kPictureAshamed, 20));
}

Neighbours FindNeighbours(const std::vector<StoredYear>& rows, qint32 startDate, qint32 endDate,
                          const QString& selectedName) {
    Neighbours n;
    for (const StoredYear& row : rows) {
        if (IsTemplate(row) || row.name == selectedName) {
            continue;
        }
        if (row.startDate > endDate && (!n.following || row.startDate < n.following->startDate)) {
            n.following = row;
        }
        if (row.endDate < startDate && (!n.preceding || row.endDate > n.preceding->endDate)) {
            n.preceding = row;
        }
    }
    return n;
}

std::optional<Notice> TimeGapWarning(const Neighbours& n, qint32 startDate, qint32 endDate) {
    const QString title = Tr2(QStringLiteral("Warning!..."), QStringLiteral("Mise en garde!..."));
    if (n.following && n.following->startDate - endDate >= 2) {
        const QString days = QString::number(n.following->startDate - endDate);
        return Notice{
            title,
            Tr2(QStringLiteral(
                    "There is a time gap of %1 days between the end date of your new fiscal year (%2) and the "
                    "start date (%3) of the fiscal year which succeeds it!\r\n\r\nAre you sure your end "
                    "date is right?"),
                QStringLiteral(
                    "Il y a un écart de %1 jours entre la date de fin de votre nouvelle année fiscale (%2) et "
                    "la date de début (%3) de l'année fiscale qui lui succède!\r\n\r\nÊtes-vous sûr que "
                    "votre date de fin est exacte?"))
                .arg(days, LongDate(endDate), LongDate(n.following->startDate)),
            YesNoButtons(), kPicturePaniquing, 0};
    }
    if (n.preceding && startDate - n.preceding->endDate >= 2) {
        const QString days = QString::number(startDate - n.preceding->endDate);
        return Notice{
            title,
            Tr2(QStringLiteral("There is a time gap of %1 days between the start date of your new fiscal year (%2) and "
                               "the end date (%3) of the fiscal year which preceeds it!\r\n\r\nAre you sure your start "
                               "date is right?"),
                QStringLiteral(
                    "Il y a un écart de %1 jours entre la date de début de votre nouvelle année fiscale (%2) "
                    "et la date de fin (%3) de l'année fiscale qui la précède!\r\n\r\nÊtes-vous sûr que "
                    "votre date de début est exacte?"))
                .arg(days, LongDate(startDate), LongDate(n.preceding->endDate)),
            YesNoButtons(), kPicturePaniquing, 0};
    }
    return std::nullopt;
}

YearContents CountYearContents(Database& db, const QString& fiscalYear) {
    auto count = [&](const char* table) {
        const DatabaseResult r = db.Query(
            QStringLiteral("SELECT count(*) FROM %1 WHERE FiscalYear = ? COLLATE BINARY").arg(QLatin1String(table)),
            {fiscalYear});
        return r.rows.empty() ? 0 : r.rows.front().front().toInt();
    };
    YearContents c;
    c.departments = count("Departments");
    c.employees = count("Employees");
    c.categories = count("Categories");
    return c;
}

Notice IncompletePreviousYearWarning(const QString& typedName, const QString& previousYear) {
    return Notice{
        Tr2(QStringLiteral("Warning!..."), QStringLiteral("Mise en garde!...")),
        Tr2(QStringLiteral(
                "«Tolvane» is designed to help you through the process of defining a fiscal year by automatically "
                "copying key information (Department names, Employee lists, etc.) from a previous fiscal year into the "
                "new one. However, you CANNOT use this feature to create fiscal year %1 because some of the required "
                "information from the latest fiscal year (%2) is missing!\r\nTo ensure data consistancy from one "
                "fiscal "
                "year to the next, it is STRONGLY recommended that you only create a new fiscal year AFTER the "
                "previous "
                "one has been entirely defined (all departments, employees, etc. have been identified).\r\nProceed "
                "anyway?"),
            QStringLiteral(
                "«Tolvane» est conçu pour faciliter la création d'une nouvelle année fiscale en reproduisant "
                "l'information essentielle (liste des départements, liste des employés, etc.) d'une année fiscale "
                "précédente à l'année fiscale suivante. Toutefois, vous ne pouvez pas bénéficier de cette fonction "
                "pour "
                "créer l'année fiscale %1 car une partie de l'information essentielle de l'année fiscale précédente "
                "(%2) "
                "est manquante!\r\nAfin de préserver l'intégrité des données d'une année fiscale à l'autre, il est "
                "fortement recommandé que vous ne créiez une nouvelle année fiscale qu'après avoir accumulé toute "
                "l'information nécessaire (liste des départements, employés, etc.) dans l'année fiscale "
                "précédente.\r\nSouhaitez-vous tout-de-même continuer?"))
            .arg(typedName, previousYear),
        YesNoButtons(), kPictureWarning, 20};
}

Notice CreateWithoutCopyWarning() {
    return Notice{
        Tr2(QStringLiteral("Warning!..."), QStringLiteral("Mise en garde!...")),
        Tr2(QStringLiteral(
                "Are you sure you want to do this? If you don't let me create every new fiscal year for you, "
                "not only will you have to re-do all the work involved in creating departments, employees, "
                "etc., but you will also run the risk of ending up with inconsistant data (e.g.: a family "
                "name spelled differently from one fiscal year to the next).\r\n\r\nProceed anyway? (Don't "
                "say I didn't warn you!...)"),
            QStringLiteral(
                "Êtes-vous bien certain de vouloir faire cela? Si vous ne me laissez pas créer chaque "
                "nouvelle année fiscale pour vous, non seulement devrez-vous assumer tout le travail impliqué "
                "dans la création de tous vos départements et vos employés mais vous risquez en plus de vous "
                "retrouver avec des données inconsistantes (par exemple, un nom de famille épellé "
                "différemment d'une année fiscale à l'autre).\r\n\r\nSouhaitez-vous tout de même continuer? "
                "(Je vous aurai prévenu!...)")),
        YesNoButtons(), kPictureWarning, 20};
}

QString NewFiscalYearText(const QString& copiedFrom, const QString& typedName, bool firstYear) {
    if (!copiedFrom.isEmpty()) {
        return Tr2(QStringLiteral(
                       "The new fiscal year has been added to your database!\r\n\r\nDo not forget to process any "
                       "required changes to the records which were just copied from fiscal year %1 (e.g. "
                       "employee vacation entitlements which may increase from one year to the "
                       "next).\r\n\r\nYou should also take the time to identify the various holidays (Easter, "
                       "Christmas, etc.) which will take place during the course of fiscal year %2so that you "
                       "can rely on «Tolvane» to prevent attendance records from being mistakenly recorded on "
                       "those dates."),
                   QStringLiteral(
                       "La nouvelle année fiscale a été ajoutée à votre base de données!\r\n\r\nN'oubliez pas "
                       "d'effectuer les changements nécessaires à l'information qui vient d'être copiée à "
                       "partir de l'année fiscale %1 (ex: le temps alloué sous la catégorie «vacances» peut "
                       "augmenter d'une année à l'autre).\r\n\r\nVous devriez également prendre le temps "
                       "d'identifier les différents congés fériés (Pâques, Noel, etc.) qui auront lieu au "
                       "cours de l'année fiscale %2 afin de pouvoir compter sur «Tolvane» pour intercepter les "
                       "entrées d'absentéisme accidentelles en ces dates."))
            .arg(copiedFrom, typedName);
    } else if (firstYear) {
        return Tr2(QStringLiteral(
                       "The new fiscal year has been added to your database!\r\n\r\nYou must now create your "
                       "lists of departments, employees and categories of attendance before you may actually "
                       "begin using «Tolvane».\r\n\r\nYou should also take the time to list the various "
                       "holidays (Easter, Christmas, etc.) which will take place during the course of fiscal "
                       "year %1so that you can rely on «Tolvane» to prevent attendance records from being "
                       "mistakenly recorded on those dates."),
                   QStringLiteral(
                       "La nouvelle année fiscale a été ajoutée à votre base de données!\r\n\r\nVous devrez "
                       "maintenant créer les listes de vos départements, employés et catégories d'absentéisme "
                       "avant de pouvoir vraiment commencer à utiliser «Tolvane».\r\n\r\nVous devriez "
                       "également prendre le temps d'identifier les différents congés fériés (Pâques, Noel, "
                       "etc.) qui auront lieu au cours de l'année fiscale %1 afin de pouvoir compter sur "
                       "«Tolvane» pour intercepter les entrées d'absentéisme accidentelles en ces dates."))
            .arg(typedName);
    } else {
        return Tr2(QStringLiteral("The new fiscal year has been added to your database!"),
                   QStringLiteral("La nouvelle année fiscale a été ajoutée à votre base de données!"));
    }
}

}  // namespace FiscalYearRules
