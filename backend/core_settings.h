#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace backend
{

// Every setting of the service. Read in this order, later sources winning: built-in defaults, the
// config file (`--config FILE`, lines of `key = value`), the environment (`MF_BACKEND_<KEY>`), flags
// (`--key value` with dashes for underscores). Secrets have no default and are never printed.
struct Settings
{
    std::string listen = "127.0.0.1:8080";
    std::string dataDir = "./data";
    std::string postgresUrl;    // secret: may carry the database password
    std::string postgresSchema; // empty: the connection's default schema
    std::string redisAddr;      // host:port; empty keeps rankings in the database
    std::string redisPassword;  // secret
    std::string redisPrefix = "mergefront:";
    int ioThreads = 2;
    int workers = 32;
    int64_t bodyLimit = 64 * 1024;
    int jsonMaxDepth = 32;
    int64_t readTimeoutMs = 15000;
    int64_t idleTimeoutMs = 60000;
    int64_t sessionTtlMs = 30LL * 24 * 3600 * 1000;
    // Argon2id cost; the defaults are the OWASP recommendation (19 MiB, 2 passes). Tests lower them.
    int64_t passwordOpsLimit = 2;
    int64_t passwordMemLimit = 19LL * 1024 * 1024;
    int throttleAccountFailures = 10;
    int throttleAddressFailures = 100;
    int throttleWindowSeconds = 15 * 60;
    bool trustForwardedFor = false;
    std::string trustedProxies; // comma-separated peer addresses whose X-Forwarded-For counts; empty: any
    std::string sqliteSynchronous = "FULL";
    std::string gamesServiceSigningKey; // secret: Base64 Ed25519 seed; empty leaves the issuer off
    std::string gamesServicePublicKey;  // Base64 Ed25519 public key; empty derives it from the signing key
    std::string gamesServiceIssuer = "https://games.mergefront.invalid";
    std::string gamesServiceAudience = "mergefront-backend";
    int64_t gamesServiceTokenTtlSeconds = 3600;
    int periodicRankSeconds = 3600;
    int64_t rankCacheCheckMs = 10000;
    std::string logLevel = "info";
    // secret: the bearer token of the operator calls (the replay verifiers); empty turns them off.
    // Read from the config file or the environment only, never from a flag.
    std::string operatorToken;
    int64_t replayLimit = 32 * 1024; // largest replay in bytes
    int64_t replayLeaseMs = 60000;   // how long a claimed replay waits for its verdict

    // Fills the fields from `args_` (flags after the sub-command) and `environ`. Throws
    // std::invalid_argument naming the bad key; values are never echoed.
    static Settings Load(const std::vector<std::string>& args_, std::vector<std::string>* rest_ = nullptr);

    // One line per setting, secrets shown only as set or unset.
    std::string Describe() const;

    // Help text for --help.
    static std::string Help();
};

} // namespace backend
