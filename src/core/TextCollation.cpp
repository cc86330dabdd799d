#include "core/TextCollation.h"

#include <QChar>
#include <QList>
#include <QString>
#include <array>

namespace {

// A character folded for comparison: its base letter in folded case, and a code for its accents
// (0 when it has none).
struct Folded {
    char32_t base = 0;
    char32_t mark = 0;
};

Folded FoldSlow(char32_t c) {
    Folded f;
    char32_t cur = c;
    // Follow canonical decompositions down to the base letter; the rest are its accents.
    for (int depth = 0; depth < 4 && QChar::decompositionTag(cur) == QChar::Canonical; ++depth) {
        const QList<uint> parts = QChar::decomposition(cur).toUcs4();
        if (parts.isEmpty()) {
            break;
        }
        for (qsizetype i = parts.size() - 1; i >= 1; --i) {
            f.mark = f.mark * 31 + parts[i];
        }
        cur = parts.front();
    }
    f.base = QChar::toCaseFolded(cur);
    return f;
}

// The Latin letters are looked up in a table made once from the Unicode data, so the common case
// needs neither allocation nor decomposition.
constexpr char32_t kTableSize = 0x250;

const std::array<Folded, kTableSize>& Table() {
    static const std::array<Folded, kTableSize> table = [] {
        std::array<Folded, kTableSize> t{};
        for (char32_t c = 0; c < kTableSize; ++c) {
            t[c] = FoldSlow(c);
        }
        return t;
    }();
    return table;
}

Folded Fold(char32_t c) {
    return c < kTableSize ? Table()[c] : FoldSlow(c);
}

bool IsCombiningMark(char32_t c) {
    return c >= 0x300 && QChar::category(c) == QChar::Mark_NonSpacing;
}

// Walks a string one folded letter at a time; combining marks typed after a letter join its accents.
class Walker {
public:
    explicit Walker(QStringView s) : mS(s) {}
    bool AtEnd() const { return mI >= mS.size(); }
    Folded Next() {
        Folded f = Fold(Read());
        while (!AtEnd()) {
            const qsizetype save = mI;
            const char32_t c = Read();
            if (!IsCombiningMark(c)) {
                mI = save;
                break;
            }
            f.mark = f.mark * 31 + c;
        }
        return f;
    }

private:
    char32_t Read() {
        const char16_t u = mS[mI++].unicode();
        if (QChar::isHighSurrogate(u) && mI < mS.size() && QChar::isLowSurrogate(mS[mI].unicode())) {
            return QChar::surrogateToUcs4(u, mS[mI++].unicode());
        }
        return u;
    }
    QStringView mS;
    qsizetype mI = 0;
};

}  // namespace

int TextCollation::Compare(QStringView a, QStringView b) {
    Walker wa(a);
    Walker wb(b);
    int accents = 0;  // the first difference of accents, used only when the letters are the same
    while (!wa.AtEnd() && !wb.AtEnd()) {
        const Folded fa = wa.Next();
        const Folded fb = wb.Next();
        if (fa.base != fb.base) {
            return fa.base < fb.base ? -1 : 1;
        }
        if (accents == 0 && fa.mark != fb.mark) {
            // An unaccented letter sorts before its accented forms.
            accents = fa.mark < fb.mark ? -1 : 1;
        }
    }
    if (!wa.AtEnd()) {
        return 1;
    }
    if (!wb.AtEnd()) {
        return -1;
    }
    return accents;
}
