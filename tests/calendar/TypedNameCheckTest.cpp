#include <gtest/gtest.h>

#include <QDate>
#include <functional>

#include "calendar/CalendarVariables.h"
#include "calendar/TypedNameCheck.h"
#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "core/SelectionBox.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/TempDatabase.h"

namespace {

class RecordingHost : public TypedNameHost {
public:
    void RunDepartmentsItem() override {
        calls << "departments:" + handedDepartment();
        if (onItem) {
            onItem();
        }
    }
    void RunCategoriesItem() override {
        calls << "categories:" + handedCategory();
        if (onItem) {
            onItem();
        }
    }
    void UpdateMenuProperties() override { calls << "UpdateMenuProperties"; }
    void ReportError(const QString&, const QString&, int code, const QString& text) override {
        calls << QStringLiteral("error %1: %2").arg(code).arg(text);
    }
    QStringList calls;
    std::function<void()> onItem;
    std::function<QString()> handedDepartment;
    std::function<QString()> handedCategory;
};

class TypedNameCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramState& g = G();
        g.gsLanguage = "English";
        g.gsFiscalYear = "FY2026";
        Rows::FiscalYear(t.Db(), "FY2026", DayNumber(QDate(2026, 1, 1)), DayNumber(QDate(2026, 12, 31)));
        Rows::Department(t.Db(), "FY2025", "Archive");
        Rows::Department(t.Db(), "FY2026", "Sales");
        Rows::Department(t.Db(), "FY2026", "Shipping");
        departments.AddItem("(All departments)");
        departments.AddItem("Sales");
        departments.AddItem("Shipping");
        categories.AddItem("(All categories)");
        categories.AddItem("Vacation");
        host.handedDepartment = [this] { return v.msDepartmentTyped; };
        host.handedCategory = [this] { return v.msCategoryTyped; };
    }

    // The user types into a box and leaves it.
    void TypeDepartment(const QString& text) {
        departments.Type(text);
        check.cboDEPARTMENTS_LostFocus();
    }
    void TypeCategory(const QString& text) {
        categories.Type(text);
        check.cboCATEGORIES_LostFocus();
    }

    FakePlatform platform;
    TempDatabase t;
    CalendarVariables v;
    SelectionBoxModel departments;
    SelectionBoxModel categories;
    RecordingHost host;
    TypedNameCheck check{host, v, departments, categories};
};

TEST_F(TypedNameCheckTest, AKnownDepartmentInAnotherCaseIsSelectedInItsStoredForm) {
    ScriptedAnswerer answers;
    TypeDepartment("  sHIPPING ");
    EXPECT_EQ(departments.Text(), "Shipping");
    EXPECT_EQ(G().gsDepartment, "Shipping");
    EXPECT_EQ(v.miDepartmentTyped, -1);  // leaving again finds it again and changes nothing
    check.cboDEPARTMENTS_LostFocus();
    EXPECT_EQ(departments.Text(), "Shipping");
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_TRUE(host.calls.isEmpty());
    answers.Click("No");
    TypeDepartment("Archive");  // another year's department is unknown here
    EXPECT_EQ(answers.messages.size(), 1);
}

TEST_F(TypedNameCheckTest, AnUnknownDepartmentIsOfferedForCreation) {
    G().gsDepartment = "Sales";
    ScriptedAnswerer answers;
    answers.Click("No");
    TypeDepartment("Retail");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Please confirm!...");
    EXPECT_EQ(answers.messages[0].text,
              "The department name you just specified does not exist!\r\n\r\nDo you wish to create it?");
    EXPECT_EQ(answers.messages[0].buttons, 4);
    EXPECT_EQ(answers.messages[0].seconds, 0);
    EXPECT_EQ(departments.Text(), "Sales");
    EXPECT_EQ(v.miDepartmentTyped, 0);
    check.cboDEPARTMENTS_LostFocus();  // nothing asked again
    EXPECT_EQ(answers.messages.size(), 1);

    // Yes (and a box closed without a button): the File item gets the trimmed name as typed; what
    // it created is selected afterwards.
    for (int button : {0, -1}) {
        host.calls.clear();
        host.onItem = [this] { Rows::Department(t.Db(), "FY2026", "  Retail x"); };
        answers.Click(button);
        TypeDepartment("  Retail x");
        EXPECT_EQ(host.calls, QStringList{"departments:Retail x"});
        EXPECT_EQ(v.miDepartmentTyped, 0);
        EXPECT_TRUE(v.msDepartmentTyped.isEmpty());
        // Only an exact stored name is selected; the box shows the department still in force.
        EXPECT_EQ(departments.Text(), "Sales");
        EXPECT_EQ(G().gsDepartment, "Sales");
        t.Db().Execute("DELETE FROM Departments WHERE Department = '  Retail x'");
    }
    host.onItem = [this] { Rows::Department(t.Db(), "FY2026", "Retail"); };
    answers.Click("Yes");
    TypeDepartment("Retail ");
    EXPECT_EQ(departments.Text(), "Retail");
    EXPECT_EQ(G().gsDepartment, "Retail");
}

