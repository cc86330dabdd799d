#include "core/TextCollation.h"

#include <QChar>
#include <QList>
#include <QString>
#include <algorithm>
#include <array>
#include <cstring>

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

namespace {

// Walks UTF-8 bytes as Walker walks UTF-16, decoding in place. A byte sequence that is not UTF-8
// marks the walk invalid, and the caller compares the texts as QString would decode them instead.
class Utf8Walker {
public:
    Utf8Walker(const char* s, int length) : mS(reinterpret_cast<const unsigned char*>(s)), mLength(length) {}
    bool AtEnd() const { return mI >= mLength; }
    bool Invalid() const { return mInvalid; }
    Folded Next() {
        Folded f = Fold(Read());
        while (!AtEnd()) {
            const int save = mI;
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
        const unsigned char lead = mS[mI++];
        if (lead < 0x80) {
            return lead;
        }
        int more = 0;
        char32_t c = 0;
        char32_t least = 0;
        if ((lead & 0xE0) == 0xC0) {
            more = 1;
            c = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2;
            c = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3;
            c = lead & 0x07;
            least = 0x10000;
        } else {
            return Bad();
        }
        for (int k = 0; k < more; ++k) {
            if (mI >= mLength || (mS[mI] & 0xC0) != 0x80) {
                return Bad();
            }
            c = (c << 6) | (mS[mI++] & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return Bad();
        }
        return c;
    }
    char32_t Bad() {
        mInvalid = true;
        return 0xFFFD;
    }
    const unsigned char* mS;
    int mLength;
    int mI = 0;
    bool mInvalid = false;
};

template <typename W>
int CompareWalks(W& wa, W& wb) {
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

}  // namespace

namespace {

int CompareByWalking(QStringView a, QStringView b) {
    Walker wa(a);
    Walker wb(b);
    return CompareWalks(wa, wb);
}

}  // namespace

int TextCollation::Compare(QStringView a, QStringView b) {
    // Plain ASCII, the commonest, compares as CompareUtf8 compares it: letters folded to their small
    // form, no accents, no walk. Anything else takes the walk from the start.
    const qsizetype common = a.size() < b.size() ? a.size() : b.size();
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t ca = a[i].unicode();
        const char16_t cb = b[i].unicode();
        if ((ca | cb) >= 0x80) {
            return CompareByWalking(a, b);
        }
        const char16_t fa = (ca >= u'A' && ca <= u'Z') ? static_cast<char16_t>(ca + (u'a' - u'A')) : ca;
        const char16_t fb = (cb >= u'A' && cb <= u'Z') ? static_cast<char16_t>(cb + (u'a' - u'A')) : cb;
        if (fa != fb) {
            return fa < fb ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    // The longer text goes on: a combining mark there would join the last common letter's accents.
    const char16_t next = a.size() > b.size() ? a[common].unicode() : b[common].unicode();
    if (next >= 0x80) {
        return CompareByWalking(a, b);
    }
    return a.size() < b.size() ? -1 : 1;
}

namespace {

// FNV-1a, one folded unit at a time.
constexpr size_t kHashPrime = 0x100000001b3ULL;
inline size_t Mix(size_t h, char32_t unit) {
    return (h ^ unit) * kHashPrime;
}

}  // namespace

size_t TextCollation::Hash(QStringView text, size_t seed) {
    size_t h = seed ^ 0xcbf29ce484222325ULL;
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        // An ASCII letter folds to its small form with no accent, as the walk below folds it.
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            h = Mix(h, (u >= u'A' && u <= u'Z') ? static_cast<char16_t>(u + (u'a' - u'A')) : u);
        }
        return h;
    }
    Walker walk(text);
    while (!walk.AtEnd()) {
        const Folded f = walk.Next();
        h = Mix(h, f.base);
        if (f.mark != 0) {
            h = Mix(h, f.mark | 0x80000000u);
        }
    }
    return h;
}

namespace {

// Texts with other letters: decoded as they are walked, with no copies; texts that are not UTF-8
// as QString decodes them.
int CompareUtf8Slowly(const char* a, int lengthA, const char* b, int lengthB) {
    Utf8Walker wa(a, lengthA);
    Utf8Walker wb(b, lengthB);
    const int order = CompareWalks(wa, wb);
    if (!wa.Invalid() && !wb.Invalid()) {
        return order;
    }
    return TextCollation::Compare(QString::fromUtf8(a, lengthA), QString::fromUtf8(b, lengthB));
}

// An ASCII letter folds to its small form, as the full comparison folds it; every other ASCII
// character is its own folded form and carries no accent.
inline unsigned char FoldAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

}  // namespace

int TextCollation::CompareUtf8(const char* a, int lengthA, const char* b, int lengthB) {
    // Identical texts, the commonest case when rows are grouped, are equal whatever they hold.
    if (lengthA == lengthB && std::memcmp(a, b, static_cast<size_t>(lengthA)) == 0) {
        return 0;
    }
    const auto* ua = reinterpret_cast<const unsigned char*>(a);
    const auto* ub = reinterpret_cast<const unsigned char*>(b);
    const int common = lengthA < lengthB ? lengthA : lengthB;
    for (int i = 0; i < common; ++i) {
        const unsigned char ca = ua[i];
        const unsigned char cb = ub[i];
        if ((ca | cb) & 0x80) {
            return CompareUtf8Slowly(a, lengthA, b, lengthB);
        }
        const unsigned char fa = FoldAscii(ca);
        const unsigned char fb = FoldAscii(cb);
        if (fa != fb) {
            return fa < fb ? -1 : 1;
        }
    }
    if (lengthA == lengthB) {
        return 0;
    }
    // The longer text goes on: a combining mark there would join the last common letter's accents.
    const unsigned char next = lengthA > lengthB ? ua[common] : ub[common];
    if (next & 0x80) {
        return CompareUtf8Slowly(a, lengthA, b, lengthB);
    }
    return lengthA < lengthB ? -1 : 1;
}
