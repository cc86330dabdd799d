#include "ui/PrinterPageSink.h"

#include <fcntl.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/FilePermissions.h"
#include "core/ProgramState.h"

namespace {

constexpr double kTwipsPerPoint = 20;
constexpr double kTwipsPerInch = 1440;
// The width of every line and frame: half a point, as thin as reads well on paper and screen.
constexpr double kPenTwips = 10;

// A device, a pipe or a folder chosen as the PDF's file: the printout would be renamed over it, so it
// is refused before anything is written. A name that does not exist yet, or a regular file (also
// through a link), is a file to print into; a path that cannot be looked at is left to the temporary
// file's own failure, which tells why.
void RefuseIfNotAFile(const QString& target) {
    std::error_code error;
    const auto type = std::filesystem::status(QFile::encodeName(target).toStdString(), error).type();
    if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular ||
        type == std::filesystem::file_type::none) {
        return;
    }
    throw PageSinkError(QStringLiteral("Printing into %1").arg(target), PrinterPageSink::kFileAccessError,
                        Tr2(QStringLiteral("This is not a file a report can be printed into."),
                            QStringLiteral("Ce n'est pas un fichier dans lequel un rapport peut être imprimé.")));
}

// Gives the finished temporary file the permissions of a file the user creates, before it takes the
// chosen name: until then it stays its owner's alone. Through a descriptor opened without following a
// link, so only the file just printed changes. 0 or the errno.
int GiveNewFilePermissions(const QString& temporary) {
    const int fd = ::open(QFile::encodeName(temporary).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int result = SetFilePermissions(fd, NewFilePermissions());
    ::close(fd);
    return result;
}

}  // namespace

PrinterPageSink::PrinterPageSink(QPrinter& printer) : mPrinter(printer) {
    mPrinter.setFullPage(false);
    const QRectF paper = mPrinter.pageLayout().fullRectPoints();
    mPaperWidth = paper.width() * kTwipsPerPoint;
    mPaperHeight = paper.height() * kTwipsPerPoint;

    if (mPrinter.outputFormat() == QPrinter::PdfFormat && !mPrinter.outputFileName().isEmpty()) {
        mTarget = mPrinter.outputFileName();
        RefuseIfNotAFile(mTarget);
        const QFileInfo target(mTarget);
        QTemporaryFile temporary(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
        temporary.setAutoRemove(false);
        if (!temporary.open()) {
            throw PageSinkError(QStringLiteral("Printing into %1").arg(mTarget), kFileAccessError,
                                temporary.errorString());
        }
        mTemporary = temporary.fileName();
        temporary.close();
        mPrinter.setOutputFileName(mTemporary);
    }
    if (!mPainter.begin(&mPrinter)) {
        Close(false);
        throw PageSinkError(QStringLiteral("Printing"), kPrinterError,
                            Tr2(QStringLiteral("The printer could not be opened."),
                                QStringLiteral("L'imprimante n'a pas pu être ouverte.")));
    }
    mOpen = true;
    mScale = mPrinter.resolution() / kTwipsPerInch;
    QPen pen(Qt::black);
    pen.setWidthF(Device(kPenTwips));
    mPainter.setPen(pen);
    mPainter.setBrush(Qt::NoBrush);
    SetFont(PageFont{});
}

PrinterPageSink::~PrinterPageSink() {
    if (mOpen) {
        Abort();
    }
    if (!mTarget.isEmpty()) {
        // The next dialog shows the file the user chose, not the temporary one.
        mPrinter.setOutputFileName(mTarget);
    }
}

void PrinterPageSink::SetFont(const PageFont& font) {
    KeepFont(font);
    mQFont = QFont(font.name);
    mQFont.setPointSizeF(font.size);
    mQFont.setBold(font.bold);
    mQFont.setItalic(font.italic);
    mMetrics = QFontMetricsF(mQFont, &mPrinter);
    if (mOpen) {
        mPainter.setFont(mQFont);
    }
}

double PrinterPageSink::TextWidth(const QString& text) {
    return mMetrics.horizontalAdvance(text) / mScale;
}

double PrinterPageSink::TextHeight(const QString&) {
    return mMetrics.height() / mScale;
}

void PrinterPageSink::BeginDrawing() {
    if (mPageEnded) {
        mPageEnded = false;
        if (!mPrinter.newPage()) {
            throw PageSinkError(QStringLiteral("Printing"), kPrinterError,
                                Tr2(QStringLiteral("The printer refused a new page."),
                                    QStringLiteral("L'imprimante a refusé une nouvelle page.")));
        }
        mPainter.setFont(mQFont);
    }
}

void PrinterPageSink::CheckPrinter() {
    if (mPrinter.printerState() == QPrinter::Error || mPrinter.printerState() == QPrinter::Aborted) {
        throw PageSinkError(QStringLiteral("Printing"), kPrinterError,
                            Tr2(QStringLiteral("The printer stopped the print."),
                                QStringLiteral("L'imprimante a arrêté l'impression.")));
    }
}

void PrinterPageSink::DrawText(double x, double y, const QString& text) {
    BeginDrawing();
    mPainter.drawText(QPointF(Device(x), Device(y) + mMetrics.ascent()), text);
}

void PrinterPageSink::Line(double x1, double y1, double x2, double y2) {
    BeginDrawing();
    mPainter.drawLine(QPointF(Device(x1), Device(y1)), QPointF(Device(x2), Device(y2)));
}

void PrinterPageSink::Rectangle(double x1, double y1, double x2, double y2) {
    BeginDrawing();
    mPainter.drawRect(QRectF(QPointF(Device(x1), Device(y1)), QPointF(Device(x2), Device(y2))));
}

void PrinterPageSink::EndPageNow() {
    CheckPrinter();
    // The next page is begun only when something is drawn on it, so the last page is not followed
    // by an empty one.
    mPageEnded = true;
}

void PrinterPageSink::Finish() {
    CheckPrinter();
    mOpen = false;
    if (!mPainter.end()) {
        Close(false);
        throw PageSinkError(QStringLiteral("Printing"), kPrinterError,
                            Tr2(QStringLiteral("The print could not be completed."),
                                QStringLiteral("L'impression n'a pas pu être terminée.")));
    }
    Close(true);
}

void PrinterPageSink::Abort() {
    if (mOpen) {
        mOpen = false;
        mPrinter.abort();
        mPainter.end();
    }
    Close(false);
}

void PrinterPageSink::Close(bool keep) {
    if (mTemporary.isEmpty()) {
        return;
    }
    const QString temporary = std::exchange(mTemporary, QString());
    if (!keep) {
        QFile::remove(temporary);
        return;
    }
    // rename() replaces an old file in one step: readers see the old file or the new one. The target
    // is looked at again: it may have become something else while the report printed.
    try {
        RefuseIfNotAFile(mTarget);
    } catch (const PageSinkError&) {
        QFile::remove(temporary);
        throw;
    }
    if (const int failed = GiveNewFilePermissions(temporary); failed != 0) {
        QFile::remove(temporary);
        throw PageSinkError(QStringLiteral("Printing into %1").arg(mTarget), kFileAccessError,
                            QString::fromLocal8Bit(std::strerror(failed)));
    }
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(mTarget).toStdString(),
                            error);
    if (error) {
        QFile::remove(temporary);
        throw PageSinkError(QStringLiteral("Printing into %1").arg(mTarget), kFileAccessError,
                            QString::fromStdString(error.message()));
    }
}

void PrinterPageSink::LetEventsRun() {
    QCoreApplication::processEvents();
}
