#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/Platform.h"
#include "support/TypeText.h"
#include "support/WaitUntil.h"
#include "ui/WindowsToolkit.h"

TEST(Toolkit, TwipsAndColours) {
    EXPECT_EQ(Px(15), 1);
    EXPECT_EQ(Px(8685), 579);
    EXPECT_EQ(TwipsRect(2475, 90, 6135, 2355), QRect(165, 6, 409, 157));
    EXPECT_EQ(ProgramColor(0xFF), QColor(255, 0, 0));
    EXPECT_EQ(ProgramColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(ProgramColor(0x80FF80), QColor(128, 255, 128));
    EXPECT_EQ(ProgramColor(0x00C0FFFF), QColor(255, 255, 192));
    EXPECT_EQ(ProgramColorValue(QColor(255, 255, 192)), 0x00C0FFFFu);
    EXPECT_EQ(ProgramColor(0x80000005), QApplication::palette().color(QPalette::Base));
}

TEST(Toolkit, KeyFiltersApplyToTypedAndPastedText) {
    QLineEdit box;
    ApplyKeyFilter(&box, KeyFilterValidator::Kind::Name);
    TypeText(&box, QString::fromUtf8("O'Né\"%|&#"));
    EXPECT_EQ(box.text(), QString::fromUtf8("O`Né#"));
    box.clear();
    box.insert("l'a\"b%c");  // a paste
    EXPECT_EQ(box.text(), "l`abc");

    QLineEdit digits;
    ApplyKeyFilter(&digits, KeyFilterValidator::Kind::Digits);
    TypeText(&digits, "1a2.3");
    EXPECT_EQ(digits.text(), "123");

    QLineEdit rate;
    ApplyKeyFilter(&rate, KeyFilterValidator::Kind::Decimal);
    TypeText(&rate, "12,5.0x");
    EXPECT_EQ(rate.text(), "125.0");
}

// An entry of the list is the name as stored, whatever it holds; what the user types or pastes, and
// what the program puts in that the list does not hold, is filtered.
TEST(Toolkit, KeyFiltersLeaveAnEntryPickedFromTheListAsStored) {
    for (auto kind : {KeyFilterValidator::Kind::Name, KeyFilterValidator::Kind::DialogName}) {
        QComboBox list;
        list.setEditable(true);
        ApplyKeyFilter(list.lineEdit(), kind);
        list.addItems({"Sales", "O'Neil 50%", "Sales#1"});
        list.setCurrentIndex(1);
        EXPECT_EQ(list.currentText(), "O'Neil 50%");
        list.setCurrentIndex(2);
        EXPECT_EQ(list.currentText(), "Sales#1");
        list.setCurrentText("O'Neil 50%");
        EXPECT_EQ(list.currentText(), "O'Neil 50%");

        list.setEditText("l'a%");
        EXPECT_EQ(list.currentText(), "l`a");
        list.setCurrentIndex(1);
        TypeText(list.lineEdit(), "'");
        EXPECT_EQ(list.currentText(), "O`Neil 50`") << "an edited entry is a typed name";
        list.lineEdit()->selectAll();
        list.lineEdit()->insert("O'Neil 50%");  // a paste of the stored name is typing too
        EXPECT_EQ(list.currentText(), "O`Neil 50");
    }
}

TEST(Modal, TheActivationHookRunsOnceAfterTheLastModalWindowCloses) {
    int runs = 0;
    int openWhenRun = -1;
    Modal::SetActivationHook([&] {
        ++runs;
        openWhenRun = Modal::OpenCount();
    });
    QDialog outer;
    QTimer::singleShot(0, &outer, [&] {
        // A second modal window over the first: closing it must not run the hook yet.
        QDialog inner;
        QTimer::singleShot(0, &inner, [&] { inner.accept(); });
        Modal::Exec(inner);
        EXPECT_EQ(Modal::OpenCount(), 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(runs, 0);
        outer.accept();
    });
    Modal::Exec(outer);
    EXPECT_EQ(runs, 0);  // queued: it runs once the handler has returned to the event loop
    WaitUntil([&] { return runs == 1; }, "the activation hook has run once");
    EXPECT_EQ(openWhenRun, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    Modal::SetActivationHook({});
}

TEST(RegionalFormats, ShortTimesShowNoSeconds) {
    const QLocale saved;
    auto formats = Platform::MakeRealRegionalFormats();
    for (const QLocale& l :
         {QLocale::c(), QLocale(QLocale::French, QLocale::Canada), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(l);
        const QString t = formats->ShortTime(QTime(13, 30, 45));
        EXPECT_FALSE(t.contains("45")) << t.toStdString();
        EXPECT_TRUE(t.contains("30")) << t.toStdString();
    }
    QLocale::setDefault(saved);
}

TEST(RegionalFormats, TheDateSeparatorIsTheShortFormatsFirstNonLetter) {
    EXPECT_EQ(Platform::DateSeparatorOf("yyyy-MM-dd"), "-");
    EXPECT_EQ(Platform::DateSeparatorOf("dd.MM.yyyy"), ".");
    EXPECT_EQ(Platform::DateSeparatorOf("M/d/yy"), "/");
    EXPECT_EQ(Platform::DateSeparatorOf("yyyyMMdd"), "/");
    EXPECT_EQ(Platform::DateSeparatorOf(""), "/");
    EXPECT_EQ(Platform::DateSeparatorOf("d MMM yyyy"), "/");
    EXPECT_EQ(Platform::DateSeparatorOf("dd-MMM-yy"), "/");
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::Canada));
    EXPECT_EQ(Platform::MakeRealRegionalFormats()->DateSeparator(), "-") << "the locale's short format, yyyy-MM-dd";
    QLocale::setDefault(saved);
}

// Money and decimal hours follow the workstation's locale; the French one's spaces are no-break
// spaces (U+00A0), before the currency sign and between the groups.
TEST(RegionalFormats, MoneyAndDecimalHoursFollowTheWorkstationsLocale) {
    const QLocale saved;
    auto formats = Platform::MakeRealRegionalFormats();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(formats->Money(3.3333334), "$3.33");
    EXPECT_EQ(formats->Money(0), "$0.00");
    EXPECT_EQ(formats->Money(1234.5), "$1,234.50");
    EXPECT_EQ(formats->Money(-5), "($5.00)") << "the locale's negative form";
    EXPECT_EQ(formats->DecimalHours(7.5), "7.50");
    EXPECT_EQ(formats->DecimalHours(1234.567), "1234.57") << "no grouping";
    EXPECT_EQ(formats->DecimalHours(0.004), "0.00");

    const QLocale french(QLocale::French, QLocale::Canada);
    QLocale::setDefault(french);
    EXPECT_EQ(formats->Money(75), QString::fromUtf8("75,00\u00a0$"));
    EXPECT_TRUE(formats->Money(75).startsWith("75,00")) << formats->Money(75).toStdString();
    EXPECT_TRUE(formats->Money(75).endsWith("$")) << formats->Money(75).toStdString();
    EXPECT_EQ(formats->Money(1234.5), QString::fromUtf8("1\u00a0234,50\u00a0$"));
    EXPECT_EQ(formats->DecimalHours(7.5), "7,50");
    EXPECT_EQ(formats->DecimalHours(1234.5), "1234,50");
    QLocale::setDefault(saved);
}

TEST(Modal, TheActivationHookWaitsForARunningPause) {
    int runs = 0;
    Modal::SetActivationHook([&] { ++runs; });
    {
        const Platform::PauseGuard pausing;
        QDialog d;
        QTimer::singleShot(0, &d, [&] { d.accept(); });
        Modal::Exec(d);
        QTest::qWait(60);  // a paused handler lets events through; the hook must not run meanwhile
        EXPECT_EQ(runs, 0);
    }
    WaitUntil([&] { return runs == 1; }, "the activation hook has run once");
    Modal::SetActivationHook({});
}

// Lets events through until the condition holds or two seconds have passed; returns the condition.
bool EventuallyTrue(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(2000);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return condition();
}

TEST(Modal, TheOwnerTakesTheActivationBackFromEachDialogOfASequence) {
    QWidget owner;
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(EventuallyTrue([&] { return owner.isActiveWindow(); }));
    // Two boxes one after the other, as a step of questions shows them; each takes the activation
    // while it is up, and the platform gives nothing back when it closes.
    for (int box = 0; box < 2; ++box) {
        QDialog d(&owner);
        bool dialogActive = false;
        QTimer::singleShot(0, &d, [&] {
            d.activateWindow();
            dialogActive = EventuallyTrue([&] { return d.isActiveWindow(); });
            d.accept();
        });
        Modal::Exec(d);
        EXPECT_TRUE(dialogActive) << box;
    }
    // Tool tips and keys go to the active window only.
    EXPECT_TRUE(EventuallyTrue([&] { return owner.isActiveWindow(); }));
}
