#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

#include "categories/Categories.h"
#include "categories/CategoriesWindowDoor.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "support/CategoriesProbe.h"
#include "support/Fakes.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "support/TypeText.h"
#include "support/WindowDriver.h"

namespace {

// The pixels between the indicator the style draws for a check box and the first letter of the
// label beside it: a check box that touches its label reads as part of its text.
int RoomBeforeLabel(const QCheckBox& box, const QLabel& label) {
    QStyleOptionButton option;
    option.initFrom(&box);
    const QRect indicator =
        box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box).translated(box.pos());
    return label.x() + label.contentsRect().left() - (indicator.right() + 1);
}

// Whether a label's text, wrapped at its width, shows whole in it.
bool ShowsWhole(const QLabel& label) {
    const QRect room = label.contentsRect();
    const int flags = static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    return room.contains(label.fontMetrics().boundingRect(room, flags, label.text()));
}

class CategoriesWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        G().gsLanguage = QStringLiteral("English");
        G().gsFiscalYear = QStringLiteral("FY2026");
        G().giFiscalYearActive = -1;
        G().giCategoriesChanged = 0;
        Database& db = t.Db();
        Rows::FiscalYear(db, "FY2026", 46023, 46387);
        Rows::Employee(db, "FY2026", "Sales", "Adams", "Ann", "1");
        Rows::Employee(db, "FY2026", "Sales", "Brown", "Bob", "2");
        Rows::Category(db, "FY2026", "Vacation", "Holidays");
        Rows::CategoryRow c;
        c.year = "FY2026";
        c.category = "Training";
        c.requireMonitoring = true;
        c.standardEntitlement = 80;
        c.carryOver = true;
        Rows::Category(db, c);
        c.category = "Courses";
        c.standardEntitlement = 0;  // stored as 0 hours: reads back as individual
        c.carryOver = false;
        c.absence = false;
        Rows::Category(db, c);
        Rows::Entitlement(db, "FY2026", "Sales", "Adams", "Ann", "1", "Training", 80);
        Rows::Entitlement(db, "FY2026", "Sales", "Brown", "Bob", "2", "Training", 80);
    }

    Categories& Open(bool wide = true) {
        window = std::make_unique<Categories>(services);
        window->SetWide(wide);
        window->SetPlainNotice([this](const QString& text) { plainNotices << text; });
        window->show();
        return *window;
    }
    template <typename T>
    T* W(const char* name) {
        auto* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QComboBox* List() { return W<QComboBox>("cboCATEGORIES"); }
    void Choose(const QString& name) {
        const int i = List()->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        List()->setCurrentIndex(i);
        emit List()->activated(i);
    }
    void Click(const char* name) { EXPECT_TRUE(::Click(*window, name)) << name; }
    void Leave(QWidget* w) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &out);
    }
    bool On(const char* name) { return W<QWidget>(name)->isEnabled(); }
    int Count(const QString& sql) { return t.Scalar(sql).toInt(); }

    TempDatabase t;
    StandInCalendar services;
    std::unique_ptr<Categories> window;
    QStringList plainNotices;
};

