#pragma once

#include <QString>
#include <algorithm>
#include <array>

// The icons along the top of the main window, left to right: the date zoom, the eight categories
// and the holidays. The window builds its icons, outlines the highlighted one and finds their
// pictures by these names.
namespace CalendarIcons {

inline constexpr std::array<const char*, 10> kNames = {
    "imgZOOM",          "imgVACATION",         "imgSICK",         "imgDOCTOR",
    "imgPERSONAL_TIME", "imgTIME_ACCUMULATED", "imgTIME_CLAIMED", "imgTIME_PAID",
    "imgTIME_BORROWED", "imgUPDATE_HOLIDAYS",
};

inline bool IsIcon(const QString& name) {
    return std::any_of(kNames.begin(), kNames.end(), [&name](const char* icon) { return name == QLatin1String(icon); });
}

}  // namespace CalendarIcons
