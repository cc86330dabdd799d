#pragma once

#include <QString>

#include "categories/Categories.h"

// What a test may read of the categories window beside what the user sees: its wide or narrow
// form, whether an edit is under way and the category chosen. It reads only; a test changes the
// window through the driver, as the user does.
class CategoriesProbe {
public:
    explicit CategoriesProbe(const Categories& window) : w(window) {}

    bool IsWide() const { return w.mbWide; }
    bool InEditMode() const { return w.mbEditMode; }
    const QString& SelectedCategory() const { return w.msSelectedCategory; }

private:
    const Categories& w;
};
