#include "ui/WindowsToolkit.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include "core/KeyFilters.h"
#include "platform/Platform.h"

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(TwipsRect(left, top, width, height));
}

void DropNumberedChildren(QWidget* parent, const QString& prefix, int first, int last) {
    const QObjectList children = parent->children();
    for (QObject* child : children) {
        auto* mark = qobject_cast<QWidget*>(child);
        if (!mark) {
            continue;
        }
        const QString name = mark->objectName();
        if (!name.startsWith(prefix)) {
            continue;
        }
        bool ok = false;
        const int number = QStringView(name).mid(prefix.size()).toInt(&ok);
        if (ok && number >= first && number <= last) {
            mark->hide();
            mark->setObjectName(QString());
            mark->deleteLater();
        }
    }
}

void SetPlainToolTip(QWidget* w, const QString& text) {
    if (Qt::mightBeRichText(text)) {
        w->setToolTip(QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped()));
    } else {
        w->setToolTip(text);
    }
}

QColor ProgramColor(quint32 value) {
    if ((value & 0x80000000u) != 0) {
        const QPalette pal = QApplication::palette();
        switch (value & 0xffu) {
            case 0x05:
                return pal.color(QPalette::Base);  // window background
            case 0x08:
                return pal.color(QPalette::Text);  // window text
            case 0x0F:
                return pal.color(QPalette::Button);  // button face
            case 0x12:
                return pal.color(QPalette::ButtonText);  // button text
            case 0x0D:
                return pal.color(QPalette::Highlight);  // highlight
            case 0x0E:
                return pal.color(QPalette::HighlightedText);
            case 0x11:
                return pal.color(QPalette::Disabled, QPalette::Text);  // grey text
            case 0x18:
                return pal.color(QPalette::ToolTipBase);
            case 0x17:
                return pal.color(QPalette::ToolTipText);
            default:
                return pal.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(value & 0xffu), static_cast<int>((value >> 8) & 0xffu),
                  static_cast<int>((value >> 16) & 0xffu));
}

quint32 ProgramColorValue(const QColor& c) {
    return static_cast<quint32>(c.red()) | (static_cast<quint32>(c.green()) << 8) |
           (static_cast<quint32>(c.blue()) << 16);
}

void RegisterFontSubstitutions() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")});
    QFont::insertSubstitutions(QStringLiteral("Courier"), {QStringLiteral("Liberation Mono")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Small Fonts"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
}

QFont ProgramFont(const QString& family, double pointSize, bool bold, bool italic) {
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

HourglassGuard::HourglassGuard() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}
HourglassGuard::~HourglassGuard() {
    QGuiApplication::restoreOverrideCursor();
}

KeyFilterValidator::KeyFilterValidator(Kind kind, QObject* parent, int maxLength)
    : QValidator(parent), mKind(kind), mMaxLength(maxLength) {}

QValidator::State KeyFilterValidator::validate(QString& input, int& pos) const {
    // A pick puts the entry in with setText, which leaves the box unmodified; typing and pasting
    // modify it. Only the picked entry itself passes unfiltered, never a text the program builds.
    const auto* box = qobject_cast<const QLineEdit*>(parent());
    if (box != nullptr && !box->isModified()) {
        const auto* list = qobject_cast<const QComboBox*>(box->parentWidget());
        if (list != nullptr && list->lineEdit() == box &&
            list->findText(input, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
            return Acceptable;
        }
    }
    const QString filtered = FilterText(mKind, input);
    if (filtered != input) {
        // Characters were dropped before the cursor: keep the cursor after what was typed.
        const int removed = static_cast<int>(input.size() - filtered.size());
        input = filtered;
        pos = std::clamp(pos - removed, 0, static_cast<int>(input.size()));
    }
    if (mMaxLength > 0 && input.size() > mMaxLength) {
        // What was just typed or pasted ends at the cursor: its end gives way, as a box's own limit
        // would cut it.
        const int excess = static_cast<int>(input.size()) - mMaxLength;
        const int from = std::max(0, pos - excess);
        input.remove(from, pos - from);
        input.truncate(mMaxLength);
        pos = from;
    }
    return Acceptable;
}

void ApplyKeyFilter(QLineEdit* box, KeyFilterValidator::Kind kind, int maxLength) {
    box->setValidator(new KeyFilterValidator(kind, box, maxLength));
}

void ActivateOnChosenEntriesOnly(QComboBox* box) {
    // The box's own handler of the end of editing does nothing else than that matching.
    if (QLineEdit* edit = box->lineEdit()) {
        QObject::disconnect(edit, &QLineEdit::editingFinished, box, nullptr);
    }
}

namespace {

struct ModalState {
    int open = 0;
    bool posted = false;
    std::function<void()> hook;
    QPointer<QWidget> handedBackTo;  // the window last given its activation back, until a dialog closes
};

ModalState& State() {
    static ModalState s;
    return s;
}

void PostHook();

void RunHookIfIdle() {
    ModalState& s = State();
    s.posted = false;
    if (s.open > 0 || !s.hook) {
        return;  // the next close posts it again
    }
    if (Platform::InPause()) {
        // A pause of the behaviour is running inside a handler: look again once it has ended.
        s.posted = true;
        QTimer::singleShot(20, qApp, &RunHookIfIdle);
        return;
    }
    std::function<void()> hook = s.hook;
    hook();
}

void PostHook() {
    ModalState& s = State();
    if (s.posted || !s.hook) {
        return;
    }
    s.posted = true;
    QTimer::singleShot(0, qApp, &RunHookIfIdle);
}

}  // namespace

namespace Modal {

int Exec(QDialog& dialog) {
    ModalState& s = State();
    // The window the dialog speaks for takes the activation back when the dialog closes, as a window
    // manager gives it back to the owner of a closed transient; without it (no window manager) the
    // program is left with no active window, and Qt shows no tool tips until the user clicks. The
    // platform activates asynchronously: a dialog opened before the handed-back activation arrives
    // counts its owner as active too.
    QPointer<QWidget> owner = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
    const bool ownerWasActive = owner && (owner->isActiveWindow() || owner == s.handedBackTo);
    ++s.open;
    const int result = dialog.exec();
    --s.open;
    s.handedBackTo = nullptr;
    if (ownerWasActive && owner && owner->isVisible() && QApplication::activeWindow() == nullptr) {
        owner->activateWindow();
        s.handedBackTo = owner;
    }
    if (s.open == 0) {
        PostHook();
    }
    return result;
}

int OpenCount() {
    return State().open;
}

void SetActivationHook(std::function<void()> hook) {
    State().hook = std::move(hook);
}

void RunActivationHookNow() {
    if (State().open == 0 && State().hook) {
        std::function<void()> hook = State().hook;
        hook();
    }
}

}  // namespace Modal
