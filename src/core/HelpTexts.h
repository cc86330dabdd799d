#pragma once

#include <QString>
#include <QStringList>

// The help texts every new database ships with: one plain-text file per column of the Help table
// and per language, built into the logic library beside the schema. The program only reads the
// Help table; these files are what the new database is filled from.

// The memo columns of the Help table in table order, Overview first.
const QStringList& HelpColumns();

// The shipped text of one column in English or French; empty for a column that is not one of the
// Help table's.
QString ShippedHelpText(const QString& column, bool english);
