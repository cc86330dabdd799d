#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

#include "core/Duration.h"
#include "core/ProgramState.h"
#include "fiscal_years/FirstRun.h"
#include "fiscal_years/FiscalYearRules.h"
#include "records/WriteChecks.h"
#include "security/SecurityActivation.h"
#include "support/Fakes.h"
#include "support/MessageBoxProbe.h"
#include "support/Utf8.h"
#include "ui/MessageBox.h"
#include "ui/WindowsToolkit.h"
#include "views/HolidayRules.h"

// The program's long texts laid out in the real message box: each shows whole in the box as it is
// sized, and a line that lines its value up with tabs keeps the value on its own line, clear of its
// label and in the column of the lines around it.

namespace {

struct LongText {
    std::string what;
    MessageRequest request;
};

// The long texts of the first run and of a new fiscal year, in the language in force.
std::vector<LongText> LongTexts(bool english) {
    using namespace FirstRunTexts;
    const QString title = Title(english);
    const int yesNo = english ? 4 : 9;
    const QString accept = english ? QStringLiteral("Accept") : QStringLiteral("Accepter");
    const QString cancel = english ? QStringLiteral("Cancel operation") : U("Annuler opération");
    const QString start = english ? QStringLiteral("Start over") : QStringLiteral("Recommencer");
    std::vector<LongText> texts = {
        {"language question",
         Choose(LanguageBoxText(), BilingualTitle(),
                {U("Français"), "English", U("Installation Réseau / Network Installation"), "Annuler / Cancel"},
                kPictureInforming)
             .WithFirstRunLayout()},
        {"categories question", Ask(CategoriesQuestion(english), title, yesNo, kPictureInforming)},
        {"first year's success", Inform(FiscalYearRules::NewFiscalYearText({}, "2026", true), "T")},
        {"success after a copy", Inform(FiscalYearRules::NewFiscalYearText("2025", "2026", false), "T")},
        {"incomplete-year warning",
         Ask(FiscalYearRules::IncompletePreviousYearWarning("2026", "2025").text, "T", yesNo)},
        {"criterion question",
         Choose(CriterionText(english, "Vacances annuelles"), title, {U("«A»"), U("«B»"), U("«C»"), cancel})
             .WithFirstRunLayout(true)},
    };
    const char* const keys[2][4] = {{"Vacances", "Maladie", "Rendez-vous médical", "Temps personnel"},
                                    {"Vacation", "Sick", "Doctor appointments", "Personal time"}};
    for (int n = 1; n <= 4; ++n) {
        const QString key = U(keys[english ? 1 : 0][n - 1]);
        texts.push_back({"naming box " + std::to_string(n),
                         Choose(NamingText(english, n, key.toUpper()), title, {accept, cancel}).WithInput(key)});
    }
    // The summaries with the longest values each criterion gives, and the longest of the standard names.
    const QString longName = english ? QStringLiteral("Doctor appointments") : U("Rendez-vous médical");
    const struct {
        Criterion criterion;
        QString name;
    } summaries[] = {{Criterion::A, longName}, {Criterion::B, "Vacances"}, {Criterion::C, longName}};
    for (const auto& s : summaries) {
        texts.push_back({"summary", Choose(SummaryText(english, "VACANCES", s.name, s.criterion, "37 h 30 min", true),
                                           title, {accept, start, cancel}, kPicturePresenting)});
    }
    return texts;
}

struct TabbedText {
    std::string what;
    QString text;
};

// Every text whose lines line figures up with tabs, with figures as wide as they come.
std::vector<TabbedText> TabbedTexts(bool english) {
    const QString language = english ? QStringLiteral("English") : QStringLiteral("French");
    const auto hours = [&](float h) { return FormatDuration(h, false, 0, language).text; };
    const auto days = [&](float h) { return FormatDuration(h, true, 7.5F, language).text; };
    const QString figures[6] = {hours(10), hours(0), hours(-125.5F), hours(999.98F), hours(-12), hours(7.5F)};
    const QString first = U("Marie-Ève");
    const QString family = U("Bélanger-Tremblay");
    std::vector<TabbedText> texts = {
        {"time-bank refusal with time left", WriteCheckTexts::TimeBankRefusal(english, first, family, figures, true)},
        {"time-bank refusal", WriteCheckTexts::TimeBankRefusal(english, first, family, figures, false)},
        {"time-bank offer", WriteCheckTexts::TimeBankOffer(english, first, family, figures)},
        {"entitlement exceeded",
         WriteCheckTexts::EntitlementExceeded(english, first, family, days(1200), days(-99.5F), days(37.5F))},
        {"administrator's user ID and password", AdministratorMessage(english, "ADMIN", "WXAHPCP3PV")},
        {"widest password", AdministratorMessage(english, "WWWWW", "WWWWWWWWWW")},
        {"categories question", FirstRunTexts::CategoriesQuestion(english)},
        {"holiday to create",
         HolidayRules::ConfirmCreate(english, U("Fête nationale du Québec"), U("mercredi 24 septembre 2025")).text},
        {"holiday to rename", HolidayRules::ConfirmRename(english, "Boxing Day", "Wednesday, December 31, 2025").text},
    };
    using FirstRunTexts::Criterion;
    for (const Criterion criterion : {Criterion::A, Criterion::B, Criterion::C}) {
        texts.push_back(
            {"first run's summary", FirstRunTexts::SummaryText(english, "VACANCES", U("Rendez-vous médical"), criterion,
                                                               "37 h 30 min", true)});
    }
    return texts;
}

class MessageTextLayout : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        G().Reset();
        G().gsLanguage = GetParam();
    }
    void TearDown() override { G().Reset(); }
    FakePlatform platform;
};

}  // namespace

