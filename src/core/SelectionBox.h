#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// One of the main window's selection boxes as its handlers see it: a list of rows and an editable
// text. Code that puts a text into the box runs its Change handler (when the text changes), code that
// selects a row runs its Click handler, and putting a text never runs Click. The handlers rely on
// these nested runs, so they happen here and nowhere else; the user's own typing and choosing reach
// the same handlers through the window.
class SelectionBox {
public:
    virtual ~SelectionBox();

    // Empties the list and the text without running a handler.
    virtual void Clear() = 0;
    virtual void AddItem(const QString& row) = 0;
    virtual void RemoveItem(int index) = 0;
    virtual int ListCount() const = 0;
    virtual QString List(int index) const = 0;
    virtual QString Text() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;

    // Puts a text into the box as code does; runs Change when the text differs from the one shown.
    void SetText(const QString& text);
    // Selects a row as code does: the text becomes the row's, then Click runs. An index outside the
    // list does nothing.
    void SetListIndex(int index);

    // Run by the window for the user's typing and choosing.
    void RunChange() const;
    void RunClick() const;

    std::function<void()> onChange;
    std::function<void()> onClick;

protected:
    // Shows the text or the row without running a handler.
    virtual void StoreText(const QString& text) = 0;
    virtual void StoreListIndex(int index) = 0;
};

// A selection box held in memory: the controller's tests use it, and it shows what the window's
// boxes must do.
class SelectionBoxModel : public SelectionBox {
public:
    void Clear() override;
    void AddItem(const QString& row) override { mRows << row; }
    void RemoveItem(int index) override;
    int ListCount() const override { return static_cast<int>(mRows.size()); }
    QString List(int index) const override { return mRows.value(index); }
    QString Text() const override { return mText; }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    bool Enabled() const override { return mEnabled; }
    const QStringList& Rows() const { return mRows; }

    // The user types a text or chooses a row: the box shows it, then the handler runs.
    void Type(const QString& text);
    void Choose(int index);

protected:
    void StoreText(const QString& text) override { mText = text; }
    void StoreListIndex(int index) override { mText = mRows.value(index); }

private:
    QStringList mRows;
    QString mText;
    bool mEnabled = true;
};
