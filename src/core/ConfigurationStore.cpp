/*
 * Reads and writes fields of the Configuration row through the caller's cursor. Each operation
 * begins with OpenRow, which queries the table afresh, so a read returns what is stored now. The
 * cursor is left on Configuration, and the source it had before is replaced.
 */
#include "core/ConfigurationStore.h"

#include "core/Cursor.h"

namespace ConfigurationStore {

namespace {

void OpenRow(Cursor& cursor) {
    cursor.SetTable(QStringLiteral("Configuration"));
    cursor.Refresh();
    cursor.MoveFirst();
}

// A stored colour; an empty field falls back to the default.
quint32 StoredColour(const QVariant& value, quint32 fallback) {
    bool ok = false;
    const qlonglong v = value.toLongLong(&ok);
    // Text that is no number falls back as well, but a stored 0 is a real colour and is kept.
    return value.isNull() || !ok ? fallback : static_cast<quint32>(v);
}

}  // namespace

QVariant Read(Cursor& cursor, const QString& field) {
    OpenRow(cursor);
    return cursor.Field(field);
}

void Write(Cursor& cursor, std::initializer_list<std::pair<QString, QVariant>> fields) {
    OpenRow(cursor);
    // Edit has to come before SetField, which refuses otherwise; nothing reaches the table until
    // Update.
    cursor.Edit();
    for (const auto& [field, value] : fields) {
        cursor.SetField(field, value);
    }
    cursor.Update();
}

Colours ReadColours(Cursor& cursor, quint32 defaultBackground, quint32 defaultText) {
    OpenRow(cursor);
    Colours colours;
    colours.background = StoredColour(cursor.Field(QStringLiteral("Background")), defaultBackground);
    colours.text = StoredColour(cursor.Field(QStringLiteral("Foreground")), defaultText);
    return colours;
}

void WriteColours(Cursor& cursor, const Colours& colours) {
    Write(cursor, {{QStringLiteral("Background"), static_cast<qint64>(colours.background)},
                   {QStringLiteral("Foreground"), static_cast<qint64>(colours.text)}});
}

}  // namespace ConfigurationStore