TEST_F(CategoriesWindowTest, ChoosingShowsTheCategoryAndLocksItsFieldsByKind) {
    Open();
    EXPECT_EQ(List()->count(), 3);
    struct Case {
        const char* name;
        const char* option;
        const char* hours;
        bool carryYes, edit, remove, absenceEnabled, absence;
    } const cases[] = {
        {"Training", "optSTANDARD_ENTITLEMENT", "80", true, true, true, true, true},
        {"Courses", "optINDIVIDUAL_ENTITLEMENT", "", false, true, true, true, false},
        {"Holidays", "optNO_ENTITLEMENT", "", false, true, false, false, true},
    };
    for (const Case& c : cases) {
        Choose(c.name);
        EXPECT_EQ(CategoriesProbe(*window).SelectedCategory(), c.name);
        EXPECT_TRUE(W<QRadioButton>(c.option)->isChecked()) << c.name;
        EXPECT_EQ(W<QLineEdit>("txtENTITLEMENT")->text(), c.hours) << c.name;
        EXPECT_EQ(W<QCheckBox>("chkCARRY_OVER_YES")->isChecked(), c.carryYes) << c.name;
        EXPECT_EQ(W<QCheckBox>("chkCARRY_OVER_NO")->isChecked(), !c.carryYes) << c.name;
        EXPECT_FALSE(On("cmdCREATE"));
        EXPECT_EQ(On("cmdEDIT"), c.edit) << c.name;
        EXPECT_EQ(On("cmdREMOVE"), c.remove) << c.name;
        EXPECT_EQ(On("chkConstitutesAnAbsence"), c.absenceEnabled) << c.name;
        EXPECT_EQ(W<QCheckBox>("chkConstitutesAnAbsence")->isChecked(), c.absence) << c.name;
        for (const char* locked :
             {"txtENTITLEMENT", "optSTANDARD_ENTITLEMENT", "chkCARRY_OVER_NO", "chkINCLUDE_TIME_BANK"}) {
            EXPECT_FALSE(On(locked)) << c.name << " " << locked;
        }
    }
    // Typing over a chosen name puts it back.
    TypeText(List()->lineEdit(), "x");
    EXPECT_EQ(List()->currentText(), "Holidays");
    Click("cmdCLEAR");
    EXPECT_TRUE(On("cmdCREATE") && On("txtENTITLEMENT") && On("chkINCLUDE_TIME_BANK"));
    EXPECT_EQ(List()->currentText(), "");
}

TEST_F(CategoriesWindowTest, OptionsCarryOverBoxesAndFilters) {
    Open();
    auto* yes = W<QCheckBox>("chkCARRY_OVER_YES");
    auto* no = W<QCheckBox>("chkCARRY_OVER_NO");
    Click("optNO_ENTITLEMENT");
    EXPECT_TRUE(no->isChecked());
    EXPECT_FALSE(yes->isEnabled());
    Click("optINDIVIDUAL_ENTITLEMENT");
    EXPECT_FALSE(no->isChecked());
    EXPECT_TRUE(yes->isEnabled());
    Click("chkCARRY_OVER_YES");
    Click("chkCARRY_OVER_NO");
    EXPECT_FALSE(yes->isChecked());
    EXPECT_TRUE(no->isChecked());

    auto* hours = W<QLineEdit>("txtENTITLEMENT");
    TypeText(hours, "12a345");
    EXPECT_EQ(hours->text(), "1234");
    hours->clear();
    QApplication::clipboard()->setText("9x9");
    hours->paste();
    EXPECT_EQ(hours->text(), "99");
    Leave(hours);
    EXPECT_TRUE(W<QRadioButton>("optSTANDARD_ENTITLEMENT")->isChecked());
    EXPECT_FALSE(no->isChecked());

    TypeText(List()->lineEdit(), "It's 50% \"#1\"");
    EXPECT_EQ(List()->currentText(), "It`s 50 1");

    // Unticking the absence box without a name ticks it again, with a name it asks.
    auto* absence = W<QCheckBox>("chkConstitutesAnAbsence");
    List()->setEditText("");
    Click("chkConstitutesAnAbsence");
    EXPECT_TRUE(absence->isChecked());
    ScriptedAnswerer answers;
    answers.Click("No");
    List()->setEditText("Meetings");
    Click("chkConstitutesAnAbsence");
    EXPECT_TRUE(absence->isChecked());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.contains("«Meetings»"));
}

