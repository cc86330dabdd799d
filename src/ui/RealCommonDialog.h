#pragma once

#include <memory>

#include "platform/Platform.h"

// The common dialog on Qt's own file, colour and print dialogs.
std::unique_ptr<CommonDialog> MakeRealCommonDialog();
