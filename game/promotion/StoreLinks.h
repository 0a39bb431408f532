#pragma once

#include <string_view>

// Store pages and the privacy page, opened through the platform's URL opener.
namespace promotion {

// Letters, digits, '_' and '.', like an app's package name; never empty.
bool isWellFormedStoreId(std::string_view id);

// Opens "market://details?id=" + id. Store ids come from the promotion server: a
// malformed one is logged ("promotion.badStoreId") and nothing is opened.
bool openStorePage(std::string_view id);

bool openPrivacyPolicy();

}  // namespace promotion
