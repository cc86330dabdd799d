#pragma once

#include <QHashFunctions>
#include <QString>
#include <QtGlobal>
#include <cstring>
#include <unordered_map>
#include <utility>

// The texts of one report run, each formatted once: a year's records share few dates, times and
// durations, and the same totals recur from employee to employee, so every cell that shows a value
// shares the text made the first time. The texts handed out stay valid while later ones are added
// (the map is node-based), so a caller may hold one text while asking for the next.
template <typename Key, typename Text = QString>
class TextMemo {
public:
    // The key's text: format() the first time, the same text afterwards.
    template <typename Format>
    const Text& Of(const Key& key, Format&& format) {
        auto found = mTexts.find(key);
        if (found == mTexts.end()) {
            found = mTexts.emplace(key, std::forward<Format>(format)()).first;
        }
        return found->second;
    }

private:
    struct KeyHash {
        size_t operator()(const Key& key) const { return qHash(key); }
    };
    std::unordered_map<Key, Text, KeyHash> mTexts;
};

// A number's key is its bits: every value, NaN and -0 included, keeps the text it was formatted
// with, and values that compare equal but print differently never share one.
inline quint32 ValueBits(float value) {
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline quint64 ValueBits(double value) {
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
