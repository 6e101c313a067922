#pragma once

#include <functional>
#include <string>

// Every web address the program opens goes through one sink, so that tests
// can see what would have been opened without starting a browser.
using UrlOpenerSink = std::function<bool(const std::string& url)>;

// Installs a sink (an empty one restores the real opener); returns the one before.
UrlOpenerSink SetUrlOpenerSink(UrlOpenerSink sink);

// Opens the address in the user's web browser; false when it could not be handed over.
bool OpenUrlInBrowser(const std::string& url);
