#pragma once

#include <QString>

// The start-up's notices about a database that cannot be found. They show before any database, and
// so before any language, is known, which is why they bypass the program's own message box: both
// languages at once, an OK button and the critical icon. Tests install a recorder instead.
class StartUpNotices {
public:
    virtual ~StartUpNotices() = default;
    // Shows one notice and returns when the user has closed it.
    virtual void ShowNotice(const QString& title, const QString& text) = 0;
};
