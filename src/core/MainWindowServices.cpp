/*
 * Gives the interface's virtual destructor its single out-of-line definition.
 */
#include "core/MainWindowServices.h"

MainWindowServices::~MainWindowServices() = default;
