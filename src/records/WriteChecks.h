#pragma once

#include <QString>

#include "categories/TimeBank.h"
#include "records/RecordWriteChecks.h"
#include "records/WriteLimits.h"

class MainWindowServices;

// The entitlement and time-bank checks of the attendance-record window's command. A monitored
// category warns before its entitlement is exceeded and lets a missing entitlement be entered in
// the entitlements window; claims and payments beyond the time bank are refused, and a borrowing the
// bank covers is offered as a claim (which switches gsCategory). A failed read stops the command with
// the write-failure message, the error's number and description, and nothing written.
class WriteChecks : public RecordWriteChecks {
public:
    explicit WriteChecks(MainWindowServices& services);

    void GetEmployeeEntitlement(RecordWriteState& state) override;
    void WillEntitlementBeExceeded(RecordWriteState& state) override;
    void UpdateEmployeeTimeBank(RecordWriteState& state) override;
    void VerifyEmployeeTimeBank(RecordWriteState& state) override;

    double msngEmployeeEntitlement = 0;
    TimeBank::Sums mSums;

private:
    void Fail(RecordWriteState& state, int code, const QString& text);

    MainWindowServices& mServices;
};

namespace WriteCheckTexts {
QString MissingEntitlement(bool english, const QString& firstName, const QString& familyName, const QString& category);
QString EntitlementNotGiven(bool english, const QString& firstName, const QString& familyName);
QString EntitlementExceeded(bool english, const QString& firstName, const QString& familyName,
                            const QString& entitlement, const QString& used, const QString& needed);
// The figures are formatted already: accumulated, borrowed, claimed, paid, available, required.
QString TimeBankRefusal(bool english, const QString& firstName, const QString& familyName, const QString figures[6],
                        bool availableAboveZero);
QString TimeBankOffer(bool english, const QString& firstName, const QString& familyName, const QString figures[6]);
}  // namespace WriteCheckTexts
