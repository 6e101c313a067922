#pragma once

#include <functional>

class CFrameWnd;

// Tells the user, with the stop icon, in a box owned by `owner`:
// "Encountered an improper argument."
void ReportInvalidArgument(const CFrameWnd* owner);

// Runs a handler of the user's input; an invalid argument raised inside it is
// reported, as the document machinery does, instead of leaving the event loop.
void RunReportingInvalidArgument(const CFrameWnd* owner, const std::function<void()>& handler);
