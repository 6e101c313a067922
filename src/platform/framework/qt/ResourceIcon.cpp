#include "framework/qt/ResourceIcon.h"

#include <QString>

#include "framework/ResourceModule.h"
#include "framework/qt/SvgIconEngine.h"

QIcon ResourceIcon(const ResourceModule& resources, int iconId) {
    auto source = resources.icons.find(iconId);
    if (source == resources.icons.end()) return QIcon();
    auto drawn = resources.drawnIcons.find(iconId);
    auto* engine = new SvgIconEngine(
        QString::fromStdString(source->second),
        drawn != resources.drawnIcons.end() ? QString::fromStdString(drawn->second) : QString());
    // The icon owns the engine from here on, also when it is refused.
    QIcon icon(engine);
    if (engine->isNull()) return QIcon();
    return icon;
}
