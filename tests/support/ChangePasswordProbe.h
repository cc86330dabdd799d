#pragma once

#include <QtGlobal>

#include "security/ChangePassword.h"

// What a test may read of the change-of-password window beside what the user sees. It reads only;
// a test changes the window through the driver, as the user does.
class ChangePasswordProbe {
public:
    explicit ChangePasswordProbe(const ChangePassword& window) : w(window) {}

    // -1 when the old password typed for the last click of «Accept» matched the user's row.
    qint16 OldPasswordValid() const { return w.miOldPasswordValid; }

private:
    const ChangePassword& w;
};
