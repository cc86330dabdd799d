/*
 * Turns text left in the department or category box into a selection. A box's change handler sets
 * a mark, and the matching LostFocus method acts only on that mark: it looks the text up, and for
 * an unknown name asks whether to create it, runs the host's menu item and looks again. Both
 * checks share one running flag, so the question or window they open cannot start another check.
 * The result goes into the box and the program state together, and a failed read ends the lookup
 * without touching either.
 */
#include "calendar/TypedNameCheck.h"

#include "calendar/CalendarVariables.h"
#include "core/Database.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/ScopeGuards.h"
#include "core/SelectionBox.h"
#include "core/TextCollation.h"

namespace {

const QString kNotApplicable = QStringLiteral("N/A");

Database& Db() {
    // A closed database raises the same exception as a failed query, so Read reports both in one
    // way and neither passes for an unknown name.
    if (!G().goDatabase) {
        throw DatabaseError(QStringLiteral("Looking up a typed name"), 0, QStringLiteral("No database is open."));
    }
    return *G().goDatabase;
}

bool Matches(const QString& stored, const QString& typed, bool exact) {
    return exact ? stored == typed : TextCollation::Equal(stored, typed);
}

int YesNoButtons() {
    return IsEnglish() ? 4 : 9;
}

}  // namespace

TypedNameHost::~TypedNameHost() = default;

TypedNameCheck::TypedNameCheck(TypedNameHost& host, CalendarVariables& vars, SelectionBox& departments,
                               SelectionBox& categories)
    : mHost(host), v(vars), mDepartments(departments), mCategories(categories) {
    // While miExitAllProcedures is -1 a text change leaves the mark alone, so leaving the box
    // afterwards starts no lookup on its account.
    mDepartments.onChange = [this] {
        if (v.miExitAllProcedures != -1) {
            v.miDepartmentTyped = -1;
        }
    };
    mCategories.onChange = [this] {
        if (v.miExitAllProcedures != -1) {
            v.miCategoryTyped = -1;
        }
    };
}

TypedNameCheck::Found TypedNameCheck::FindDepartment(const QString& typed, bool exact) {
    const DatabaseResult r = Db().Query(
        QStringLiteral("SELECT Department FROM Departments WHERE FiscalYear = ? ORDER BY rowid"), {G().gsFiscalYear});
    // The comparison is made here rather than in the SQL, so one query serves both the exact and
    // the loose lookup; the first match in table order wins.
    for (const DatabaseRow& row : r.rows) {
        const QString name = row[0].toString();
        if (Matches(name, typed, exact)) {
            return Found{true, name};
        }
    }
    return {};
}

TypedNameCheck::Found TypedNameCheck::FindCategory(const QString& typed, bool exact) {
    const DatabaseResult r = Db().Query(
        QStringLiteral("SELECT UserDefinedName, Category, RequireMonitoring, SystemRestricted, ConstitutesAnAbsence, "
                       "CarryOverAtYearEnd FROM Categories WHERE FiscalYear = ? ORDER BY rowid"),
        {G().gsFiscalYear});
    for (const DatabaseRow& row : r.rows) {
        const QString userDefined = row[0].toString();
        const bool renamed = !userDefined.isEmpty() && userDefined != kNotApplicable;
        // "N/A" is no name; a standard category's key selects the name the lists show for it.
        if ((renamed && Matches(userDefined, typed, exact)) || Matches(row[1].toString(), typed, exact)) {
            // Any nonzero number becomes -1, the program state's form of yes. The indexes follow
            // the column order of the SELECT above, so the two must change together.
            auto flag = [&](int i) -> qint16 { return row[i].toLongLong() != 0 ? -1 : 0; };
            // A category with key "Vacation" renamed "Holidays" is found by either text, and both
            // put "Holidays" in the box.
            return Found{true, renamed ? userDefined : row[1].toString(), flag(2), flag(3), flag(4), flag(5)};
        }
    }
    return {};
}

// Returns whether the read worked, not whether a name was found; the latter is in result.found. On
// failure result keeps its earlier value.
bool TypedNameCheck::Read(const std::function<Found()>& lookup, Found& result) {
    try {
        result = lookup();
        return true;
    } catch (const DatabaseError& e) {
        mHost.ReportError(QStringLiteral("looking up the name typed"), QString::fromUtf8("le nom tapé était recherché"),
                          e.Code(), e.Text());
        return false;
    }
}

void TypedNameCheck::PutBack(SelectionBox& box, const QString& selected) {
    // With no selection and an empty list the box is simply emptied.
    box.SetText(!selected.isEmpty() ? selected : (box.ListCount() > 0 ? box.List(0) : QString()));
}

// The name and its four flags come from one row and are set together; setting the name alone would
// leave the previous category's rules in force.
void TypedNameCheck::SelectCategory(const Found& row) {
    ProgramState& g = G();
    mCategories.SetText(row.name);
    g.gsCategory = row.name;
    g.giRequireMonitoring = row.requireMonitoring;
    g.giSystemRestricted = row.systemRestricted;
    g.giConstitutesAnAbsence = row.constitutesAnAbsence;
    g.giCarryOverAtYearEnd = row.carryOverAtYearEnd;
}

