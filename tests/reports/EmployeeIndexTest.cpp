#include <gtest/gtest.h>

#include "reports/EmployeeIndex.h"
#include "reports/ReportWorkingStorage.h"
#include "support/Utf8.h"

namespace {

EmployeeName Name(const char* department, const char* familyName, const char* firstName, const char* id) {
    return {U(department), U(familyName), U(firstName), U(id)};
}

// A small organisation: an accented name, two spellings of one employee, his namesake without an
// ID, a department with a trailing blank, an employee with no names at all.
EmployeeIndex Listed() {
    EmployeeIndex index;
    index.AddEmployee(Name("Sales", "Émond", "Zoé", "E-17"));  // 0
    index.AddEmployee(Name("Sales", "Smith", "Ann", "E-1"));   // 1
    index.AddEmployee(Name("SALES", "SMITH", "ANN", "e-1"));   // 2: the same employee to the collation
    index.AddEmployee(Name("Sales", "Smith", "Ann", ""));      // 3
    index.AddEmployee(Name("", "", "", ""));                   // 4
    index.AddEmployee(Name("Sales ", "Smith", "Ann", "E-1"));  // 5: the blank counts
    for (const char* category : {"Vacation", "Maladie", "MALADIE", "Congé", "Sick "}) {
        index.AddCategory(U(category));
    }
    return index;
}

}  // namespace

TEST(EmployeeIndex, FindsTheListedEmployeesTheCollationHoldsEqualToARecordsNames) {
    struct Case {
        const char* what;
        EmployeeName record;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"exact spelling", Name("Sales", "Émond", "Zoé", "E-17"), {0}},
        {"case folded, accented capitals too", Name("SALES", "ÉMOND", "ZOÉ", "e-17"), {0}},
        {"a combining accent equals the precomposed letter", Name("Sales", "E\u0301mond", "Zoe\u0301", "E-17"), {0}},
        {"an accent missing is another name", Name("Sales", "Emond", "Zoé", "E-17"), {}},
        {"an accent added is another name", Name("Sales", "Smith", "Ann", "É-1"), {}},
        {"both spellings of one employee, in the order listed", Name("sales", "smith", "ann", "E-1"), {1, 2}},
        {"a trailing blank in the record", Name("Sales", "Smith ", "Ann", "E-1"), {}},
        {"the listed trailing blank", Name("SALES ", "smith", "ann", "e-1"), {5}},
        {"a leading blank", Name(" Sales", "Smith", "Ann", "E-1"), {}},
        {"another ID", Name("Sales", "Smith", "Ann", "E-10"), {}},
        {"an empty ID", Name("Sales", "Smith", "Ann", ""), {3}},
        {"the names swapped", Name("Sales", "Ann", "Smith", "E-1"), {}},
        {"the text moved between fields", Name("SalesSmith", "", "Ann", "E-1"), {}},
        {"all empty", Name("", "", "", ""), {4}},
        {"a null text equals an empty one", EmployeeName{QString(), QString(), QString(), QString()}, {4}},
    };
    const EmployeeIndex index = Listed();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(
            index.EmployeesNamed(c.record.department, c.record.familyName, c.record.firstName, c.record.employeeId),
            c.expected);
    }
}

TEST(EmployeeIndex, FindsTheListedCategoriesTheCollationHoldsEqual) {
    struct Case {
        const char* record;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"Vacation", {0}}, {"VACATION", {0}}, {"maladie", {1, 2}}, {"CONGÉ", {3}}, {"Conge", {}}, {"Sick", {}},
        {"sick ", {4}},    {"", {}},          {"Vacations", {}},
    };
    const EmployeeIndex index = Listed();
    for (int pass = 0; pass < 2; ++pass) {  // the second pass finds each spelling's match again
        for (const Case& c : cases) {
            SCOPED_TRACE(c.record);
            EXPECT_EQ(index.CategoriesNamed(U(c.record)), c.expected);
        }
    }
}

TEST(EmployeeIndex, KeepsEachListedSpellingAsGiven) {
    const EmployeeIndex index = Listed();
    ASSERT_EQ(index.EmployeeCount(), 6);
    ASSERT_EQ(index.CategoryCount(), 5);
    EXPECT_EQ(index.Employee(2).department, "SALES");
    EXPECT_EQ(index.Employee(2).familyName, "SMITH");
    EXPECT_EQ(index.Employee(2).employeeId, "e-1");
    EXPECT_EQ(index.Employee(5).department, "Sales ");
    EXPECT_EQ(index.Category(2), "MALADIE");
    EXPECT_EQ(index.Category(4), "Sick ");
}

// The run's own tables, to their counts: entries written beyond them are not listed.
TEST(EmployeeIndex, ListsTheRunsEmployeesAndCategoriesToTheirCounts) {
    ReportWorkingStorage ws;
    ws.msDepartment[0] = "Sales";
    ws.msFamilyName[0] = U("Émond");
    ws.msFirstName[0] = "Luc";
    ws.msEmployeeID[0] = "7";
    ws.msGroupName[0] = "Day shift";
    ws.msFamilyName[1] = "Beyond";
    ws.employeeCount = 1;
    ws.msCategory[0] = "Vacation";
    ws.msCategory[1] = "Beyond";
    ws.categoryCount = 1;

    const EmployeeIndex index(ws);
    EXPECT_EQ(index.EmployeeCount(), 1);
    EXPECT_EQ(index.CategoryCount(), 1);
    EXPECT_EQ(index.EmployeesNamed(u"SALES", u"ÉMOND", u"luc", u"7"), std::vector<int>{0}) << "the group plays no part";
    EXPECT_TRUE(index.EmployeesNamed(u"", u"Beyond", u"", u"").empty());
    EXPECT_TRUE(index.CategoriesNamed("Beyond").empty());
}

