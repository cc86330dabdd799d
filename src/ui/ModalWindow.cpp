#include "ui/ModalWindow.h"

#include <QCloseEvent>

#include "ui/WindowsToolkit.h"

ModalWindow::ModalWindow(QWidget* parent) : QDialog(parent) {}

void ModalWindow::reject() {
    if (miBusy > 0) {
        return;
    }
    ExitRequested();
}

// The exit handler closes the window through accept() or Close(), which never come here: only the
// window manager's close does, and it is always answered by the handler.
void ModalWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (miBusy == 0) {
        ExitRequested();
    }
}

void ModalWindow::SetFixedFrame(int widthTwips, int heightTwips, quint32 background) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(widthTwips), Px(heightTwips));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ProgramColor(background));
    setPalette(pal);
}