TEST_F(TypedNameCheckTest, AnEmptiedBoxGetsTheSelectionOrTheFirstRowBack) {
    ScriptedAnswerer answers;
    TypeDepartment("");
    EXPECT_EQ(departments.Text(), "(All departments)");
    EXPECT_EQ(v.miDepartmentTyped, 0);
    G().gsCategory = "Vacation";
    TypeCategory("");
    EXPECT_EQ(categories.Text(), "Vacation");
    EXPECT_EQ(v.miCategoryTyped, 0);
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(TypedNameCheckTest, AFailedLookupIsShownAndNeverTakenForNotFound) {
    G().gsDepartment = "Sales";
    t.Db().Execute("ALTER TABLE Departments RENAME TO Gone");
    ScriptedAnswerer answers;
    TypeDepartment("Retail");
    EXPECT_TRUE(answers.messages.isEmpty());
    ASSERT_EQ(host.calls.size(), 1);
    EXPECT_TRUE(host.calls[0].startsWith("error "));
    EXPECT_EQ(departments.Text(), "Retail");
    EXPECT_EQ(v.miDepartmentTyped, -1);
    EXPECT_EQ(G().gsDepartment, "Sales");
}

TEST_F(TypedNameCheckTest, CategoriesMatchTheirShownNameAndKeyButNeverNA) {
    Rows::CategoryRow vacation;
    vacation.year = "FY2026";
    vacation.category = "Vacation";
    vacation.userDefinedName = "Holidays";  // a renamed standard category
    vacation.requireMonitoring = true;
    vacation.carryOver = true;
    Rows::Category(t.Db(), vacation);
    Rows::Category(t.Db(), "FY2026", "Training");  // UserDefinedName "N/A"
    ScriptedAnswerer answers;

    TypeCategory("vacation");  // its key selects the name the lists show
    EXPECT_EQ(categories.Text(), "Holidays");
    EXPECT_EQ(G().gsCategory, "Holidays");
    EXPECT_EQ(G().giRequireMonitoring, -1);
    EXPECT_EQ(G().giCarryOverAtYearEnd, -1);
    EXPECT_EQ(G().giConstitutesAnAbsence, -1);
    EXPECT_EQ(G().giSystemRestricted, 0);

    TypeCategory(" TRAINING");
    EXPECT_EQ(G().gsCategory, "Training");
    EXPECT_EQ(G().giRequireMonitoring, 0);

    answers.Click("No");
    TypeCategory("n/a");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text,
              "The category of attendance you just specified does not exist!\r\n\r\nDo you wish to create it?");
    EXPECT_EQ(answers.messages[0].seconds, 30);
    EXPECT_EQ(categories.Text(), "Training");
    EXPECT_EQ(host.calls, QStringList{"UpdateMenuProperties"});

    host.calls.clear();
    answers.Click("Yes");
    TypeCategory(" Overtime ");
    EXPECT_EQ(host.calls, (QStringList{"categories:Overtime", "UpdateMenuProperties"}));
    EXPECT_EQ(v.miCategoryTyped, 0);
    EXPECT_EQ(G().gsCategory, "Training");
    // The item refused it, or its window did not create it: the box shows the category in force.
    EXPECT_EQ(categories.Text(), "Training");

    // With no category in force, the list's first row.
    G().gsCategory.clear();
    answers.Click("Yes");
    TypeCategory("Overtime");
    EXPECT_EQ(categories.Text(), "(All categories)");
}

TEST_F(TypedNameCheckTest, ProgramTextsSetTheMarkExceptWhileProceduresAreSuspended) {
    departments.SetText("Shipping");
    EXPECT_EQ(v.miDepartmentTyped, -1);
    v.miDepartmentTyped = 0;
    v.miExitAllProcedures = -1;
    departments.SetText("Sales");
    categories.SetText("Vacation");
    EXPECT_EQ(v.miDepartmentTyped, 0);
    EXPECT_EQ(v.miCategoryTyped, 0);
}

TEST_F(TypedNameCheckTest, LeavingABoxWhileACheckRunsChecksNothing) {
    ScriptedAnswerer answers;
    // The upkeep window is up, and the user leaves the category box on the main window meanwhile.
    host.onItem = [this] {
        categories.Type("Unknown");
        check.cboCATEGORIES_LostFocus();
    };
    answers.Click("Yes");
    TypeDepartment("Retail");
    EXPECT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(v.miCategoryTyped, -1);
    EXPECT_FALSE(check.Running());
}

}  // namespace
