#include "engine/startup/messages.h"

void fnReportMessage(const char*, int32_t) {}
