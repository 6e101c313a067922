#pragma once

#include <string>
#include <vector>

// Runs the action registered under `action` (see UnprivilegedAction.h)
// without the superuser's power to ignore file permissions, so that tests
// about unreadable files mean the same under root as for a user. The action
// runs in a fresh run of the test program, started anew rather than forked
// from this one: a fork of a program whose other threads may hold a lock
// (the allocator's, the toolkit's) could wait for ever for that lock. As
// root, `folder` and everything below it are first handed to the unprivileged
// user the action runs as. True when the action ran to its end and succeeded.
bool RunUnprivileged(const std::string& folder, const std::string& action,
                     const std::vector<std::string>& arguments);
