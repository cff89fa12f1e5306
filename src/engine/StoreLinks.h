// Store links on a desktop: "market://" links have no handler there, so they open the store's web pages.
#pragma once

#include <optional>
#include <string>

namespace engine {

// The store's web page for a well-formed store link: "market://details?id=ID" (ID a package name:
// letters, digits and underscores in dot-separated parts) gives the app's page, "market://search?q=TERMS"
// (TERMS URL-safe: letters, digits, "._~+:-" and %XX escapes) the store's search. Anything else gives
// nothing, so no other text ever reaches the browser.
std::optional<std::string> storeWebPage(const std::string& link);

}  // namespace engine
