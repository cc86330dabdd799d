#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "categories/CategoriesDoor.h"
#include "categories/EntitlementsDoor.h"

// Stand-ins of the categories and entitlements windows' doors: each notes what it was handed, then
// runs the test's step (which may write rows or raise a changed flag, as the window would) and
// returns at once. A test installs them on its StandInCalendar or on the main window and keeps a
// pointer to read them back.
class RecordingCategoriesDoor : public CategoriesDoor {
public:
    struct Call {
        QString typedName;
        bool wide = false;
    };
    void ShowCategories(const QString& typedName, bool wide) override {
        calls << Call{typedName, wide};
        if (onShow) {
            onShow();
        }
    }
    QList<Call> calls;
    std::function<void()> onShow;
};

class RecordingEntitlementsDoor : public EntitlementsDoor {
public:
    EntitlementResult ShowEntitlements(const EntitlementRequest& request) override {
        calls << request;
        return onShow ? onShow(request) : result;
    }
    QList<EntitlementRequest> calls;
    EntitlementResult result;
    std::function<EntitlementResult(const EntitlementRequest&)> onShow;
};
