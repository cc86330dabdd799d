#pragma once

#include <QString>
#include <QUrl>
#include <vector>

class Database;

// The Help menu's topics: one family that differs only in the Help column it reads and in what it
// paints or lends while the text shows.
struct HelpTopic {
    const char* menuItem;    // the Help menu's item
    const char* column;      // the Help table's column shown
    const char* paintedBox;  // the main window's selection box painted red meanwhile, or nullptr
    bool holidayIcon;        // the main window's holiday icon in place of the "Informing" picture
};

// Overview first, then the sixteen topics in menu order.
const std::vector<HelpTopic>& HelpTopics();
// The member of a menu item; nullptr for an item that is not a topic.
const HelpTopic* FindHelpTopic(const QString& menuItem);

// The box's title in the language in force.
QString HelpTitle(bool english);

// The text of one Help column: the first row in English, the last in French (table order). A
// missing table, row or column, a NULL or an unknown column name give an empty text; nothing is
// reported, as the topic's box opens under its title in any case.
QString ReadHelpText(Database* db, const QString& column, bool english);

// ---- The support e-mail ----

// A plain Internet address: exactly one "@" with a local part and a domain, and none of the
// characters that would add recipients, headers or fields to a mailto: address (blanks, controls,
// ? & , ; : < > ( ) [ ] \ " %).
bool IsPlainMailAddress(const QString& address);

// "mailto:{address}" with the one field subject in the language in force, percent-encoded UTF-8.
// The address must have passed IsPlainMailAddress.
QUrl SupportMailUrl(const QString& address, bool english);

QString SupportMailSubject(bool english);
// The failure message shown when the mail program could not be reached.
QString SupportMailFailureTitle(bool english);
QString SupportMailFailureText(bool english);
