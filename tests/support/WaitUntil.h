#pragma once

#include <functional>
#include <source_location>

// Runs the event loop until `condition` holds, and fails the test (naming `what` and the caller's
// line) when it still does not hold after `timeoutMs`. Qt Test's own waiting checks report a time-out
// into Qt Test's log and return, which inside a GoogleTest passes the test: this one fails it. Returns whether
// the condition came true, so a caller can stop before steps that need it.
bool WaitUntil(const std::function<bool()>& condition, const char* what, int timeoutMs = 5000,
               std::source_location where = std::source_location::current());
