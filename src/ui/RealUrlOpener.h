#pragma once

#include <memory>

#include "platform/UrlOpener.h"

// The desktop's own handler for an address (the user's mail program for mailto:).
std::unique_ptr<UrlOpener> MakeRealUrlOpener();