void TypedNameCheck::cboDEPARTMENTS_LostFocus() {
    if (mbRunning || v.miExitAllProcedures == -1 || v.miDepartmentTyped != -1) {
        return;
    }
    // The question below takes the focus, which can bring this handler in again; the guard resets
    // the flag on every return path.
    const ScopedFlag<bool> running(mbRunning, true);
    ProgramState& g = G();
    const QString text = mDepartments.Text();
    if (text.isEmpty()) {
        PutBack(mDepartments, g.gsDepartment);
        // Cleared after PutBack, because setting the box's text runs the change handler, which
        // would set the mark again.
        v.miDepartmentTyped = 0;
        return;
    }
    v.msDepartmentTyped = text.trimmed().toUpper();
    Found first;
    // Returning here leaves the mark at -1, so the next time the box is left the lookup is tried
    // again.
    if (!Read([&] { return FindDepartment(text.trimmed(), false); }, first)) {
        return;
    }
    if (first.found) {
        // The mark stays: leaving the box again finds the name again and changes nothing.
        mDepartments.SetText(first.name);
        g.gsDepartment = first.name;
        return;
    }
    const qint16 answer = ShowMessageBox(
        Tr2(QStringLiteral("The department name you just specified does not exist!\r\n\r\nDo you wish to create it?"),
            QString::fromUtf8("Le département que vous avez spécifié n'existe pas!\r\n\r\nVoulez-vous le créer?")),
        Tr2(QStringLiteral("Please confirm!..."), QStringLiteral("Veuillez confirmer!...")), YesNoButtons(),
        kPictureWarning);
    // Only answer 7 declines; any other goes on to the creation below.
    if (answer == 7) {
        PutBack(mDepartments, g.gsDepartment);
        v.miDepartmentTyped = 0;
        v.msDepartmentTyped.clear();
        return;
    }
    // Replaces the upper-case copy with the spelling in the box, since the second lookup compares
    // exactly. It is set before the menu item runs and is still needed after it.
    v.msDepartmentTyped = mDepartments.Text().trimmed();
    mHost.RunDepartmentsItem();
    Found second;
    if (Read([&] { return FindDepartment(v.msDepartmentTyped, true); }, second)) {
        if (second.found) {
            mDepartments.SetText(second.name);
            g.gsDepartment = second.name;
        } else {
            // Refused, or not created: the box shows the department in force, not a name that is none.
            PutBack(mDepartments, g.gsDepartment);
        }
    }
    // Reached after a failed second read too, so the question is not put again for the same text
    // unless the box changes.
    v.miDepartmentTyped = 0;
    v.msDepartmentTyped.clear();
}

void TypedNameCheck::cboCATEGORIES_LostFocus() {
    if (mbRunning || v.miExitAllProcedures == -1 || v.miCategoryTyped != -1) {
        return;
    }
    const ScopedFlag<bool> running(mbRunning, true);
    ProgramState& g = G();
    const QString text = mCategories.Text();
    if (text.isEmpty()) {
        PutBack(mCategories, g.gsCategory);
        v.miCategoryTyped = 0;
        return;
    }
    // The upper-case copy is for the shared variables only; the lookup gets the trimmed text as
    // typed and ignores letter case itself.
    v.msCategoryTyped = text.trimmed().toUpper();
    Found first;
    if (!Read([&] { return FindCategory(text.trimmed(), false); }, first)) {
        return;
    }
    if (first.found) {
        SelectCategory(first);
        return;
    }
    const qint16 answer =
        ShowMessageBox(
            Ask(Tr2(QStringLiteral(
                        "The category of attendance you just specified does not exist!\r\n\r\nDo you wish to "
                        "create it?"),
                    QString::fromUtf8(
                        "La catégorie d'absence que vous avez spécifiée n'existe pas!\r\n\r\nVoulez-vous la "
                        "créer?")),
                Tr2(QStringLiteral("Please confirm!..."), QStringLiteral("Veuillez confirmer!...")), YesNoButtons(),
                kPictureWarning)
                .WithTimeOut(30))
            .code;
    if (answer == 7) {
        PutBack(mCategories, g.gsCategory);
        mHost.UpdateMenuProperties();
        v.miCategoryTyped = 0;
        v.msCategoryTyped.clear();
        return;
    }
    // As with departments, the exact lookup after the menu item needs the typed spelling.
    v.msCategoryTyped = mCategories.Text().trimmed();
    mHost.RunCategoriesItem();
    Found second;
    if (Read([&] { return FindCategory(v.msCategoryTyped, true); }, second)) {
        if (second.found) {
            SelectCategory(second);
        } else {
            // Refused (a user who may not create categories), or not created: the box shows the
            // category in force, not a name that is none.
            PutBack(mCategories, g.gsCategory);
        }
    }
    mHost.UpdateMenuProperties();
    v.miCategoryTyped = 0;
    v.msCategoryTyped.clear();
}
