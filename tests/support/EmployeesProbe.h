#pragma once

#include <QString>

#include "organisation/EmployeeStore.h"
#include "organisation/Employees.h"

// What a test may read of the employees window beside what the user sees: the department and
// group its list shows, the employee picked and whether an edit is under way. It reads only; a
// test changes the window through the driver, as the user does.
class EmployeesProbe {
public:
    explicit EmployeesProbe(const Employees& window) : w(window) {}

    const QString& ListDepartment() const { return w.msListDepartment; }
    const QString& ListGroup() const { return w.msListGroup; }
    const EmployeeStore::Identity& Picked() const { return w.mPicked; }
    bool EditMode() const { return w.mbEditMode; }

private:
    const Employees& w;
};
