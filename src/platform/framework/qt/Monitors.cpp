/*
 * Lists each screen's full and available area, with the primary screen first and the rest in the
 * toolkit's order.
 */
#include "framework/Monitors.h"

#include <QGuiApplication>
#include <QScreen>

#include "framework/qt/RectConversion.h"

std::vector<MonitorInfo> Monitors() {
    std::vector<MonitorInfo> monitors;
    QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens()) {
        MonitorInfo info{ToRect(screen->geometry()), ToRect(screen->availableGeometry()),
                         screen == primary};
        // Inserting at the front keeps the primary screen at index 0.
        if (info.primary)
            monitors.insert(monitors.begin(), info);
        else
            monitors.push_back(info);
    }
    return monitors;
}
