#pragma once

#include <string>
#include <string_view>

#include "engine/net/Transfer.h"

namespace engine::net_detail {

// One named log event per failed transfer: "<prefix>.refused_url", "<prefix>.too_large",
// "<prefix>.timeout" or "<prefix>.failed".
void logFailure(std::string_view prefix, const std::string& url, const TransferResult& result);

}  // namespace engine::net_detail
