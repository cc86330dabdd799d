#pragma once

#include <QString>

// How the main window, the File menu and the typed category name open the categories window. The
// main window holds the door in use (Calendar::SetCategoriesDoor); app/main.cpp installs the real
// window. The window sizes itself from `wide` (the time-bank categories shown); whether it changed
// anything is left in giCategoriesChanged.
class CategoriesDoor {
public:
    virtual ~CategoriesDoor() = default;
    virtual void ShowCategories(const QString& typedName, bool wide) = 0;
};

// Until the window is installed: returns at once.
class NoCategoriesWindow : public CategoriesDoor {
public:
    void ShowCategories(const QString&, bool) override {}
};
