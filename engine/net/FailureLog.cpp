/*
 * Turns a failed transfer into one log event named after the caller's prefix and the kind of
 * failure.
 */
#include "engine/net/FailureLog.h"

#include "engine/base/Log.h"

namespace engine::net_detail {
namespace {

std::string_view suffix(TransferFailure failure) {
    switch (failure) {
        case TransferFailure::RefusedUrl:
            return "refused_url";
        case TransferFailure::TooLarge:
            return "too_large";
        case TransferFailure::Timeout:
            return "timeout";
        case TransferFailure::BadAnswer:
            return "bad_answer";
        case TransferFailure::RefusedContent:
            return "refused_content";
        // Network, File and HttpStatus share this name; the error text in the message tells them
        // apart.
        default:
            return "failed";
    }
}

}  // namespace

void logFailure(std::string_view prefix, const std::string& url, const TransferResult& result) {
    if (result.failure == TransferFailure::None) {
        return;
    }
    // The prefix "download" with a timeout gives "download.timeout".
    std::string code(prefix);
    code += '.';
    code += suffix(result.failure);
    logEvent(code, url + ": " + result.error);
}

}  // namespace engine::net_detail
