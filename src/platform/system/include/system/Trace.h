#pragma once

#include <string_view>

// Time stamps of the program's milestones for measuring it from outside: the
// "panelvue.trace" logging category, off unless enabled with
// QT_LOGGING_RULES="panelvue.trace=true". Each event is one line,
//   panelvue.trace: <nanoseconds on CLOCK_MONOTONIC> <event>
// on the clock that std::chrono::steady_clock reads on Linux, so that a
// process that started this one can set it against its own times.
//
// The events, in the order a start meets them:
//   process-started   when the kernel made this process (see TraceProcessStart)
//   main-entered      the program and its libraries are loaded
//   application-made  the toolkit has started
//   frame-loading, frame-loaded   the main window with its menus and bars
//   extractor-started, extractor-ended   7-Zip's run
//   pages-collected   the unpacked pages are listed
//   picture-decoding, picture-decoded, picture-refused   one file read as a picture
//   picture-taken     a picture decoded ahead is taken instead of decoding
//   page-shrunk       the page's fitted copy was made
//   page-painted      a paint that put a page into the window
//   page-flushed      the toolkit has handed that paint to the screen
//   view-resized      the view took a new size (after page 1 is painted, the
//                     page on the screen moves)
//   key-pressed       a key came in from the window system
//   key-repeat-let-go a held key's repeat came while the one before it
//                     still waited for the view, and did nothing
// A thread named with TraceThisThreadAs writes its events as "<name>:<event>"
// (the pages made ahead: "ahead:picture-decoded"), so that what it does
// meanwhile is told apart from the page the user waits for.
void TraceEvent(std::string_view event);

// Names the calling thread's events from now on; `name` must outlive it.
void TraceThisThreadAs(const char* name);

// Traces "process-started" with the time the kernel records for this
// process's start (in /proc/self/stat, to the clock tick), moved onto the
// monotonic clock: the start as a trace alone tells it, with no process
// outside to take the time.
void TraceProcessStart();

// Whether the trace is on: for work done only to trace.
bool TraceEnabled();
