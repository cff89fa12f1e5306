// Checking store links character by character and turning them into the store's web addresses.
#include "engine/StoreLinks.h"

#include <cctype>
#include <string_view>

namespace engine {

namespace {

bool isWord(unsigned char c) {
    return std::isalnum(c) || c == '_';
}

// Dot-separated parts of letters, digits and underscores, none empty.
bool isPackageName(std::string_view s) {
    if (s.empty() || s.front() == '.' || s.back() == '.')
        return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '.' ? s[i + 1] == '.' : !isWord(c))
            return false;
    }
    return true;
}

// Characters that need no escaping in a query, and complete %XX escapes.
bool isQuery(std::string_view s) {
    if (s.empty())
        return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '%') {
            if (i + 2 >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
                return false;
            i += 2;
        } else if (!(std::isalnum(c) ||
                     std::string_view("._~+:-").find(static_cast<char>(c)) != std::string_view::npos)) {
            return false;
        }
    }
    return true;
}

struct Form {
    std::string_view prefix;
    bool (*valid)(std::string_view);
    std::string_view page;
};

constexpr Form kForms[] = {
    {"market://details?id=", isPackageName, "https://play.google.com/store/apps/details?id="},
    {"market://search?q=", isQuery, "https://play.google.com/store/search?q="},
};

}  // namespace

std::optional<std::string> storeWebPage(const std::string& link) {
    const std::string_view l(link);
    for (const Form& f : kForms) {
        if (l.substr(0, f.prefix.size()) == f.prefix && f.valid(l.substr(f.prefix.size())))
            return std::string(f.page) + std::string(l.substr(f.prefix.size()));
    }
    return std::nullopt;
}

}  // namespace engine
