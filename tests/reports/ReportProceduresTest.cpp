/*
 * Checks the working storage a report fills and resets, the text made from a caught exception, and
 * the message shown when a report cannot be generated. FilledStorage loads the tables, and the
 * first test resets them and compares entry by entry; the second starts from an empty storage and
 * watches the tables grow. In the last test one ScriptedAnswerer both collects the messages and is
 * read by StandInServices, so the noted calls show whether the main window was put back before or
 * after the message. That test also sets the global language and leaves it at the last one used.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "core/Cursor.h"
#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "reports/ReportProcedures.h"
#include "reports/ReportWorkingStorage.h"
#include "support/Fakes.h"
#include "support/StandInCalendar.h"

namespace {

// The main window as a report sees it: each call noted with the number of messages shown by then.
class StandInServices : public StandInCalendar {
public:
    // Only a reference is kept, so the answerer must be declared before the services and outlive
    // them.
    explicit StandInServices(const ScriptedAnswerer& answers) : mAnswers(answers) {}
    QStringList calls;

    void SetBusyPointer(bool busy) override { Note(busy ? "hourglass" : "normal pointer"); }
    void HideProgress() override { Note("progress hidden"); }
    void SetMainWindowEnabled(bool enabled) override { Note(enabled ? "enabled" : "disabled"); }

    void LoadDepartments() override { Note("LoadDepartments"); }
    void LoadEmployees() override { Note("LoadEmployees"); }
    void LoadCategories() override { Note("LoadCategories"); }
    void LoadCaptionsAndTitles() override { Note("LoadCaptionsAndTitles"); }
    void LoadToolTipText() override { Note("LoadToolTipText"); }
    void UpdateMenuProperties() override { Note("UpdateMenuProperties"); }
    void ShowProgress(const QString&) override { Note("ShowProgress"); }
    void LoadOnlyExistingFiscalYear() override { Note("LoadOnlyExistingFiscalYear"); }
    void LoadCalendarDates() override { Note("LoadCalendarDates"); }
    QString CategoryIconPath(int) const override { return {}; }
    // The caller gets the flag itself, not a copy, so what it writes stays in this object. The
    // flag starts at 0, and asking for it is not noted.
    qint16& miStopProcess() override { return mFlags[0]; }

private:
    // The count is read at the moment of the call: the pointer put back before any message gives
    // "normal pointer after 0 messages", while the same call after one message would end in "after
    // 1 messages".
    void Note(const char* what) {
        calls << QStringLiteral("%1 after %2 messages").arg(QLatin1String(what)).arg(mAnswers.messages.size());
    }
    const ScriptedAnswerer& mAnswers;
    qint16 mFlags[1] = {0};
};

// More entries than any fixed table would hold: the tables grow with what a report loads.
constexpr int kEmployees = 1200;
constexpr int kCategories = 250;

// Every employee and category entry filled, and every other field set, so a reset shows what it
// clears and what it leaves.
std::unique_ptr<ReportWorkingStorage> FilledStorage() {
    auto ws = std::make_unique<ReportWorkingStorage>();
    for (int k = 0; k < kEmployees; ++k) {
        ws->msDepartment[k] = QStringLiteral("Sales");
        ws->msFamilyName[k] = QStringLiteral("Doe %1").arg(k);
        ws->msFirstName[k] = QStringLiteral("Jane");
        ws->msGroupName[k] = QStringLiteral("East");
        ws->msEmployeeID[k] = QString::number(k);
        ws->msngHoursPerWorkingDay[k] = 7.5f;
        // Each rate differs, from 20.25 at entry 0 to 1219.25 at entry 1199, so a rate that moved
        // to another entry would show. These quarters are exact in a float, which lets the test
        // compare them with plain equality.
        ws->msngHourlyRate[k] = 20.25f + static_cast<float>(k);
    }
    for (int k = 0; k < kCategories; ++k) {
        ws->msCategory[k] = QStringLiteral("Vacation %1").arg(k);
        ws->msngRequireMonitoring[k] = -1.0f;
    }
    // The indexes stand on the last filled entries, 1199 and 249, one less than the counts.
    ws->miEmployeeIndex = kEmployees - 1;
    ws->miCategoryIndex = kCategories - 1;
    ws->msngEntitlement = 10;
    ws->msngTimeTaken = 2.5f;
    ws->msngTimeBooked = 1;
    ws->msCannotGenerateReason = QStringLiteral("«No employee hourly rate specified»");
    return ws;
}

}  // namespace

TEST(ReportWorkingStorage, ResetEmptiesAllEntriesButKeepsRatesReasonAndMergedRowParameters) {
    auto ws = FilledStorage();
    ws->ResetVariables();

    for (int k = 0; k < kEmployees; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(ws->msDepartment[k].isEmpty());
        EXPECT_TRUE(ws->msFamilyName[k].isEmpty());
        EXPECT_TRUE(ws->msFirstName[k].isEmpty());
        EXPECT_TRUE(ws->msGroupName[k].isEmpty());
        EXPECT_TRUE(ws->msEmployeeID[k].isEmpty());
        EXPECT_EQ(ws->msngHoursPerWorkingDay[k], 0);
        // The rates are the exception among these employee tables: each keeps its value through
        // the reset, so a rate other than zero does not prove that the entry was loaded since.
        EXPECT_EQ(ws->msngHourlyRate[k], 20.25f + static_cast<float>(k));
    }
    for (int k = 0; k < kCategories; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(ws->msCategory[k].isEmpty());
        EXPECT_EQ(ws->msngRequireMonitoring[k], 0);
    }
    EXPECT_EQ(ws->miEmployeeIndex, 0);
    EXPECT_EQ(ws->miCategoryIndex, 0);
    EXPECT_EQ(ws->msngEntitlement, 0);
    EXPECT_EQ(ws->msngTimeTaken, 0);
    EXPECT_EQ(ws->msngTimeBooked, 0);
    // The reason has to survive the reset, because a run that ends without its report empties the
    // storage and its reason is still read afterwards.
    EXPECT_EQ(ws->msCannotGenerateReason, QStringLiteral("«No employee hourly rate specified»"));
}

// The tables grow with what is loaded, and only a negative entry fails, on the report's error path.
TEST(ReportWorkingStorage, TablesGrowWithWhatIsLoadedAndOnlyANegativeEntryFails) {
    ReportWorkingStorage ws;
    // Reading through a const reference gives an empty value beyond the end and leaves the size at
    // 0, whereas the write below makes the table longer.
    const ReportWorkingStorage& readOnly = ws;
    EXPECT_TRUE(readOnly.msDepartment[5].isEmpty()) << "reading an entry never written";
    EXPECT_EQ(readOnly.msDepartment.Size(), 0) << "reading adds nothing";
    // Writing entry 250 of an empty table makes it 251 entries long, and the entries skipped on
    // the way, such as 0, read as empty.
    ws.msCategory[kCategories] = QStringLiteral("Vacation");
    EXPECT_EQ(ws.msCategory.Size(), kCategories + 1);
    EXPECT_EQ(ws.msCategory[kCategories], "Vacation");
    EXPECT_TRUE(ws.msCategory[0].isEmpty());
    // A negative entry is tried in three ways: taken from a writable table, written to, and read
    // through the const reference, so that each form of access is seen to refuse it.
    const std::function<void()> steps[] = {
        [&] { (void)ws.msngHourlyRate[-1]; },
        [&] { ws.msCategory[-1] = QStringLiteral("Vacation"); },
        [&] { (void)readOnly.msDepartment[-1]; },
    };
    for (const auto& step : steps) {
        try {
            step();
            // Reached only when the step threw nothing. It records the failure without stopping,
            // so the remaining steps are still tried.
            ADD_FAILURE() << "no error";
        } catch (const ProgramError& e) {
            EXPECT_EQ(ReportFailureReason(e), "9: Subscript out of range");
        }
    }
    // The counts are set apart from the tables' sizes, so the reset has to bring both back to 0;
    // otherwise a loop up to a count would run over entries that were already dropped.
    ws.employeeCount = 3;
    ws.categoryCount = kCategories + 1;
    ws.ResetVariables();
    EXPECT_EQ(ws.employeeCount, 0);
    EXPECT_EQ(ws.categoryCount, 0);
    EXPECT_EQ(ws.msCategory.Size(), 0);
}

TEST(ReportFailureReasons, OtherFailuresShowNumberZeroAndTheirMessage) {
    // A reason is a number, a colon and the message. The database error brings its own number, 11,
    // and the name of the operation is left out of the text; a standard exception has no number
    // and gets 0.
    EXPECT_EQ(ReportFailureReason(DatabaseError("Reading the employees", 11, "database disk image is malformed")),
              "11: database disk image is malformed");
    EXPECT_EQ(ReportFailureReason(std::runtime_error("out of memory")), "0: out of memory");
}

TEST(CannotGenerateReport, PutsTheMainWindowBackThenShowsTheReasonInTheLanguageInForce) {
    struct Case {
        const char* language;
        QString title;
        QString opening;
    };
    const Case cases[] = {
        {"English", "Sorry!...", "The selected report cannot be generated for the following reason:"},
        {"French", QStringLiteral("Désolé!..."),
         QStringLiteral("Le rapport sélectionné ne peut être compilé pour la raison suivante:")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        G().gsLanguage = QString::fromLatin1(c.language);
        ScriptedAnswerer answers;
        // The answer is lined up before the call, since the message is shown and answered before
        // CannotGenerateReport returns.
        answers.Click(0);
        StandInServices services(answers);
        const QString reason = QStringLiteral("«There are no employees listed in your database!»");

        CannotGenerateReport(services, reason);

        // The whole list is compared, so the order counts and an extra noted call would fail too.
        // The zeros prove that the pointer, the progress and the window were put back before the
        // message appeared.
        EXPECT_EQ(services.calls, QStringList({"normal pointer after 0 messages", "progress hidden after 0 messages",
                                               "enabled after 0 messages"}));
        ASSERT_EQ(answers.messages.size(), 1);
        const ShownMessage& m = answers.messages[0];
        EXPECT_EQ(m.title, c.title);
        // A blank line parts the opening from the reason. Only the opening and the title follow
        // the language: the reason is shown as it was passed, here in English below the French
        // opening.
        EXPECT_EQ(m.text, c.opening + "\r\n\r\n" + reason);
        EXPECT_EQ(m.buttons, 0);
        EXPECT_EQ(m.picture, kPictureWarning);
    }
}
