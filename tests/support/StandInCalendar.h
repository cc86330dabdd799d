/*
 * Lets code that expects a main window run without one: actions do nothing and questions get an
 * empty, zero or null answer. The state flags are real storage handed out by reference, so what
 * the code under test writes can be read back through the same accessor. Public fields hold the
 * answers a test may choose in advance. The year-end closing and the two windows' doors are owned
 * here and are never null, since each setter replaces a null with the variant that does nothing.
 * Only the cursor touches real data, through the program's current database.
 */
#pragma once

#include <QString>
#include <memory>

#include "categories/CategoriesDoor.h"
#include "categories/EntitlementsDoor.h"
#include "core/Cursor.h"
#include "core/MainWindowServices.h"
#include "core/ProgramState.h"
#include "fiscal_years/YearEndClosing.h"

// The main window's services with every one doing nothing, for tests of the dialogs, commands and
// steps that reach the main window. A test derives from it and overrides only what it watches; the
// flags are kept here, and the cursor follows the program's database.
class StandInCalendar : public MainWindowServices {
public:
    void ShowProgress(const QString&) override {}
    void HideProgress() override {}
    void SetProgressHeight(int) override {}
    void SetBusyPointer(bool) override {}
    void SetMainWindowEnabled(bool) override {}

    void LoadDepartments() override {}
    void LoadEmployees() override {}
    void LoadCategories() override {}
    void LoadEmployeeInfo() override {}
    void LoadHolidays() override {}
    void LoadAttendanceRecords() override {}
    void LoadCaptionsAndTitles() override {}
    void LoadToolTipText() override {}
    void UpdateMenuProperties() override {}
    void SetColors() override {}
    void ReloadSelectionLists() override {}
    void ShowNoYearTotal() override {}

    void IdentifyFiscalYear() override {}
    void LoadOnlyExistingFiscalYear() override {}
    void LoadCalendarDates() override {}
    void ClearCalendar() override {}
    void cmdNEXT_YEAR_Click() override {}
    void cmdPREVIOUS_YEAR_Click() override {}

    // The cursor is made on first use and again once G().goDatabase points to another object.
    // Making a new one destroys the old, so a reference kept from before the change is no longer
    // valid: call this again after switching files.
    Cursor& datTolvane() override {
        // Follows the program's database: a connection to another file replaces it.
        if (!mCursor || mCursorDatabase != G().goDatabase.get()) {
            mCursor = std::make_unique<Cursor>(G().goDatabase);
            mCursorDatabase = G().goDatabase.get();
        }
        return *mCursor;
    }
    int TextWidthTwips(const QString&) const override { return 0; }
    void HideDateZoom() override {}
    ZoomedMonthBounds ZoomedMonth() const override { return zoomedMonth; }
    // The zoomed month a test pretends (the year view: 0, 0 and "").
    ZoomedMonthBounds zoomedMonth;
    QString MenuCaption(const QString&) const override { return {}; }
    void SetMenuCaption(const QString&, const QString&) override {}
    QString IconPath(const QString&) const override { return {}; }
    QString CategoryIconPath(int) const override { return {}; }
    // Null, so a dialog opened through these services has no parent window unless a derived class
    // gives one.
    QWidget* DialogParent() override { return nullptr; }
    QWidget* SelectionBoxWidget(const QString&) override { return nullptr; }
    void UnloadMainWindow() override {}

    qint16& miStopProcess() override { return mStopProcess; }
    qint16& miExitAllProcedures() override { return mExitAllProcedures; }
    qint16& miOperationInProgress() override { return mOperationInProgress; }
    qint16& miSkipIdentifyFiscalYear() override { return mSkipIdentifyFiscalYear; }
    qint16& miKeepEmployee() override { return mKeepEmployee; }
    qint32 mlZoomFirstDate() const override { return zoomFirstDate; }
    // The zoomed month's first day a test pretends (0: the year view).
    qint32 zoomFirstDate = 0;

    qint16& miDepartmentTyped() override { return mDepartmentTyped; }
    QString& msDepartmentTyped() override { return mDepartmentTypedName; }
    qint16& miCategoryTyped() override { return mCategoryTyped; }
    QString& msCategoryTyped() override { return mCategoryTypedName; }
    // Reads the text a test put in the field. It is not tied to msDepartmentTyped(), so setting
    // one leaves the other as it was.
    QString DepartmentBoxText() const override { return departmentBoxText; }
    QString CategoryBoxText() const override { return categoryBoxText; }
    int DepartmentListCount() const override { return departmentListCount; }
    void DisableEmployeeCommands() override {}
    // What the boxes show; a test sets them.
    QString departmentBoxText;
    QString categoryBoxText;
    int departmentListCount = 0;

    YearEndClosing& YearEndClosingDoor() override { return *mClosing; }
    CategoriesDoor& Categories() override { return *mCategories; }
    EntitlementsDoor& Entitlements() override { return *mEntitlements; }
    // Takes ownership and destroys the door installed before, so a test's plain pointer to that
    // earlier door must not be used afterwards. Passing null brings back the door without a
    // window. The two setters below work alike.
    void SetCategoriesDoor(std::unique_ptr<CategoriesDoor> door) {
        mCategories = door ? std::move(door) : std::make_unique<NoCategoriesWindow>();
    }
    void SetEntitlementsDoor(std::unique_ptr<EntitlementsDoor> door) {
        mEntitlements = door ? std::move(door) : std::make_unique<NoEntitlementsWindow>();
    }
    void SetYearEndClosing(std::unique_ptr<YearEndClosing> closing) {
        mClosing = closing ? std::move(closing) : std::make_unique<NoYearEndClosing>();
    }

private:
    // Filled from the start, so the accessors can dereference them before a test installs
    // anything.
    std::unique_ptr<YearEndClosing> mClosing = std::make_unique<NoYearEndClosing>();
    std::unique_ptr<CategoriesDoor> mCategories = std::make_unique<NoCategoriesWindow>();
    std::unique_ptr<EntitlementsDoor> mEntitlements = std::make_unique<NoEntitlementsWindow>();
    std::unique_ptr<Cursor> mCursor;
    // Kept only to compare addresses and never dereferenced, so it does not keep a database alive.
    const void* mCursorDatabase = nullptr;
    // Every flag starts at 0 for each new object, so nothing carries over between tests that build
    // their own.
    qint16 mStopProcess = 0;
    qint16 mExitAllProcedures = 0;
    qint16 mOperationInProgress = 0;
    qint16 mSkipIdentifyFiscalYear = 0;
    qint16 mKeepEmployee = 0;
    qint16 mDepartmentTyped = 0;
    QString mDepartmentTypedName;
    qint16 mCategoryTyped = 0;
    QString mCategoryTypedName;
};
