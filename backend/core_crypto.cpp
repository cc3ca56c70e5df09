#include "backend/core_crypto.h"

#include <cstdio>
#include <cstdlib>
#include <sodium.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace backend
{

void Crypto::Initialize()
{
    if (sodium_init() < 0)
    {
        std::fprintf(stderr, "libsodium failed to start\n");
        std::abort();
    }
}

std::string Crypto::RandomToken(size_t bytes_)
{
    std::string raw(bytes_, '\0');
    randombytes_buf(raw.data(), raw.size());
    return ToBase64(raw, true);
}

std::string Crypto::HashToken(std::string_view token_)
{
    unsigned char hash[32];
    crypto_generichash(hash, sizeof(hash), reinterpret_cast<const unsigned char*>(token_.data()),
                       token_.size(), nullptr, 0);
    return Hex(hash, sizeof(hash));
}

std::string Crypto::Hex(const unsigned char* data_, size_t size_)
{
    std::string text(size_ * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), data_, size_);
    text.pop_back();
    return text;
}

std::string Crypto::ToBase64(std::string_view data_, bool urlSafe_)
{
    int variant = urlSafe_ ? sodium_base64_VARIANT_URLSAFE_NO_PADDING : sodium_base64_VARIANT_ORIGINAL;
    std::string text(sodium_base64_encoded_len(data_.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(data_.data()),
                      data_.size(), variant);
    text.resize(text.size() - 1);
    return text;
}

std::optional<std::string> Crypto::FromBase64(std::string_view text_)
{
    const int variants[] = {sodium_base64_VARIANT_ORIGINAL, sodium_base64_VARIANT_ORIGINAL_NO_PADDING,
                            sodium_base64_VARIANT_URLSAFE, sodium_base64_VARIANT_URLSAFE_NO_PADDING};
    std::string raw(text_.size(), '\0');
    for (int variant : variants)
    {
        size_t size = 0;
        const char* end = nullptr;
        if (sodium_base642bin(reinterpret_cast<unsigned char*>(raw.data()), raw.size(), text_.data(),
                              text_.size(), nullptr, &size, &end, variant) == 0 &&
            end == text_.data() + text_.size())
        {
            raw.resize(size);
            return raw;
        }
    }
    return std::nullopt;
}

bool Crypto::Equal(std::string_view a_, std::string_view b_)
{
    if (a_.size() != b_.size())
    {
        return false;
    }
    return a_.empty() || sodium_memcmp(a_.data(), b_.data(), a_.size()) == 0;
}

class PasswordHasher::Slot
{
public:
    explicit Slot(std::counting_semaphore<>& slots_) : _slots(slots_) { _slots.acquire(); }
    ~Slot() { _slots.release(); }

private:
    std::counting_semaphore<>& _slots;
};

PasswordHasher::PasswordHasher(int64_t opsLimit_, int64_t memLimit_)
    : _opsLimit(opsLimit_), _memLimit(memLimit_),
      _slots(std::make_unique<std::counting_semaphore<>>(std::max(1u, std::thread::hardware_concurrency())))
{
    if (_opsLimit < static_cast<int64_t>(crypto_pwhash_OPSLIMIT_MIN) ||
        _memLimit < static_cast<int64_t>(crypto_pwhash_MEMLIMIT_MIN))
    {
        throw std::invalid_argument("password hash limits below libsodium's minimum");
    }
    _dummyHash = Hash(Crypto::RandomToken(16));
}

std::string PasswordHasher::Hash(std::string_view password_) const
{
    char out[crypto_pwhash_STRBYTES];
    Slot slot(*_slots);
    if (crypto_pwhash_str_alg(out, password_.data(), password_.size(),
                              static_cast<unsigned long long>(_opsLimit), static_cast<size_t>(_memLimit),
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
    {
        throw std::runtime_error("password hash failed");
    }
    return out;
}

bool PasswordHasher::Verify(const std::string& hash_, std::string_view password_) const
{
    Slot slot(*_slots);
    return crypto_pwhash_str_verify(hash_.c_str(), password_.data(), password_.size()) == 0;
}

} // namespace backend
