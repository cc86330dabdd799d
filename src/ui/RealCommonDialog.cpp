#include "ui/RealCommonDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QPrintDialog>
#include <QPrinter>
#include <QTreeView>
#include <algorithm>

#include "ui/WindowsToolkit.h"

namespace {

// The program gives filters as "description|pattern|description|pattern"; Qt wants
// "description (pattern);;description (pattern)". The dialogs show the descriptions alone
// (HideNameFilterDetails), as the program words them.
QString QtFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(u';', u' '));
    }
    return out.isEmpty() ? filter : out.join(QStringLiteral(";;"));
}

// Qt's own dialog opens narrow: its list of places cuts off a longer place name ("Ordinateur") and
// the file list its last column's title ("Dernière modification"). The list of places is made as wide
// as its widest name, and the dialog wide enough for the file list's titles.
void WidenPlaces(QFileDialog& d) {
    if (auto* places = d.findChild<QListView*>(QStringLiteral("sidebar"))) {
        places->setMinimumWidth(places->sizeHintForColumn(0) + 2 * places->frameWidth() + 8);
    }
    if (auto* files = d.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* titles = files->header();
        for (int i = 0; i < titles->count(); ++i) {
            titles->resizeSection(i, std::max(titles->sectionSize(i), titles->sectionSizeHint(i)));
        }
    }
    constexpr int kWidth = 780;
    d.resize(std::max(d.sizeHint().width(), kWidth), d.sizeHint().height());
}

class RealCommonDialog : public CommonDialog {
public:
    std::optional<QString> ShowOpen(const QString& title, const QString& filter, const QString& folder) override {
        QFileDialog d(QApplication::activeWindow(), title, folder, QtFilter(filter));
        d.setOption(QFileDialog::HideNameFilterDetails);
        d.setFileMode(QFileDialog::ExistingFile);
        WidenPlaces(d);
        d.setAcceptMode(QFileDialog::AcceptOpen);
        if (Modal::Exec(d) != QDialog::Accepted || d.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return d.selectedFiles().front();
    }
    std::optional<QString> ShowSave(const QString& title, const QString& filter, const QString& fileName) override {
        QFileDialog d(QApplication::activeWindow(), title, fileName, QtFilter(filter));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setOption(QFileDialog::HideNameFilterDetails);
        // The caller asks about replacing a file itself, and uses the name as typed.
        d.setOption(QFileDialog::DontConfirmOverwrite);
        d.setDefaultSuffix(QString());
        WidenPlaces(d);
        if (Modal::Exec(d) != QDialog::Accepted || d.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return d.selectedFiles().front();
    }
    std::optional<quint32> ShowColor(quint32 initial) override {
        QColorDialog d(ProgramColor(initial), QApplication::activeWindow());
        if (Modal::Exec(d) != QDialog::Accepted) {
            return std::nullopt;
        }
        return ProgramColorValue(d.selectedColor());
    }
    bool ShowPrinter() override {
        QPrinter printer;
        QPrintDialog d(&printer, QApplication::activeWindow());
        return Modal::Exec(d) == QDialog::Accepted;
    }
};

}  // namespace

std::unique_ptr<CommonDialog> MakeRealCommonDialog() {
    return std::make_unique<RealCommonDialog>();
}