TEST_F(CategoriesWindowTest, CreateWritesTheCategoryAndItsRowsThenClears) {
    Open();
    ScriptedAnswerer answers;
    answers.Click("Yes").Click("OK");
    TypeText(List()->lineEdit(), "  Seminars ");
    Click("optSTANDARD_ENTITLEMENT");
    TypeText(W<QLineEdit>("txtENTITLEMENT"), "40");
    Click("chkCARRY_OVER_YES");
    Click("cmdCREATE");
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_TRUE(answers.messages[0].text.contains("Category name:    Seminars \r\n"));
    EXPECT_EQ(answers.messages[1].title, "Operation successful!...");
    EXPECT_EQ(Count("SELECT count(*) FROM EmployeeCategories WHERE Category = 'Seminars' AND TotalEntitlement = 40"),
              2);
    EXPECT_EQ(G().giCategoriesChanged, -1);
    EXPECT_GE(List()->findText("Seminars"), 0);
    EXPECT_TRUE(On("cmdCREATE"));
    EXPECT_EQ(List()->currentText(), "");
}

TEST_F(CategoriesWindowTest, CreateRefusesAUsedNameAndAnOrdinaryUser) {
    Open();
    ScriptedAnswerer answers;
    answers.Click("OK").Click("OK");
    TypeText(List()->lineEdit(), "holidays");
    Click("optNO_ENTITLEMENT");
    Click("cmdCREATE");
    G().giRestrictWithPassword = -1;
    G().gsUsername = "JDOE";
    Click("cmdCREATE");
    G().giRestrictWithPassword = 0;
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].text.left(34), "The category name ou have specifie");
    EXPECT_EQ(answers.messages[1].title, "Action not authorized!...");
    EXPECT_EQ(List()->currentText(), "holidays");  // the entries stay
    EXPECT_EQ(G().giCategoriesChanged, 0);
}

TEST_F(CategoriesWindowTest, EditTakesTwoClicksAndCarriesTheChangeIntoTheRows) {
    Open();
    Choose("Training");
    Click("cmdEDIT");
    EXPECT_TRUE(CategoriesProbe(*window).InEditMode());
    EXPECT_TRUE(W<QLineEdit>("txtCategory")->isVisibleTo(window.get()));
    EXPECT_TRUE(W<QLabel>("txtEDIT_INSTRUCTIONS")->isVisibleTo(window.get()));
    EXPECT_FALSE(On("cmdREMOVE"));
    auto* hours = W<QLineEdit>("txtENTITLEMENT");
    hours->setText("120");
    Click("chkCARRY_OVER_NO");
    ScriptedAnswerer answers;
    answers.Click("Yes").Click("OK");
    Click("cmdEDIT");
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].title, "Operation successful!...");
    EXPECT_EQ(Count("SELECT count(*) FROM EmployeeCategories WHERE Category = 'Training' AND TotalEntitlement = 120 "
                    "AND CarryOverAtYearEnd = 0"),
              2);
    EXPECT_FALSE(CategoriesProbe(*window).InEditMode());
    EXPECT_EQ(G().giCategoriesChanged, -1);
}

TEST_F(CategoriesWindowTest, DuringAnEditExitStaysInSightBesideTheWholeInstructionsAndCloses) {
    for (const char* language : {"English", "French"}) {
        for (const bool wide : {true, false}) {
            SCOPED_TRACE(std::string(language) + (wide ? " wide" : " narrow"));
            G().gsLanguage = language;
            Open(wide);
            Choose("Training");
            Click("cmdEDIT");
            ASSERT_TRUE(CategoriesProbe(*window).InEditMode());
            const auto* exit = W<QPushButton>("cmdEXIT");
            const auto* instructions = W<QLabel>("txtEDIT_INSTRUCTIONS");
            EXPECT_FALSE(exit->geometry().intersects(instructions->geometry()));
            EXPECT_EQ(window->childAt(exit->geometry().center()), exit);
            for (const QWidget* w : {static_cast<const QWidget*>(exit), static_cast<const QWidget*>(instructions)}) {
                EXPECT_TRUE(window->rect().contains(w->geometry())) << w->objectName().toStdString();
            }
            // The instructions' text wraps within its box.
            EXPECT_LE(instructions->heightForWidth(instructions->contentsRect().width()),
                      instructions->contentsRect().height());
            Click("cmdEXIT");
            EXPECT_FALSE(window->isVisible());
        }
    }
}

