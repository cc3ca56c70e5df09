/*
 * Computes Argon2id hashes in reused buffers and writes and parses their encoded text. Hash and
 * Verify both go through Compute, which takes a Lease: it waits for an idle buffer and points the
 * thread's `t_memory` at it, where argon2's allocation callback finds it. The number of buffers is
 * thus the limit on hashes running at once. Hash uses the configured limits, Verify the ones
 * stored in the text, so older hashes still verify after the settings change.
 */
#include "backend/core_password.h"

#include "backend/core_crypto.h"

#include <argon2.h>
#include <charconv>
#include <cstdlib>
#include <fmt/format.h>
#include <optional>
#include <sodium.h>
#include <stdexcept>
#include <thread>

namespace backend
{

namespace
{

constexpr size_t SALT_BYTES = 16;
constexpr size_t HASH_BYTES = 32;

// argon2's allocator takes no context: the thread's leased memory is handed over this way.
thread_local std::vector<unsigned char>* t_memory = nullptr;

// Hands out the start of the leased buffer on every call, which works because argon2 makes a
// single allocation per hash. Without a lease on this thread it reports failure, and the hash
// fails with it.
int Allocate(uint8_t** memory_, size_t bytes_)
{
    if (t_memory == nullptr)
    {
        return ARGON2_MEMORY_ALLOCATION_ERROR;
    }
    if (t_memory->size() < bytes_)
    {
        // Only grows: a stored hash of a higher cost than the current setting needs more.
        t_memory->resize(bytes_);
    }
    *memory_ = t_memory->data();
    return ARGON2_OK;
}

void Release(uint8_t*, size_t)
{
    // The memory stays with its lease; argon2 has wiped it already.
}

std::string Unpadded(const unsigned char* data_, size_t size_)
{
    // The length macro counts the terminating zero, which is cut off again below: 16 bytes give 22
    // characters, 32 bytes give 43.
    std::string text(sodium_base64_ENCODED_LEN(size_, sodium_base64_VARIANT_ORIGINAL_NO_PADDING), '\0');
    sodium_bin2base64(text.data(), text.size(), data_, size_, sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

std::optional<std::string> FromUnpadded(std::string_view text_)
{
    // Decoded data is never longer than its Base64 text, so the text's size is room enough.
    std::string raw(text_.size(), '\0');
    size_t size = 0;
    const char* end = nullptr;
    // Given an end pointer, libsodium stops at the first foreign character and still reports
    // success, so the end must be compared as well.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(raw.data()), raw.size(), text_.data(),
                          text_.size(), nullptr, &size, &end,
                          sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0 ||
        end != text_.data() + text_.size())
    {
        return std::nullopt;
    }
    raw.resize(size);
    return raw;
}

// "name=number" at the front of `text_`; the rest after the separator stays in `text_`.
std::optional<uint32_t> Field(std::string_view& text_, std::string_view name_, char separator_)
{
    if (text_.substr(0, name_.size()) != name_)
    {
        return std::nullopt;
    }
    text_.remove_prefix(name_.size());
    uint32_t value = 0;
    auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
    // The number must have at least one digit, fit 32 bits and be followed by the separator. From
    // "m=65536,t=2,p=1$..." the name "m=" and ',' yield 65536 and leave "t=2,p=1$...".
    if (error != std::errc() || end == text_.data() || end == text_.data() + text_.size() ||
        *end != separator_)
    {
        return std::nullopt;
    }
    text_.remove_prefix(static_cast<size_t>(end - text_.data()) + 1);
    return value;
}

} // namespace

// One hash's working memory, kept from one hash to the next.
struct PasswordHasher::Memory
{
    std::vector<unsigned char> bytes;
};

// A place among the hashes running at once, with its memory.
class PasswordHasher::Lease
{
public:
    // Blocks until a buffer is idle. A thread must not hold two leases: the inner one would clear
    // `t_memory` for the outer, and with a single place it would wait forever.
    explicit Lease(const PasswordHasher& owner_) : _owner(owner_)
    {
        std::unique_lock lock(_owner._mutex);
        _owner._returned.wait(lock, [this] { return !_owner._idle.empty(); });
        _memory = std::move(_owner._idle.back());
        _owner._idle.pop_back();
        t_memory = &_memory->bytes;
    }
    ~Lease()
    {
        // Cleared before the buffer goes back, since another thread may own it right after.
        t_memory = nullptr;
        {
            std::lock_guard lock(_owner._mutex);
            _owner._idle.push_back(std::move(_memory));
        }
        _owner._returned.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

private:
    const PasswordHasher& _owner;
    std::unique_ptr<Memory> _memory;
};

PasswordHasher::PasswordHasher(int64_t opsLimit_, int64_t memLimit_, int parallel_)
    : _opsLimit(opsLimit_), _memLimit(memLimit_)
{
    // The upper bounds are there because argon2 takes passes and KiB as 32-bit numbers.
    if (_opsLimit < static_cast<int64_t>(crypto_pwhash_OPSLIMIT_MIN) ||
        _memLimit < static_cast<int64_t>(crypto_pwhash_MEMLIMIT_MIN) || _opsLimit > UINT32_MAX ||
        _memLimit / 1024 > UINT32_MAX)
    {
        throw std::invalid_argument("password hash limits below libsodium's minimum or out of range");
    }
    // hardware_concurrency may return 0 when the count is unknown; at least one place is needed or
    // every hash would wait forever.
    int places =
        parallel_ > 0 ? parallel_ : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 0; i < places; ++i)
    {
        _idle.push_back(std::make_unique<Memory>());
    }
    // Has to come last: Hash reads both limits and needs an idle buffer.
    _dummyHash = Hash(Crypto::RandomToken(16));
}

// Defined here because destroying the idle buffers needs the complete Memory type.
PasswordHasher::~PasswordHasher() = default;

bool PasswordHasher::Compute(const Params& params_, std::string_view password_, std::string_view salt_,
                             unsigned char* out_, size_t outSize_) const
{
    argon2_context context{};
    context.out = out_;
    context.outlen = static_cast<uint32_t>(outSize_);
    // argon2 reads the password and the salt only (no clearing flags are set).
    context.pwd = reinterpret_cast<uint8_t*>(const_cast<char*>(password_.data()));
    context.pwdlen = static_cast<uint32_t>(password_.size());
    context.salt = reinterpret_cast<uint8_t*>(const_cast<char*>(salt_.data()));
    context.saltlen = static_cast<uint32_t>(salt_.size());
    context.t_cost = params_.passes;
    context.m_cost = params_.memoryKiB;
    context.lanes = params_.lanes;
    // Lanes change the resulting hash, threads only how it is computed. One thread keeps the work
    // on the caller, so a lease stands for one busy core.
    context.threads = 1;
    context.version = ARGON2_VERSION_13;
    context.allocate_cbk = Allocate;
    context.free_cbk = Release;
    context.flags = ARGON2_DEFAULT_FLAGS;
    Lease lease(*this);
    return argon2_ctx(&context, Argon2_id) == ARGON2_OK;
}

std::string PasswordHasher::Hash(std::string_view password_) const
{
    // argon2 takes the length as 32 bits; a longer password would be cut without notice.
    if (password_.size() > UINT32_MAX)
    {
        throw std::runtime_error("password hash failed");
    }
    unsigned char salt[SALT_BYTES];
    randombytes_buf(salt, sizeof(salt));
    unsigned char hash[HASH_BYTES];
    // The limit is in bytes, argon2 counts KiB: 67108864 becomes m=65536.
    Params params{static_cast<uint32_t>(_memLimit / 1024), static_cast<uint32_t>(_opsLimit), 1};
    if (!Compute(params, password_, std::string_view(reinterpret_cast<char*>(salt), sizeof(salt)), hash,
                 sizeof(hash)))
    {
        throw std::runtime_error("password hash failed");
    }
    return fmt::format("$argon2id$v=19$m={0},t={1},p={2}${3}${4}", params.memoryKiB, params.passes,
                       params.lanes, Unpadded(salt, sizeof(salt)), Unpadded(hash, sizeof(hash)));
}

bool PasswordHasher::Verify(const std::string& hash_, std::string_view password_) const
{
    std::string_view text = hash_;
    const std::string_view prefix = "$argon2id$v=19$";
    if (text.substr(0, prefix.size()) != prefix || password_.size() > UINT32_MAX)
    {
        return false;
    }
    text.remove_prefix(prefix.size());
    // Each call consumes its part, so the order must match the text. A failed field may leave the
    // rest misplaced, which does no harm as all three are checked together before any is used.
    auto memoryKiB = Field(text, "m=", ',');
    auto passes = Field(text, "t=", ',');
    auto lanes = Field(text, "p=", '$');
    auto dollar = text.find('$');
    if (!memoryKiB || !passes || !lanes || dollar == std::string_view::npos)
    {
        return false;
    }
    auto salt = FromUnpadded(text.substr(0, dollar));
    // A further '$' in this part is no Base64 character, so the decoding fails and the hash is
    // refused.
    auto expected = FromUnpadded(text.substr(dollar + 1));
    // Bounds keep a corrupted row from asking for more memory or time than any setting would.
    if (!salt || !expected || expected->size() < 16 || expected->size() > 64 || *lanes != 1 ||
        *memoryKiB > 4u * 1024 * 1024 || *passes > 64)
    {
        return false;
    }
    // The output length goes into Argon2's result, so the hash must be computed at the stored
    // length to compare equal.
    std::vector<unsigned char> actual(expected->size());
    // Values too small for argon2, such as t=0 or a salt under 8 bytes, pass the bounds above and
    // are refused here.
    if (!Compute(Params{*memoryKiB, *passes, *lanes}, password_, *salt, actual.data(), actual.size()))
    {
        return false;
    }
    // Compares in constant time, so the duration does not tell how many leading bytes matched.
    return sodium_memcmp(actual.data(), expected->data(), actual.size()) == 0;
}

} // namespace backend
