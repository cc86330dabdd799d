/*
 * Builds a new categories window for each request, fills in a typed name and the width, then runs
 * it modally.
 */
#include "categories/CategoriesWindowDoor.h"

#include "categories/Categories.h"
#include "core/MainWindowServices.h"
#include "ui/WindowsToolkit.h"

void CategoriesWindowDoor::ShowCategories(const QString& typedName, bool wide) {
    Categories window(mServices, mServices.DialogParent());
    if (!typedName.isEmpty()) {
        window.SetTypedName(typedName);
    }
    window.SetWide(wide);
    Modal::Exec(window);
}
