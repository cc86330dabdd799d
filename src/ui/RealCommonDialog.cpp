#include "ui/RealCommonDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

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

class RealCommonDialog : public CommonDialog {
public:
    std::optional<QString> ShowOpen(const QString& title, const QString& filter, const QString& folder) override {
        QFileDialog d(QApplication::activeWindow(), title, folder, QtFilter(filter));
        d.setOption(QFileDialog::HideNameFilterDetails);
        d.setFileMode(QFileDialog::ExistingFile);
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
