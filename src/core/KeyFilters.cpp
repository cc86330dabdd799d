/*
 * Filters text one character at a time, with the same test for a typed key and for a whole text.
 * The Accept functions decide on a single character, the Filter functions run them over a string,
 * and FilterText picks the filter by kind.
 */
#include "core/KeyFilters.h"

namespace {

// QChar::isDigit would also accept the digits of other scripts.
bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

template <typename Accept>
QString Keep(const QString& text, Accept accept) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (accept(c)) {
            result.append(c);
        }
    }
    return result;
}

}  // namespace

// When the key is refused, out is left untouched, so it may be read only after true. For example,
// A#1's becomes A#1`s, or A1`s with inDialog.
bool AcceptNameKey(QChar in, QChar& out, bool inDialog) {
    switch (in.unicode()) {
        case u'"':
        case u'%':
        case u'|':
        case u'&':
            return false;
        case u'#':
            if (inDialog) {
                return false;
            }
            break;
        case u'\'':
            out = u'`';
            return true;
        default:
            break;
    }
    out = in;
    return true;
}

QString FilterNameText(const QString& text, bool inDialog) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        QChar out;
        if (AcceptNameKey(c, out, inDialog)) {
            result.append(out);
        }
    }
    return result;
}

bool AcceptDigitKey(QChar in) {
    return IsAsciiDigit(in);
}

QString FilterDigits(const QString& text) {
    return Keep(text, AcceptDigitKey);
}

bool AcceptDecimalKey(QChar in) {
    return IsAsciiDigit(in) || in == u'.';
}

// Characters are judged singly, without regard to position: "$12.50" becomes "12.50".
QString FilterDecimal(const QString& text) {
    return Keep(text, AcceptDecimalKey);
}

QString FilterText(KeyFilterKind kind, const QString& text) {
    switch (kind) {
        case KeyFilterKind::Name:
            return FilterNameText(text, false);
        case KeyFilterKind::DialogName:
            return FilterNameText(text, true);
        case KeyFilterKind::Digits:
            return FilterDigits(text);
        case KeyFilterKind::Decimal:
            return FilterDecimal(text);
    }
    // Reached only by a value outside the enumerators; the text then passes unfiltered.
    return text;
}
