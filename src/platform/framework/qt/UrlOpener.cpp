#include "framework/UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

UrlOpenerSink& Sink() {
    static UrlOpenerSink sink;
    return sink;
}

}  // namespace

UrlOpenerSink SetUrlOpenerSink(UrlOpenerSink sink) {
    UrlOpenerSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

bool OpenUrlInBrowser(const std::string& url) {
    if (Sink()) return Sink()(url);
    // The desktop's handler for the scheme: the user's chosen browser.
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}