TEST_F(CategoriesWindowTest, NoToAWarningClearsTheWindowAndWritesNothing) {
    Rows::Entitlement(t.Db(), "FY2026", "Sales", "Adams", "Ann", "1", "Courses", 12);
    struct Case {
        const char* category;
        const char* option;
        const char* hours;
        const char* carry;
        const char* warning;
    } const cases[] = {
        {"Training", "optNO_ENTITLEMENT", "", nullptr, "You have already specified an annual entitlement for 2 "},
        {"Training", "optINDIVIDUAL_ENTITLEMENT", "", "chkCARRY_OVER_NO",
         "You have already specified a STANDARD entitlement for 2 "},
        {"Courses", "optSTANDARD_ENTITLEMENT", "40", "chkCARRY_OVER_YES",
         "You have already specified an INDIVIDUAL entitlement for 1 "},
    };
    for (const Case& c : cases) {
        Open();
        Choose(c.category);
        Click("cmdEDIT");
        Click(c.option);
        W<QLineEdit>("txtENTITLEMENT")->setText(c.hours);
        if (c.carry) {
            Click(c.carry);
        }
        const QString before = t.Db()
                                   .Query(
                                       "SELECT group_concat(Category || AnnualEntitlement || "
                                       "CarryOverAtYearEnd) FROM EmployeeCategories")
                                   .rows.front()
                                   .front()
                                   .toString() +
                               t.Db()
                                   .Query(
                                       "SELECT group_concat(Category || RequireMonitoring || "
                                       "StandardEntitlement) FROM Categories")
                                   .rows.front()
                                   .front()
                                   .toString();
        ScriptedAnswerer answers;
        answers.Click("Yes").Click("No");
        Click("cmdEDIT");
        ASSERT_EQ(answers.messages.size(), 2) << c.category;
        EXPECT_TRUE(answers.messages[1].text.startsWith(c.warning)) << c.warning;
        const QString after = t.Db()
                                  .Query(
                                      "SELECT group_concat(Category || AnnualEntitlement || "
                                      "CarryOverAtYearEnd) FROM EmployeeCategories")
                                  .rows.front()
                                  .front()
                                  .toString() +
                              t.Db()
                                  .Query(
                                      "SELECT group_concat(Category || RequireMonitoring || "
                                      "StandardEntitlement) FROM Categories")
                                  .rows.front()
                                  .front()
                                  .toString();
        EXPECT_EQ(after, before) << c.warning;
        EXPECT_FALSE(CategoriesProbe(*window).InEditMode());
        EXPECT_TRUE(On("cmdCREATE"));
    }
}

