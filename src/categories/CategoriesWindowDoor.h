#pragma once

#include "categories/CategoriesDoor.h"

class MainWindowServices;

// The categories window behind the main window's door: built over the main window, pre-filled with a
// typed name, sized wide or narrow, shown modally.
class CategoriesWindowDoor : public CategoriesDoor {
public:
    explicit CategoriesWindowDoor(MainWindowServices& services) : mServices(services) {}
    void ShowCategories(const QString& typedName, bool wide) override;

private:
    MainWindowServices& mServices;
};
