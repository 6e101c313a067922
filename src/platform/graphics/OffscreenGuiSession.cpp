#include "graphics/OffscreenGuiSession.h"

#include <QCoreApplication>

OffscreenGuiSession::OffscreenGuiSession() {
    // The command line's platform overrides QT_QPA_PLATFORM, so a display
    // named in the environment is never opened.
    if (QCoreApplication::instance() == nullptr)
        ownApplication_ = std::make_unique<QGuiApplication>(argumentCount_, arguments_);
}

OffscreenGuiSession::~OffscreenGuiSession() = default;

bool OffscreenGuiSession::Usable() const {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
