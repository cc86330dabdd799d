// Whole reports printed on the recording sink and measured as the PDF printer measures them: on
// letter and A4 paper, standing or lying, no two cells share room and nothing passes the right edge
// of the usable width, whatever the report's natural width and however long the user's title.
#include <gtest/gtest.h>

#include <QPrinter>
#include <algorithm>
#include <functional>
#include <map>
#include <ostream>

#include "core/DayNumbers.h"
#include "core/ProgramState.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportRun.h"
#include "reports/generators/AttendanceLists.h"
#include "reports/generators/RecordsExtract.h"
#include "reports/generators/ReportInputs.h"
#include "reports/generators/YearToDate.h"
#include "support/Fakes.h"
#include "support/PrinterMeasures.h"
#include "support/RecordingPageSink.h"
#include "support/RowBuilders.h"
#include "support/StandInCalendar.h"
#include "support/TempDatabase.h"
#include "ui/WindowsToolkit.h"

namespace {

// A year of long names, a group, comments of every length (one far wider than any column, of wide
// letters), records with times, under monitored categories with entitlements.
void LongNamesYear(Database& db) {
    const qint32 start = DateSerial(2026, 1, 1);
    Rows::FiscalYear(db, "2026", start, DateSerial(2026, 12, 31));
    for (const char* key : {"Vacation", "Sick leave", "Personal leave"}) {
        Rows::CategoryRow c;
        c.year = "2026";
        c.category = QString::fromLatin1(key);
        c.requireMonitoring = true;
        Rows::Category(db, c);
    }
    struct Person {
        const char *department, *group, *family, *first, *id;
    };
    const Person people[] = {
        {"Administration et finances", "Quart de nuit du samedi", "Desjardins-Lefebvre", "Marie-Christine", "E-102345"},
        {"Administration et finances", "", "Bélanger", "Élise", "E-7"},
        {"Maintenance des bâtiments", "Équipe mobile", "Villeneuve-Tremblay", "Jean-François", "E-99"}};
    const QString comments[] = {
        QStringLiteral("-----"), QStringLiteral("Rendez-vous"),
        QStringLiteral("MWMWMWMW WWWW MMMM mmmm wwww: rendez-vous chez le médecin, puis à la clinique de "
                       "physiothérapie de l'hôpital général, pour la troisième fois du mois")};
    int day = 10;
    for (const Person& p : people) {
        Rows::EmployeeRow e;
        e.year = "2026";
        e.department = QString::fromUtf8(p.department);
        e.groupName = QString::fromUtf8(p.group);
        e.familyName = QString::fromUtf8(p.family);
        e.firstName = QString::fromUtf8(p.first);
        e.employeeId = QString::fromLatin1(p.id);
        Rows::Employee(db, e);
        Rows::Entitlement(db, "2026", e.department, e.familyName, e.firstName, e.employeeId, "Vacation", 112.5f, 7.5f);
        for (const QString& comment : comments) {
            for (const char* category : {"Vacation", "Sick leave", "Personal leave"}) {
                Rows::RecordRow r;
                r.year = "2026";
                r.department = e.department;
                r.groupName = e.groupName;
                r.familyName = e.familyName;
                r.firstName = e.firstName;
                r.employeeId = e.employeeId;
                r.category = QString::fromLatin1(category);
                r.date = start + day;
                r.timeEntered = 3.25f;
                r.multiplicator = 1.5f;
                r.justified = day % 2 == 0;
                r.comment = comment;
                Rows::Record(db, r);
                day += 3;
            }
        }
    }
    db.Execute("UPDATE AttendanceRecords SET StartTime = ?, EndTime = ? WHERE Category = 'Sick leave'",
               {static_cast<double>(8.5f / 24), static_cast<double>(11.75f / 24)});
}

ReportInputs YearInputs(bool english) {
    ReportInputs in;
    in.fiscalYear = "2026";
    in.startDate = DateSerial(2026, 1, 1);
    in.endDate = DateSerial(2026, 12, 31);
    in.today = DateSerial(2026, 6, 15);
    in.english = english;
    in.letterXWidthTwips = 105;
    in.reportCaption = english ? QStringLiteral("Global list of ALL attendance records")
                               : QStringLiteral("Liste globale de toutes les absences");
    return in;
}

using Generator = std::function<QString(ReportRun&, Database&, const ReportInputs&)>;

struct ReportCase {
    const char* name;
    bool english;
    Generator generate;
};

void PrintTo(const ReportCase& report, std::ostream* out) {
    *out << report.name;
}

struct Paper {
    const char* name;
    double width, height;
};

// Positions are whole twips and measures are not: a text placed by its rounded width (the footer's
// date, ending at the table's edge) may end up to half a twip further.
constexpr double kRounding = 0.5;

// Where a text ends, as the printer measures it, less the rounding of its place.
double RightOf(const DrawnItem& text, PrinterMeasures& measures) {
    return text.x1 + measures.Width(text.font, text.text) - kRounding;
}

// The printed column whose room holds x, or -1 when none does.
int ColumnAt(const std::vector<PrintedColumn>& columns, double x) {
    for (std::size_t k = 0; k < columns.size(); ++k) {
        if (x >= columns[k].left && x < columns[k].left + columns[k].width) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

// One cell as printed on a line: a text, or the letters of a cut text, in one printed column.
struct PrintedCell {
    int column;
    double left, right;
};

// The checks on one printout: the printed columns lie side by side with some room each and end
// inside the usable width; nothing drawn passes its right edge or the paper's left one; on every line
// of the table the cells follow one another without sharing room, a column title or data cell inside
// its own column, a heading or total inside the table.
void ExpectNoOverlapAndNothingPastTheMargin(const ReportGrid& grid, const ReportPrinting& printing,
                                            const RecordingPageSink& sink, PrinterMeasures& measures) {
    const long w = printing.UsableWidth();
    const std::vector<PrintedColumn>& columns = printing.Columns();
    ASSERT_FALSE(columns.empty());
    long edge = ReportPrinting::kLeftMargin;
    for (const PrintedColumn& column : columns) {
        EXPECT_EQ(column.left, edge) << "column " << column.gridColumn;
        EXPECT_GT(column.width, 0) << "column " << column.gridColumn;
        edge = column.left + column.width;
    }
    EXPECT_EQ(printing.PrintWidth(), edge);
    EXPECT_LE(printing.PrintWidth(), w);

    const double footerY = printing.UsableHeight() - 250;
    for (std::size_t page = 0; page < sink.pages.size(); ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page + 1);
        std::map<double, std::vector<const DrawnItem*>> lines;
        double tableTop = footerY;
        for (const DrawnItem& item : sink.pages[page]) {
            if (item.kind == DrawnItem::Kind::Text) {
                EXPECT_GE(item.x1, 0) << item.text.toStdString();
                EXPECT_LE(RightOf(item, measures), w) << item.text.toStdString();
                lines[item.y1].push_back(&item);
            } else {
                EXPECT_GE(std::min(item.x1, item.x2), 0);
                EXPECT_LE(std::max(item.x1, item.x2), w);
                if (item.kind == DrawnItem::Kind::Rectangle && item.x1 == ReportPrinting::kLeftMargin) {
                    tableTop = std::min(tableTop, item.y1);
                }
            }
        }
        for (auto& [y, texts] : lines) {
            std::sort(texts.begin(), texts.end(), [](const DrawnItem* a, const DrawnItem* b) { return a->x1 < b->x1; });
            if (y < tableTop || y == footerY) {
                // The title block and the footer: texts side by side.
                for (std::size_t i = 1; i < texts.size(); ++i) {
                    EXPECT_LE(RightOf(*texts[i - 1], measures), texts[i]->x1) << texts[i]->text.toStdString();
                }
                continue;
            }
            std::vector<PrintedCell> cells;
            bool allTitles = true;
            bool allData = true;
            for (const DrawnItem* text : texts) {
                const int k = ColumnAt(columns, text->x1);
                ASSERT_GE(k, 0) << "outside the table: " << text->text.toStdString() << " at " << text->x1;
                allTitles = allTitles && text->font.bold && text->font.italic &&
                            grid.CellText(0, columns[k].gridColumn).startsWith(text->text);
                allData = allData && !text->font.bold && !text->font.italic;
                const double right = RightOf(*text, measures);
                if (!cells.empty() && cells.back().column == k) {
                    cells.back().right = std::max(cells.back().right, right);
                } else {
                    cells.push_back(PrintedCell{k, text->x1, right});
                }
            }
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const PrintedColumn& column = columns[cells[i].column];
                SCOPED_TRACE(testing::Message() << "line at " << y << ", grid column " << column.gridColumn);
                if (allTitles || allData) {
                    EXPECT_GE(cells[i].left, column.left);
                    EXPECT_LE(cells[i].right, column.left + column.width);
                }
                if (i + 1 < cells.size()) {
                    EXPECT_LE(cells[i].right, cells[i + 1].left);
                }
                EXPECT_LE(cells[i].right, printing.PrintWidth());
            }
        }
    }
}

class PrintedPagesTest : public ::testing::TestWithParam<ReportCase> {
protected:
    void SetUp() override { G().gsLanguage = GetParam().english ? "English" : "French"; }
    TempDatabase db;
    FakePlatform platform;
    StandInCalendar services;
};

// The report printed on each paper under a title the user made longer than the page.
TEST_P(PrintedPagesTest, NoCellsOverlapAndNothingPassesTheRightMarginOnAnyPaper) {
    LongNamesYear(db.Db());
    ReportRun run(services);
    ASSERT_EQ(GetParam().generate(run, db.Db(), YearInputs(GetParam().english)), "");
    const ReportGrid& grid = run.Grid();
    const QString title = grid.title + QStringLiteral("  -  ") + QString(12, QLatin1Char('W')) +
                          QStringLiteral(" titre personnalisé par l'utilisateur, bien plus long que la page");

    PrinterMeasures measures;
    const Paper papers[] = {{"letter, portrait", 12240, 15840},
                            {"letter, landscape", 15840, 12240},
                            {"A4, portrait", 11906, 16838},
                            {"A4, landscape", 16838, 11906}};
    for (const Paper& paper : papers) {
        SCOPED_TRACE(paper.name);
        RecordingPageSink sink(paper.width, paper.height);
        sink.SetMeasurers([&](const PageFont& f, const QString& t) { return measures.Width(f, t); },
                          [&](const PageFont& f, const QString&) { return measures.Height(f); });
        ReportPrinting printing(grid, title, grid.subTitle, QStringLiteral("15-juin-2026"), sink);
        printing.PrintReport();
        ASSERT_GE(sink.endedPages, 1);
        ExpectNoOverlapAndNothingPastTheMargin(grid, printing, sink, measures);
        // What prints of the table is its first columns, side by side from the left.
        for (std::size_t k = 0; k < printing.Columns().size(); ++k) {
            EXPECT_EQ(printing.Columns()[k].gridColumn, static_cast<int>(k));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, PrintedPagesTest,
                         testing::Values(ReportCase{"extract_french", false, &RecordsExtract},
                                         ReportCase{"extract_english", true, &RecordsExtract},
                                         ReportCase{"global_year_to_date_french", false, &GlobalYearToDate},
                                         ReportCase{"global_year_to_date_english", true, &GlobalYearToDate},
                                         ReportCase{"global_list_of_all_records_french", false,
                                                    [](ReportRun& run, Database& db, const ReportInputs& in) {
                                                        return AttendanceList(run, db, in, GlobalListAll());
                                                    }}),
                         [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

}  // namespace
