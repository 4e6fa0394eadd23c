#include "siblings/model/protection.h"

#include <bcrypt.h>

#include <array>

#include "framework/boundary.h"
#include "framework/handles.h"
#include "framework/text.h"

namespace mivra {
namespace {

constexpr NTSTATUS kTagMismatch = static_cast<NTSTATUS>(0xC000A002);

void CloseAlgorithm(BCRYPT_ALG_HANDLE algorithm)
{
    BCryptCloseAlgorithmProvider(algorithm, 0);
}

using UniqueAlgorithm = Unique<BCRYPT_ALG_HANDLE, CloseAlgorithm>;
using UniqueCipherKey = Unique<BCRYPT_KEY_HANDLE, BCryptDestroyKey>;

void Check(NTSTATUS status)
{
    if (status < 0) throw ComError{HRESULT_FROM_NT(status)};
}

// BCrypt takes its inputs through pointers to non-const.
PUCHAR Input(const void* bytes)
{
    return static_cast<PUCHAR>(const_cast<void*>(bytes));
}

template <typename Container>
ULONG SizeOf(const Container& bytes)
{
    return static_cast<ULONG>(bytes.size());
}

UniqueAlgorithm OpenAlgorithm(const wchar_t* name, ULONG flags)
{
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    Check(BCryptOpenAlgorithmProvider(&algorithm, name, nullptr, flags));
    return UniqueAlgorithm(algorithm);
}

UniqueCipherKey DeriveKey(BCRYPT_ALG_HANDLE cipher, const Envelope& envelope, std::wstring_view password)
{
    std::string secret = Narrow(password, CP_UTF8);
    std::array<UCHAR, 32> derived;
    const ScopeExit wipe([&] {
        SecureZeroMemory(secret.data(), secret.size());
        SecureZeroMemory(derived.data(), derived.size());
    });

    const UniqueAlgorithm hmac = OpenAlgorithm(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
    Check(BCryptDeriveKeyPBKDF2(hmac.get(), Input(secret.data()), SizeOf(secret), Input(envelope.salt.data()),
                                SizeOf(envelope.salt), envelope.iterations, derived.data(), SizeOf(derived), 0));
    BCRYPT_KEY_HANDLE key = nullptr;
    Check(BCryptGenerateSymmetricKey(cipher, &key, nullptr, 0, derived.data(), SizeOf(derived), 0));
    return UniqueCipherKey(key);
}

} // namespace

std::optional<Bytes> Decrypt(const Envelope& envelope, std::wstring_view password)
{
    const UniqueAlgorithm cipher = OpenAlgorithm(BCRYPT_AES_ALGORITHM, 0);
    Check(BCryptSetProperty(cipher.get(), BCRYPT_CHAINING_MODE, Input(BCRYPT_CHAIN_MODE_GCM),
                            sizeof(BCRYPT_CHAIN_MODE_GCM), 0));
    const UniqueCipherKey key = DeriveKey(cipher.get(), envelope, password);

    BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO mode;
    BCRYPT_INIT_AUTH_MODE_INFO(mode);
    mode.pbNonce = Input(envelope.nonce.data());
    mode.cbNonce = SizeOf(envelope.nonce);
    mode.pbTag = Input(envelope.tag.data());
    mode.cbTag = SizeOf(envelope.tag);

    Bytes text(envelope.content.size());
    ULONG written = 0;
    const NTSTATUS status = BCryptDecrypt(key.get(), Input(envelope.content.data()), SizeOf(envelope.content), &mode,
                                          nullptr, 0, text.data(), SizeOf(text), &written, 0);
    if (status == kTagMismatch) return std::nullopt;
    Check(status);
    return text;
}

} // namespace mivra
