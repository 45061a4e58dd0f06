#pragma once

// SHA-256, for the accessible page's class name and its security policy.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velliton {

// SHA-256 (FIPS 180-4): the fragment's class name is taken from it, so that
// no two different style blocks can be found that share one, and a Content
// Security Policy allows an inline script or style by its SHA-256.
using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::string_view bytes);

// The digest in lower-case hexadecimal, two digits a byte.
std::string ToHex(const Sha256Digest &digest);

// The digest in Base64 with padding, as a policy's 'sha256-...' source holds it.
std::string ToBase64(const Sha256Digest &digest);

}  // namespace velliton
