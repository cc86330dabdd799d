#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "core/ProgramState.h"
#include "fiscal_years/FirstRun.h"
#include "fiscal_years/FiscalYearRules.h"
#include "support/Fakes.h"
#include "ui/MessageBox.h"
#include "ui/WindowsToolkit.h"

// The program's long texts laid out in the real message box: each shows whole in the box as it is
// sized, and a line that lines its value up with tabs keeps the value on its own line.

namespace {

QString U(const char* text) {
    return QString::fromUtf8(text);
}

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
        EXPECT_FALSE(box.ScrollBarShown());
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

TEST_P(MessageTextLayout, ATextTooLongForTheBoxShowsItsScrollBar) {
    MessageBox box;
    box.PrepareMessageBox(Inform(FirstRunTexts::SecurityQuestion(IsEnglish()) + QStringLiteral("\r\n\r\n") +
                                     FirstRunTexts::SecurityQuestion(IsEnglish()),
                                 "T"));
    box.show();
    EXPECT_FALSE(box.TextFits());
    EXPECT_TRUE(box.ScrollBarShown());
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
