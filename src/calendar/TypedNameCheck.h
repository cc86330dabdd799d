#pragma once

#include <QString>
#include <functional>

class SelectionBox;
struct CalendarVariables;

// What the typed-name checks need of the main window around them.
class TypedNameHost {
public:
    virtual ~TypedNameHost();
    // The File menu's departments and categories items, run directly (they order their own guards).
    virtual void RunDepartmentsItem() = 0;
    virtual void RunCategoriesItem() = 0;
    virtual void UpdateMenuProperties() = 0;
    // Shows a failed read: what was being done, the engine's number and text.
    virtual void ReportError(const QString& operationEnglish, const QString& operationFrench, int code,
                             const QString& description) = 0;
};

// Names typed into the main window's department and category boxes. A change of either box's text
// (typed or put there by code) sets its typed mark; leaving the box looks the text up among the shown
// year's departments or categories, selecting a known one in its stored form and offering to create
// an unknown one through the File menu. A name that is still unknown once the File menu's item has
// run (it refused, or its window did not create it) gives way to the selection in force, as a name
// the user chose not to create does. It installs the two boxes' Change handlers.
//
// Every lookup reads afresh: the first compares the trimmed text letter case aside (the database's
// text comparison), the one after the upkeep window compares exactly; both in table order. A failed
// read shows the error and is never "not found": nothing is offered, and the box, the mark and the
// selection stay as they were.
class TypedNameCheck {
public:
    TypedNameCheck(TypedNameHost& host, CalendarVariables& v, SelectionBox& departments, SelectionBox& categories);

    void cboDEPARTMENTS_LostFocus();
    void cboCATEGORIES_LostFocus();

    // A check is under way (its question or window is up): leaving a box then checks nothing.
    bool Running() const { return mbRunning; }

private:
    struct Found {
        bool found = false;
        QString name;  // the department, or the category's shown name
        qint16 requireMonitoring = 0, systemRestricted = 0, constitutesAnAbsence = 0, carryOverAtYearEnd = 0;
    };
    // Throws a DatabaseError when the read fails.
    static Found FindDepartment(const QString& typed, bool exact);
    static Found FindCategory(const QString& typed, bool exact);
    void SelectCategory(const Found& row);
    // The box gets back the selected value, or the list's first row when none is selected.
    static void PutBack(SelectionBox& box, const QString& selected);
    bool Read(const std::function<Found()>& lookup, Found& result);

    TypedNameHost& mHost;
    CalendarVariables& v;
    SelectionBox& mDepartments;
    SelectionBox& mCategories;
    bool mbRunning = false;
};
