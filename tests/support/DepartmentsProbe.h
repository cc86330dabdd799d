#pragma once

#include <QString>

#include "organisation/Departments.h"

// What a test may read of the departments window beside what the user sees: the department loaded
// and whether the first click of Edit was made on it. It reads only; a test changes the window
// through the driver, as the user does.
class DepartmentsProbe {
public:
    explicit DepartmentsProbe(const Departments& window) : w(window) {}

    const QString& SelectedDepartment() const { return w.msSelectedDepartment; }
    bool EditMode() const { return w.mbEditMode; }

private:
    const Departments& w;
};