TEST_F(CategoriesWindowTest, APastedNewNameIsFilteredThenCutToThirtyFiveAndStoredSo) {
    Open();
    Choose("Courses");
    Click("cmdEDIT");
    auto* name = W<QLineEdit>("txtCategory");
    const QString a30(30, 'a');
    const struct {
        const char* what;
        QString before;
        int cursor;
        QString pasted;
        QString after;
    } cases[] = {
        // The refused characters go first, so the box keeps 35 accepted ones of the paste.
        {"into an empty box", "", 0, a30 + "&b%c'defghij", a30 + "bc`de"},
        // The paste gives way, not the text after the cursor.
        {"into the middle", "xy", 1, QString(40, 'a'), "x" + QString(33, 'a') + "y"},
        {"into a full box", "x" + QString(34, 'b'), 1, "a", "x" + QString(34, 'b')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        name->setText(c.before);
        name->setCursorPosition(c.cursor);
        QApplication::clipboard()->setText(c.pasted);
        name->paste();
        EXPECT_EQ(name->text(), c.after);
    }
    name->setText(QString());
    QApplication::clipboard()->setText(a30 + "&b%c'defghij");
    name->paste();
    ScriptedAnswerer answers;
    answers.Click("Yes").Click("OK");
    Click("cmdEDIT");
    EXPECT_EQ(Count(QString("SELECT count(*) FROM Categories WHERE Category = '%1bc`de'").arg(a30)), 1);
}

TEST_F(CategoriesWindowTest, AFailedCategoryRowShowsTheEngineTextThenStaysInEditMode) {
    Open();
    Choose("Courses");
    Click("cmdEDIT");
    t.Db().Execute(
        "CREATE TEMP TRIGGER fail_row BEFORE UPDATE ON Categories BEGIN SELECT RAISE(ABORT, 'disk "
        "full'); END");
    ScriptedAnswerer answers;
    answers.Click("Yes").Click("OK");
    Click("cmdEDIT");
    EXPECT_EQ(plainNotices, QStringList{"disk full"});
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_TRUE(answers.messages[1].text.startsWith("The selected category of attendance HAS NOT been modified"));
    EXPECT_TRUE(CategoriesProbe(*window).InEditMode());
    EXPECT_EQ(G().giCategoriesChanged, 0);
}

TEST_F(CategoriesWindowTest, RemovalWarnsOfTheRowsThenDeletes) {
    Open();
    Choose("Training");
    ScriptedAnswerer answers;
    answers.Click("Yes").Click("Yes").Click("OK");
    Click("cmdREMOVE");
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_TRUE(answers.messages[0].text.contains("for 2 of your employees"));
    EXPECT_EQ(answers.messages[2].text, "The selected category of attendance has been removed from your database!");
    EXPECT_EQ(Count("SELECT count(*) FROM Categories WHERE Category = 'Training'"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM EmployeeCategories WHERE FiscalYear = 'FY2026'"), 0);
    EXPECT_EQ(List()->findText("Training"), -1);
}

TEST_F(CategoriesWindowTest, TimeBankAddedNarrowsTheWindowAndItsRemovalWidensIt) {
    Open(true);
    const int wideWidth = window->width();
    ScriptedAnswerer answers;
    answers.Click("Yes").Click("OK");
    Click("chkINCLUDE_TIME_BANK");
    EXPECT_EQ(Count("SELECT count(*) FROM Categories WHERE SystemRestricted <> 0"), 4);
    EXPECT_FALSE(CategoriesProbe(*window).IsWide());
    EXPECT_LT(window->width(), wideWidth);
    auto* box = W<QCheckBox>("chkINCLUDE_TIME_BANK");
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(W<QLabel>("lblINCLUDE_TIME_BANK")->font().italic());
    EXPECT_EQ(G().giCategoriesChanged, -1);

    Choose("Time paid");
    EXPECT_FALSE(On("cmdEDIT"));
    answers.Click("Yes").Click("OK");
    Click("cmdREMOVE");
    ASSERT_EQ(answers.messages.size(), 4);
    EXPECT_TRUE(answers.messages[2].text.startsWith("The category «Time paid» is one of the four special"));
    EXPECT_EQ(Count("SELECT count(*) FROM Categories WHERE SystemRestricted <> 0"), 0);
    EXPECT_TRUE(CategoriesProbe(*window).IsWide());
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(box->isEnabled());
}

TEST_F(CategoriesWindowTest, TimeBankFailureOrNoWritesNothing) {
    Open(true);
    ScriptedAnswerer answers;
    answers.Click("No");
    Click("chkINCLUDE_TIME_BANK");
    t.Db().Execute(
        "CREATE TEMP TRIGGER fail_bank BEFORE INSERT ON Categories WHEN NEW.Category = 'Time claimed' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    answers.Click("Yes").Click("OK");
    Click("chkINCLUDE_TIME_BANK");
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_EQ(answers.messages[2].title, "An error has occured!...");
    EXPECT_EQ(answers.messages[2].text,
              "The four special categories could not be added to your database!\r\n\r\nPlease try again!");
    EXPECT_EQ(Count("SELECT count(*) FROM Categories WHERE SystemRestricted <> 0"), 0);
    EXPECT_FALSE(W<QCheckBox>("chkINCLUDE_TIME_BANK")->isChecked());
    EXPECT_TRUE(CategoriesProbe(*window).IsWide());
    EXPECT_EQ(G().giCategoriesChanged, 0);
}

TEST_F(CategoriesWindowTest, EveryCheckBoxLeavesRoomBeforeItsLabelInBothLanguages) {
    for (const char* language : {"English", "French"}) {
        SCOPED_TRACE(language);
        G().gsLanguage = language;
        Open(true);
        for (const char* name : {"ConstitutesAnAbsence", "CARRY_OVER_YES", "CARRY_OVER_NO", "INCLUDE_TIME_BANK"}) {
            const auto* box = W<QCheckBox>((std::string("chk") + name).c_str());
            const auto* label = W<QLabel>((std::string("lbl") + name).c_str());
            EXPECT_GE(RoomBeforeLabel(*box, *label), 3) << name;
            EXPECT_TRUE(ShowsWhole(*label)) << name;
        }
    }
}

TEST_F(CategoriesWindowTest, FrenchCaptions) {
    G().gsLanguage = QStringLiteral("French");
    Open();
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Création, modification, annulation de catégories d'absence"));
    EXPECT_EQ(W<QPushButton>("cmdEXIT")->text(), "Quitter");
    EXPECT_TRUE(W<QLabel>("lblTIME_BANK")->text().contains(QString::fromUtf8("  3) Temps réclâmé")));
    EXPECT_EQ(W<QLabel>("lblFISCAL_YEAR")->text(), QString::fromUtf8("Année fiscale: FY2026"));
}

// Through the real modal loop: the door pre-fills the typed name and sizes the window.
TEST_F(CategoriesWindowTest, DoorShowsTheWindowWithTheTypedName) {
    CategoriesWindowDoor door(services);
    QString shownText;
    bool wide = true;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<Categories*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        shownText = w->findChild<QComboBox*>("cboCATEGORIES")->currentText();
        wide = CategoriesProbe(*w).IsWide();
        ::Click(*w, "cmdEXIT");
    });
    door.ShowCategories("Seminars", false);
    EXPECT_EQ(shownText, "Seminars");
    EXPECT_FALSE(wide);
}

// A name typed like a listed one, in any letter case or accent form, and left is no choice: nothing
// is shown of that category, and the creation refuses the name.
TEST_F(CategoriesWindowTest, ANameTypedLikeAListedOneIsNotChosenAndIsRefused) {
    Rows::Category(t.Db(), "FY2026", QString::fromUtf8("Éducation"));
    Open();
    ScriptedAnswerer answers;
    for (const char* typed : {"Training", "training", "TRAINING", "Éducation", "éducation", "ÉDUCATION"}) {
        SCOPED_TRACE(typed);
        const QString name = QString::fromUtf8(typed);
        List()->lineEdit()->clear();
        TypeText(List()->lineEdit(), name);
        Leave(List()->lineEdit());
        EXPECT_EQ(List()->currentText(), name);
        EXPECT_TRUE(CategoriesProbe(*window).SelectedCategory().isEmpty());
        EXPECT_TRUE(On("cmdCREATE"));
        EXPECT_FALSE(On("cmdEDIT"));
        EXPECT_TRUE(On("optNO_ENTITLEMENT"));

        Click("optNO_ENTITLEMENT");
        const int rows = Count("SELECT count(*) FROM Categories");
        const qsizetype shown = answers.messages.size();
        answers.Click("OK");
        Click("cmdCREATE");
        ASSERT_EQ(answers.messages.size(), shown + 1);
        EXPECT_TRUE(answers.messages[shown].text.startsWith("The category name ou have specified has already"));
        EXPECT_EQ(Count("SELECT count(*) FROM Categories"), rows);
    }
}

}  // namespace
