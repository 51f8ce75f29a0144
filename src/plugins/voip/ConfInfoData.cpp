#include "ConfInfoData.h"

namespace {

// Registered while the library is loaded, so queued signals between the
// engine client and the conference windows can carry records by name.
[[maybe_unused]] const int ConfInfoData_typeId = qRegisterMetaType<ConfInfoData>("ConfInfoData");

} // namespace
