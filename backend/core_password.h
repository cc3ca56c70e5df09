#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace backend
{

// Argon2id password hashes in the standard encoded form ("$argon2id$v=19$m=...,t=...,p=...$salt$hash",
// the form libsodium writes and reads). At most one hash per core runs at a time, each in a working
// memory that is kept for the next hash instead of mapped and faulted in anew every time: that
// mapping, not the hashing, is what kept sign-ins from growing with cores.
class PasswordHasher
{
public:
    // `parallel_` hashes at once (0: one per core).
    PasswordHasher(int64_t opsLimit_, int64_t memLimit_, int parallel_ = 0);
    ~PasswordHasher();
    PasswordHasher(const PasswordHasher&) = delete;
    PasswordHasher& operator=(const PasswordHasher&) = delete;

    // Throws std::runtime_error when the hash cannot be computed (out of memory).
    std::string Hash(std::string_view password_) const;
    // False for a wrong password and for anything that is not an argon2id hash.
    bool Verify(const std::string& hash_, std::string_view password_) const;
    // A hash of a random password, verified against when the account is unknown so that the
    // answer takes as long as for a known one.
    const std::string& DummyHash() const { return _dummyHash; }

    int64_t opsLimit() const { return _opsLimit; }
    int64_t memLimit() const { return _memLimit; }

private:
    struct Memory;
    class Lease;
    struct Params
    {
        uint32_t memoryKiB;
        uint32_t passes;
        uint32_t lanes;
    };
    // The raw hash of `password_` with these parameters into `out_`; false when argon2 refuses them.
    bool Compute(const Params& params_, std::string_view password_, std::string_view salt_,
                 unsigned char* out_, size_t outSize_) const;

    int64_t _opsLimit;
    int64_t _memLimit;
    std::string _dummyHash;
    mutable std::mutex _mutex;
    mutable std::condition_variable _returned;
    mutable std::vector<std::unique_ptr<Memory>> _idle;
};

} // namespace backend
