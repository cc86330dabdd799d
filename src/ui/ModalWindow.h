#pragma once

#include <QDialog>

class QCloseEvent;

// The ground of the program's modal windows that have no control box. Escape and the window
// manager's close run the window's own exit handler (ExitRequested: cmdEXIT_Click, cmdCancel_Click,
// ...), which decides whether the window goes; while a command of the window runs (Busy), both are
// ignored, so no window closes under a handler that is still working on it.
class ModalWindow : public QDialog {
    Q_OBJECT
public:
    explicit ModalWindow(QWidget* parent = nullptr);

    // Held by a handler for as long as it works; nests.
    class Busy {
    public:
        explicit Busy(ModalWindow& window) : mWindow(window) { ++mWindow.miBusy; }
        ~Busy() { --mWindow.miBusy; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        ModalWindow& mWindow;
    };
    bool IsBusy() const { return miBusy > 0; }

    void reject() override;

protected:
    // The window's exit handler. It closes the window itself (accept(), Close()), or leaves it open.
    virtual void ExitRequested() = 0;
    // Ends the window as a cancelled dialog, without running the exit handler again.
    void Close() { QDialog::reject(); }
    void closeEvent(QCloseEvent* event) override;
    // The fixed dialog frame of these windows: no minimise, maximise or close box (they are left
    // through their buttons), the size in twips, the background colour (&H00BBGGRR or a system colour).
    void SetFixedFrame(int widthTwips, int heightTwips, quint32 background);

private:
    int miBusy = 0;
};
