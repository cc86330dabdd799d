/*
 * Builds a window's child widgets from a table of rows and writes their captions. BuildFromTable
 * comes first and returns the map from names to widgets; ApplyCaptions finds the same rows in it
 * and can run again for the other language. The parent owns the widgets and the map only points at
 * them, so it must not be used once they are gone. Names must differ within a table, since a
 * repeated one replaces the earlier entry in the map.
 */
#include "ui/ControlTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "ui/WindowsToolkit.h"

namespace {

QWidget* Make(QWidget* parent, ControlKind kind) {
    switch (kind) {
        case ControlKind::Label: {
            auto* l = new QLabel(parent);
            l->setTextFormat(Qt::PlainText);
            return l;
        }
        case ControlKind::Button: {
            auto* b = new QPushButton(parent);
            // Push buttons in a QDialog are auto-default unless told otherwise, and would then
            // answer Enter.
            b->setAutoDefault(false);
            b->setDefault(false);
            return b;
        }
        case ControlKind::TextBox:
            return new QLineEdit(parent);
        case ControlKind::MultiLine: {
            auto* t = new QPlainTextEdit(parent);
            t->setReadOnly(true);
            return t;
        }
        case ControlKind::ComboBox:
            return new QComboBox(parent);
        case ControlKind::ListBox:
            return new QListWidget(parent);
        case ControlKind::CheckBox:
            return new QCheckBox(parent);
        case ControlKind::OptionButton:
            return new QRadioButton(parent);
        case ControlKind::Frame: {
            auto* f = new QFrame(parent);
            f->setFrameShape(QFrame::Box);
            f->setFrameShadow(QFrame::Plain);
            return f;
        }
        case ControlKind::Picture:
            return new QLabel(parent);
    }
    return nullptr;
}

}  // namespace

QWidget* Controls::operator[](const QString& name) const {
    const auto it = mByName.find(name);
    if (it == mByName.end()) {
        // A misspelt name fails here, at the lookup, and not later through a null pointer.
        throw std::logic_error(("no control " + name).toStdString());
    }
    return it->second;
}

Controls BuildFromTable(QWidget* parent, std::span<const ControlRow> rows) {
    Controls controls;
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const ControlRow& row : rows) {
        QWidget* w = Make(parent, row.kind);
        const QString name = QString::fromLatin1(row.name);
        w->setObjectName(name);
        PlaceTwips(w, row.left, row.top, row.width, row.height);
        controls.mByName[name] = w;
        if (row.tabIndex >= 0) {
            tabOrder.emplace_back(row.tabIndex, w);
        } else {
            // Takes away focus by mouse click as well as by Tab.
            w->setFocusPolicy(Qt::NoFocus);
        }
    }
    // Rows with tab indexes 2, 0, 1 are chained 0, 1, 2; equal indexes keep their table order.
    std::stable_sort(tabOrder.begin(), tabOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 1; i < tabOrder.size(); ++i) {
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
    }
    return controls;
}

void ApplyCaptions(const Controls& controls, std::span<const ControlRow> rows, bool english) {
    for (const ControlRow& row : rows) {
        const char* text = english ? row.english : row.french;
        // A null caption leaves the control's present text alone, while an empty string clears it.
        if (text == nullptr) {
            continue;
        }
        const QString caption = QString::fromUtf8(text);
        QWidget* w = controls[QString::fromLatin1(row.name)];
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(caption);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->setText(caption);
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            box->setText(caption);
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
            text->setPlainText(caption);
        }
    }
}
