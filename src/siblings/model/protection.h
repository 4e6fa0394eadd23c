#pragma once

#include <optional>
#include <string_view>

#include "siblings/model/sheet_data.h"

namespace mivra {

// A document encrypted with AES-256-GCM under a key from PBKDF2-HMAC-SHA256.
struct Envelope {
    static constexpr size_t kShortestSalt = 16;
    static constexpr size_t kLongestSalt = 64;
    static constexpr size_t kNonceSize = 12;
    static constexpr size_t kTagSize = 16;
    // Deriving a key cannot be interrupted, so a document must not ask for minutes of it.
    static constexpr uint32_t kMostIterations = 2'000'000;

    uint32_t iterations = 0;
    Bytes salt;
    Bytes nonce;
    Bytes tag;
    Bytes content;
};

// Nothing for a wrong password, and for altered content, which cannot be told from it.
std::optional<Bytes> Decrypt(const Envelope& envelope, std::wstring_view password);

} // namespace mivra
