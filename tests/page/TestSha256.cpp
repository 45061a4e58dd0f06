/*
 * Checks the Sha256 function against messages with fixed expected digests, comparing each digest
 * as hex text through ToHex and, where a base64 form is given, through ToBase64.
 */
#include <gtest/gtest.h>

#include <string>

#include "page/Sha256.h"

namespace velliton {
namespace {

// FIPS 180-4's examples and messages that end on either side of the length
// field's place (55, 56 and 64 bytes) or run over many blocks.
TEST(Sha256, KnownDigestsInHexAndBase64)
{
    // One message with its expected digest in hex and, optionally, in base64; a null base64 skips
    // that comparison for the row.
    struct Case {
        std::string message;
        const char *hex;
        const char *base64;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
         "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
         "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1", nullptr},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318",
         "n0OQ+NMMLdkuyfCVtl4rmumwqSWlJY4kHJ8ekQ9zQxg="},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb",
         "/+BU/nrgy23GXDr5th1SCfQ5hR20PQulmXM33xVGaOs="},
        {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb",
         "MeulHDE6XAgiat8Y1KNZz9/Y0ugWsT9K+VL36mWE3Ps="},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0",
         "zcduXJkU+5KBocfihNc+Z/GAmkiklyAOBG05zMcRLNA="},
    };
    for (const auto &c : cases) {
        // Labels any failure with the message size, since most rows are runs of 'a' that differ
        // only in length.
        SCOPED_TRACE(c.message.size());
        // The digest is computed once and both encodings are taken from the same value, so a
        // mismatch in only one of them points at that encoder rather than at the hash.
        const Sha256Digest digest = Sha256(c.message);
        EXPECT_EQ(ToHex(digest), c.hex);
        if (c.base64) {
            EXPECT_EQ(ToBase64(digest), c.base64);
        }
    }
}

}  // namespace
}  // namespace velliton