TEST_P(MessageTextLayout, LongTextsShowWholeAndTabbedValuesStayOnTheirLine) {
    const bool english = IsEnglish();
    for (const LongText& t : LongTexts(english)) {
        SCOPED_TRACE(t.what);
        MessageBox box;
        box.PrepareMessageBox(t.request);
        box.show();
        auto* text = box.findChild<QPlainTextEdit*>("txtMsgBxMessage");
        ASSERT_NE(text, nullptr);

        // The box itself finds nothing to scroll: every line is in view.
        EXPECT_TRUE(box.TextFits()) << box.MessageTextLineCount() << " lines";
        EXPECT_EQ(text->verticalScrollBar()->maximum(), 0);
        EXPECT_FALSE(MessageBoxProbe(box).ScrollBarShown());
        // The box's own count of lines is the one the text box draws.
        int drawn = 0;
        for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next()) {
            drawn += b.layout()->lineCount();
            if (b.text().contains(u'\t')) {
                EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
            }
        }
        EXPECT_EQ(drawn, box.MessageTextLineCount());

        // The input line sits below the text, never over it.
        auto* input = box.findChild<QLineEdit*>("txtMsgBxInputBox");
        if (t.request.input) {
            EXPECT_FALSE(input->isHidden());
            EXPECT_LE(text->geometry().bottom(), input->geometry().top());
        }
    }
}

TEST_P(MessageTextLayout, TabbedFiguresStartOnTheirColumnClearOfTheirLabels) {
    for (const TabbedText& t : TabbedTexts(IsEnglish())) {
        SCOPED_TRACE(t.what);
        MessageBox box;
        box.PrepareMessageBox(Inform(t.text, "T"));
        box.show();
        auto* text = box.findChild<QPlainTextEdit*>("txtMsgBxMessage");
        const qreal space = QFontMetricsF(text->document()->defaultFont()).horizontalAdvance(u' ');
        const qreal stop = text->tabStopDistance();
        // The starts of the fields after each run of tabs, of the tabbed lines just above.
        std::vector<std::vector<qreal>> above;
        int tabbedLines = 0;
        for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next()) {
            const QString line = b.text();
            if (!line.contains(u'\t')) {
                above.clear();
                continue;
            }
            SCOPED_TRACE(line.toStdString());
            ++tabbedLines;
            ASSERT_EQ(b.layout()->lineCount(), 1);
            const QTextLine laidOut = b.layout()->lineAt(0);
            EXPECT_LE(laidOut.naturalTextWidth(), laidOut.width());
            // Stops are counted from the line's start, inside the text's margin.
            const qreal origin = laidOut.cursorToX(0);
            std::vector<qreal> starts;
            for (qsizetype i = line.indexOf(u'\t'); i >= 0; i = line.indexOf(u'\t', i)) {
                const qreal labelEnd = laidOut.cursorToX(static_cast<int>(i));
                while (i < line.size() && line[i] == u'\t') {
                    ++i;
                }
                const qreal figureStart = laidOut.cursorToX(static_cast<int>(i));
                // At least a space between a label and its figure, and the figure on a stop.
                EXPECT_GE(figureStart - labelEnd, space) << labelEnd << " to " << figureStart;
                EXPECT_NEAR(std::remainder(figureStart - origin, stop), 0.0, 0.05)
                    << figureStart << " on stops of " << stop;
                starts.push_back(figureStart);
            }
            // The figures of the lines above that have as many fields stand in the same column.
            for (const std::vector<qreal>& other : above) {
                if (other.size() == starts.size()) {
                    for (size_t k = 0; k < starts.size(); ++k) {
                        EXPECT_NEAR(starts[k], other[k], 0.05) << "field " << k;
                    }
                }
            }
            above.push_back(starts);
        }
        EXPECT_GE(tabbedLines, 2);
    }
}

TEST_P(MessageTextLayout, ATextTooLongForTheBoxShowsItsScrollBar) {
    MessageBox box;
    box.PrepareMessageBox(Inform(FirstRunTexts::SecurityQuestion(IsEnglish()) + QStringLiteral("\r\n\r\n") +
                                     FirstRunTexts::SecurityQuestion(IsEnglish()),
                                 "T"));
    box.show();
    EXPECT_FALSE(box.TextFits());
    EXPECT_TRUE(MessageBoxProbe(box).ScrollBarShown());
    EXPECT_TRUE(box.findChild<QWidget*>("txtHideScrollBar")->isHidden());
    EXPECT_GT(box.findChild<QPlainTextEdit*>("txtMsgBxMessage")->verticalScrollBar()->maximum(), 0);
}

TEST_P(MessageTextLayout, TabStopsAreEightAverageCharactersOfTheTextFont) {
    MessageBox box;
    box.PrepareMessageBox(Inform("a\tb", "T"));
    auto* text = box.findChild<QPlainTextEdit*>("txtMsgBxMessage");
    EXPECT_DOUBLE_EQ(text->tabStopDistance(), 8 * QFontMetricsF(text->font()).averageCharWidth());
    EXPECT_EQ(QFontInfo(text->font()).family(), "Liberation Sans");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, MessageTextLayout, ::testing::Values("English", "French"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
