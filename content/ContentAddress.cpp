// Addresses judged by their scheme as a browser's URL parser finds it.

#include "content/ContentAddress.h"

#include <array>
#include <string>

namespace velliton {
namespace {

bool isAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The scheme in lower case, or empty for a relative address.
std::string schemeOf(std::string_view address)
{
    std::size_t begin = 0;
    std::size_t end = address.size();
    // Bytes up to 0x20 at either end are dropped, so "  HTTP:x " still yields the scheme "http".
    while (begin < end && static_cast<unsigned char>(address[begin]) <= 0x20)
        ++begin;
    while (end > begin && static_cast<unsigned char>(address[end - 1]) <= 0x20)
        --end;
    std::string scheme;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = address[i];
        // Tabs and line breaks inside are skipped, so "ht\ttp:x" reads as "http".
        if (c == '\t' || c == '\r' || c == '\n')
            continue;
        if (c == ':')
            return scheme;
        // The first byte must be a letter; later bytes may also be digits, '+', '-' or '.'.
        // Anything else before ':' means no scheme, as in "/a:b" or "1x:".
        const bool allowed = isAsciiAlpha(c) || (!scheme.empty() && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!allowed)
            return {};
        // OR-ing with 0x20 lowercases only the letters, so "HtTp" becomes "http".
        scheme += isAsciiAlpha(c) ? static_cast<char>(c | 0x20) : c;
    }
    // No ':' was found, so the address is relative.
    return {};
}

template <std::size_t N>
bool allowed(std::string_view address, const std::array<std::string_view, N> &schemes)
{
    const std::string scheme = schemeOf(address);
    // Every relative address is allowed, including one whose would-be scheme held a disallowed
    // byte.
    if (scheme.empty())
        return true;
    for (const std::string_view s : schemes)
        if (scheme == s)
            return true;
    return false;
}

}  // namespace

bool IsAllowedLink(std::string_view address)
{
    return allowed(address, std::array<std::string_view, 4>{"http", "https", "mailto", "tel"});
}

bool IsAllowedImageSource(std::string_view address)
{
    return allowed(address, std::array<std::string_view, 2>{"http", "https"});
}

}  // namespace velliton
