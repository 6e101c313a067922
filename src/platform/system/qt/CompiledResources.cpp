#include "system/CompiledResources.h"

#include <QFile>

std::optional<std::string> ReadCompiledResource(const std::string& path) {
    // Only the compiled-in tree: a path that is not a resource must not reach
    // the file system.
    if (!path.starts_with(":/")) return std::nullopt;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
