#pragma once

#include "CSChannelData.h"

// The refresh of a stored customer-service channel.
namespace DBSession {

// Refreshes the channel's row and replaces its work groups, in one
// transaction; a channel without a row gets no row, only its work groups.
// False, with nothing changed, when a statement failed.
bool updateSession(const CSChannelData &channel);

} // namespace DBSession
