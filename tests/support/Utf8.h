#pragma once

#include <QString>

// A text written in a test's source, accents and «» included, as a QString (the sources are UTF-8).
inline QString U(const char* text) {
    return QString::fromUtf8(text);
}
