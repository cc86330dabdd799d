#include "core/TextCollation.h"

#include <QChar>
#include <QList>

namespace {

// One character split into its folded base letter and its accents (combining marks), following
// canonical decompositions all the way down.
struct Split {
    char32_t base = 0;
    char32_t marks[4] = {0, 0, 0, 0};
    int markCount = 0;
};

void Decompose(char32_t c, Split& out) {
    if (c < 0x80) {
        out.base = (c >= 'A' && c <= 'Z') ? c + 32 : c;
        return;
    }
    if (QChar::decompositionTag(c) == QChar::Canonical) {
        const QString d = QChar::decomposition(c);
        const QList<uint> parts = d.toUcs4();
        if (!parts.isEmpty()) {
            Decompose(parts.front(), out);
            for (qsizetype i = 1; i < parts.size() && out.markCount < 4; ++i) {
                out.marks[out.markCount++] = parts[i];
            }
            return;
        }
    }
    if (QChar::category(c) == QChar::Mark_NonSpacing && out.base != 0 && out.markCount < 4) {
        out.marks[out.markCount++] = c;
        return;
    }
    out.base = QChar::toCaseFolded(c);
}

struct Decoded {
    QList<char32_t> bases;
    QList<char32_t> marks;  // one entry per base: 0 when unaccented, else a folded code of its marks
};

// Folds a string into a primary sequence (base letters) and a secondary one (accents per letter).
void Decode(QStringView s, Decoded& d) {
    const QList<uint> cps = s.toUcs4();
    d.bases.reserve(cps.size());
    d.marks.reserve(cps.size());
    for (uint cp : cps) {
        if (QChar::category(cp) == QChar::Mark_NonSpacing && !d.bases.isEmpty()) {
            // A combining mark typed after its letter: it belongs to that letter's accents.
            d.marks.back() = d.marks.back() * 31 + cp;
            continue;
        }
        Split sp;
        Decompose(cp, sp);
        char32_t m = 0;
        for (int i = 0; i < sp.markCount; ++i) {
            m = m * 31 + sp.marks[i];
        }
        d.bases.push_back(sp.base);
        d.marks.push_back(m);
    }
}

bool IsAscii(QStringView s) {
    for (QChar c : s) {
        if (c.unicode() >= 0x80) {
            return false;
        }
    }
    return true;
}

int CompareAscii(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

int TextCollation::Compare(QStringView a, QStringView b) {
    if (IsAscii(a) && IsAscii(b)) {
        return CompareAscii(a, b);
    }
    Decoded da, db;
    Decode(a, da);
    Decode(b, db);
    const qsizetype n = std::min(da.bases.size(), db.bases.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (da.bases[i] != db.bases[i]) {
            return da.bases[i] < db.bases[i] ? -1 : 1;
        }
    }
    if (da.bases.size() != db.bases.size()) {
        return da.bases.size() < db.bases.size() ? -1 : 1;
    }
    // Same letters: the accents decide, an unaccented letter first.
    for (qsizetype i = 0; i < n; ++i) {
        if (da.marks[i] != db.marks[i]) {
            return da.marks[i] < db.marks[i] ? -1 : 1;
        }
    }
    return 0;
}
