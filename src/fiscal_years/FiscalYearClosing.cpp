#include "fiscal_years/FiscalYearClosing.h"

#include <QApplication>

#include "core/Database.h"
#include "core/DatabaseError.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "core/ScopeGuards.h"
#include "core/Settings.h"
#include "fiscal_years/FiscalYearRules.h"
#include "fiscal_years/FiscalYears.h"
#include "fiscal_years/YearEndClosingRules.h"
#include "fiscal_years/YearEndClosingStore.h"
#include "platform/Platform.h"
#include "security/SecurityRights.h"

using FiscalYearRules::Notice;
namespace Rules = YearEndClosingRules;
namespace Store = YearEndClosingStore;

namespace {

constexpr qint16 kYes = 6;

MessageRequest RequestOf(const Notice& n) {
    return Ask(n.text, n.title, n.buttons, n.picture).WithTimeOut(n.seconds);
}

qint16 Show(const Notice& n) {
    return ShowMessageBox(RequestOf(n)).code;
}

// A confirmation whose default button is the second one (No).
bool Confirmed(const Notice& n) {
    return ShowMessageBox(RequestOf(n).WithDefaultButton(1)).code == kYes;
}

Database& Db() {
    if (!G().goDatabase) {
        throw DatabaseError(QStringLiteral("Closing the fiscal year"), 0, QStringLiteral("No database is open."));
    }
    return *G().goDatabase;
}

// A progress text: shown, repainted, then the pause of the closing (through the clock, which lets
// the window repaint meanwhile).
void ShowStep(FiscalYears& window, const QString& text) {
    window.SetProgressTexts(text, QString(), AppSettings().closingPauseMs > 0);
    if (AppSettings().closingPauseMs > 0) {
        Platform::TheClock().Wait(AppSettings().closingPauseMs);
    }
}

// The hourglass for as long as the closing works; lifted while a question is open.
class Pointer {
public:
    ~Pointer() { Normal(); }
    void Busy() {
        if (!mBusy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            mBusy = true;
        }
    }
    void Normal() {
        if (mBusy) {
            QApplication::restoreOverrideCursor();
            mBusy = false;
        }
    }

private:
    bool mBusy = false;
};

}  // namespace

void FiscalYearClosing::cmdCLOSE_FISCAL_YEAR_Click(FiscalYears& window) {
    if (RefuseRestrictedUser(mServices)) {
        return;
    }
    const QString closedYear = window.FiscalYearText();
    const qint32 endDate = window.SelectedEndDate();
    window.SetCommandsEnabled(false);

    const qint32 today = Platform::TheClock().Today();
    if (Rules::AskNotYetEnded(today, endDate) && !Confirmed(Rules::NotYetEndedWarning(closedYear, endDate))) {
        window.RestoreChosenYearCommands();
        return;
    }

    Store::Plan plan;
    plan.closedYear = closedYear;
    plan.english = IsEnglish();
    plan.openingComment = Rules::OpeningComment(closedYear);
    const auto following = Rules::FindFollowingYear(FiscalYearRules::ReadFiscalYears(Db()), endDate);
    if (!following) {
        if (!Confirmed(Rules::NoFollowingYearWarning(closedYear))) {
            window.RestoreChosenYearCommands();
            return;
        }
    } else if (Rules::AskReadyToClose(today, endDate) && !Confirmed(Rules::ReadyToCloseWarning(closedYear))) {
        window.RestoreChosenYearCommands();
        return;
    }

    Pointer pointer;
    // On every way out but the end of a completed run: the frame goes, the pointer comes back and the
    // chosen year's commands are enabled again; nothing has been written.
    ScopeExit restore([&] {
        window.HideProgressFrame();
        pointer.Normal();
        window.RestoreChosenYearCommands();
    });

    if (following) {
        plan.followingYear = following->name;
        plan.followingStartDate = following->startDate;
        pointer.Busy();
        window.ShowProgressFrame(QString());
        ShowStep(window, Rules::SearchText(closedYear));

        // Entitlement balances: each one carried shows its text and its pause.
        for (Store::CarryOver& entry : Store::CollectCarryOvers(Db(), closedYear)) {
            if (entry.balance == 0) {
                continue;
            }
            ShowStep(window, Rules::TransferText(entry.firstName, entry.familyName, entry.department, entry.category,
                                                 following->name));
            plan.carryOvers.push_back(std::move(entry));
        }

        // Time banks, when the closed year keeps them.
        if (Store::HasTimeBankCategory(Db(), closedYear)) {
            std::vector<Store::Bank> banks;
            QString lines;
            for (Store::Bank& b : Store::CollectBanks(Db(), closedYear)) {
                if (Rules::IsZeroToTheMinute(b.bank)) {
                    continue;
                }
                lines += Rules::BankLine(b.who.firstName, b.who.familyName, b.who.department, b.bank);
                banks.push_back(std::move(b));
            }
            if (!banks.empty()) {
                MessageRequest question = RequestOf(Rules::BankQuestion(closedYear, following->name, lines));
                if (Rules::BankQuestionScrolls(static_cast<int>(banks.size()))) {
                    question.WithScrollBar();
                }
                pointer.Normal();
                const qint16 answer = ShowMessageBox(question).code;
                pointer.Busy();
                if (answer == kYes) {
                    plan.banks = std::move(banks);
                } else if (answer != 7) {
                    return;  // closed without an answer: the whole closing is abandoned
                }
            }
        }
    }

    plan.now = Platform::TheClock().Now();
    const Store::Outcome outcome = Store::WriteClosing(Db(), plan);
    window.HideProgressFrame();
    pointer.Normal();
    restore.Dismiss();

    switch (outcome) {
        case Store::Outcome::ClosedYearMissing:
        case Store::Outcome::FollowingYearMissing:
            Show(Rules::YearNotFoundRefusal(outcome == Store::Outcome::ClosedYearMissing ? closedYear
                                                                                         : *plan.followingYear));
            window.cmdCancel_Click();
            window.ReloadFiscalYearList();
            return;
        case Store::Outcome::AlreadyClosed:
            Show(Rules::AlreadyClosedRefusal(closedYear));
            window.cmdCancel_Click();
            return;
        case Store::Outcome::Closed:
            break;
    }

    Show(Rules::ClosedNotice(closedYear));
    if (G().gsFiscalYear == closedYear) {
        G().giFiscalYearActive = 0;
    }
    window.cmdCancel_Click();
}