// Records come an employee at a time: the same names asked again, or names one field away from the
// last ones, give their own answer; an employee added after a look-up joins the answer.
TEST(EmployeeIndex, AnswersRepeatedAndNeighbouringLookUpsAlike) {
    struct Case {
        const char* what;
        EmployeeName record;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"first look-up", Name("Sales", "Smith", "Ann", "E-1"), {1, 2}},
        {"the same names again", Name("Sales", "Smith", "Ann", "E-1"), {1, 2}},
        {"another case of the same names", Name("SALES", "smith", "ann", "e-1"), {1, 2}},
        {"only the ID differs", Name("SALES", "smith", "ann", ""), {3}},
        {"only the department differs", Name("Sales ", "Smith", "Ann", "E-1"), {5}},
        {"no one, then no one again", Name("Sales", "Smyth", "Ann", "E-1"), {}},
        {"", Name("Sales", "Smyth", "Ann", "E-1"), {}},
        {"back to the first", Name("Sales", "Smith", "Ann", "E-1"), {1, 2}},
    };
    EmployeeIndex index = Listed();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(
            index.EmployeesNamed(c.record.department, c.record.familyName, c.record.firstName, c.record.employeeId),
            c.expected);
    }

    index.AddEmployee(Name("sales", "SMITH", "Ann", "E-1"));  // 6
    EXPECT_EQ(index.EmployeesNamed(u"Sales", u"Smith", u"Ann", u"E-1"), (std::vector<int>{1, 2, 6}));
    index.AddEmployee(Name("Sales", "Smyth", "Ann", "E-1"));  // 7
    EXPECT_EQ(index.EmployeesNamed(u"Sales", u"Smyth", u"Ann", u"E-1"), std::vector<int>{7});
}

// Sums grouped category by category name the same employees in one order again and again, the
// listed order or another: each spelling keeps its own answer however the look-ups follow one another.
TEST(EmployeeIndex, AnswersLookUpsRepeatedInOneOrderAlike) {
    const std::vector<std::vector<int>> expected = {{0}, {1, 2}, {1, 2}, {3}, {4}, {5}};
    for (const std::vector<int>& order : {std::vector<int>{0, 1, 2, 3, 4, 5}, std::vector<int>{5, 3, 0, 4, 2, 1}}) {
        const EmployeeIndex index = Listed();
        for (int pass = 0; pass < 3; ++pass) {
            for (const int k : order) {
                SCOPED_TRACE(testing::Message() << "pass " << pass << ", employee " << k);
                const EmployeeName& e = index.Employee(k);
                EXPECT_EQ(index.EmployeesNamed(e.department, e.familyName, e.firstName, e.employeeId), expected[k]);
                // An unlisted namesake between two listed employees.
                EXPECT_TRUE(index.EmployeesNamed(e.department, e.familyName, e.firstName, u"X-0").empty());
            }
        }
    }
}

// Records read by date name the employees in no order, in their listed spellings and in others: each
// answer is the one a fresh index gives those names, an employee listed twice in one spelling included.
TEST(EmployeeIndex, AnswersRecordsInNoOrderAsAFreshIndexDoes) {
    auto listed = [] {
        EmployeeIndex index = Listed();
        index.AddEmployee(Name("Sales", "Smith", "Ann", "E-1"));  // 6: listed twice, spelled as 1
        return index;
    };
    const EmployeeName names[] = {
        Name("Sales", "Smith", "Ann", "E-1"),  Name("Sales", "Émond", "Zoé", "E-17"), Name("", "", "", ""),
        Name("SALES", "SMITH", "ANN", "e-1"),  Name("Sales ", "Smith", "Ann", "E-1"), Name("Sales", "Smith", "Ann", ""),
        Name("sales", "émond", "zoé", "e-17"), Name("Sales", "Smith", "Ann", "E-2")};
    const EmployeeIndex index = listed();
    EXPECT_EQ(index.EmployeesNamed(names[0].department, names[0].familyName, names[0].firstName, names[0].employeeId),
              (std::vector<int>{1, 2, 6}));
    unsigned next = 7;
    for (int step = 0; step < 200; ++step) {
        next = next * 1103515245U + 12345U;
        const EmployeeName& e = names[(next >> 16) % std::size(names)];
        SCOPED_TRACE(testing::Message() << "step " << step << ": " << e.familyName.toStdString() << " "
                                        << e.employeeId.toStdString());
        const EmployeeIndex fresh = listed();
        EXPECT_EQ(index.EmployeesNamed(e.department, e.familyName, e.firstName, e.employeeId),
                  fresh.EmployeesNamed(e.department, e.familyName, e.firstName, e.employeeId));
    }
}
