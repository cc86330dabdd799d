#pragma once

#include <QString>
#include <QStringView>

// The comparison behind the TOLVANE collation of every text column: letter case is folded for all
// letters (É equals é), accents count (é is not e), and accented letters sort with their base letter
// (Emil < Émilie < Eric). It relies only on Unicode's canonical decompositions and case folding,
// which are stable across versions, never on the machine's locale, so indexes built on one
// workstation stay valid on every other.
namespace TextCollation {

// Negative, zero or positive, as strcmp.
int Compare(QStringView a, QStringView b);

// The same order for UTF-8 texts, as the database hands them to the collation. Two texts of plain
// ASCII are compared byte by byte with ASCII case folding, without building folded copies; any
// other text takes the full comparison.
int CompareUtf8(const char* a, int lengthA, const char* b, int lengthB);

inline bool Equal(QStringView a, QStringView b) {
    return Compare(a, b) == 0;
}

// A hash of the text's folded letters and accents: texts that Equal holds equal hash alike, so it
// buckets texts that Equal then tells apart. Plain ASCII is hashed without a walk.
size_t Hash(QStringView text, size_t seed = 0);

}  // namespace TextCollation
