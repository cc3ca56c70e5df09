/*
 * Turns a config file, environment variables and command-line flags into one Settings value, and
 * prints such a value or the option help. A single table drives it: a row ties a key name to a
 * setter and a getter for one field, so the three sources share their parsing and their errors.
 * Load sorts the arguments first, because the path of the config file may be among them, then
 * applies file, environment and flags in turn, so the last write to a field stays. Unknown keys
 * and unreadable values end in std::invalid_argument. A new setting needs a field in Settings and
 * a row in the table.
 */
#include "backend/core_settings.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <stdexcept>

// The POSIX list of "NAME=value" strings, ended by a null pointer. It is declared outside the
// namespace because it must refer to the global C symbol.
extern char** environ;

namespace backend
{

namespace
{

// One row of the settings table. The two functions hide the field's type, so that loading and
// printing can treat strings, numbers, durations and flags alike.
struct Key
{
    // Lower case with underscores: flag names have their dashes replaced and environment names are
    // lowered before the lookup, so a key spelled otherwise could not be reached from there.
    const char* name;
    // Makes Describe print "(set)" or "(unset)" in place of the value, and Help leave out the
    // default.
    bool secret;
    const char* help;
    // Parses the text and stores it; throws std::invalid_argument when the text does not fit the
    // type.
    std::function<void(Settings&, const std::string&)> set;
    std::function<std::string(const Settings&)> get;
};

// Parses a signed decimal number. Text that is empty, not a number or beyond 64 bits makes
// std::stoll throw, and the catch below turns that into the one error that names the setting.
int64_t ParseInt(const std::string& name_, const std::string& value_)
{
    try
    {
        size_t used = 0;
        int64_t result = std::stoll(value_, &used);
        // std::stoll stops at the first character it cannot use, so "12abc" would pass as 12.
        // Comparing the count of characters read with the length refuses it.
        if (used == value_.size())
        {
            return result;
        }
    }
    catch (const std::exception&)
    {
    }
    throw std::invalid_argument(fmt::format("setting {0} needs a whole number", name_));
}

// Accepts just these lower-case spellings; "True" or an empty value throws instead of counting as
// false.
bool ParseBool(const std::string& name_, const std::string& value_)
{
    if (value_ == "1" || value_ == "true" || value_ == "yes" || value_ == "on")
    {
        return true;
    }
    if (value_ == "0" || value_ == "false" || value_ == "no" || value_ == "off")
    {
        return false;
    }
    throw std::invalid_argument(fmt::format("setting {0} needs true or false", name_));
}

// Builds a row for a string field. The value is stored as given, so a setting with a fixed set of
// words, such as log_level, is not checked at this point.
Key Text(const char* name_, bool secret_, const char* help_, std::string Settings::*field_)
{
    return Key{name_, secret_, help_, [field_](Settings& s, const std::string& v) { s.*field_ = v; },
               [field_](const Settings& s)
               {
                   return s.*field_;
               }};
}

// Builds a row for an int or int64_t field; T follows from the member pointer. The lambda keeps
// the name as a bare pointer for its error message, so callers must pass a string literal or other
// text that lives as long as the row.
template <typename T> Key Number(const char* name_, const char* help_, T Settings::*field_)
{
    return Key{name_, false, help_,
               [field_, name_](Settings& s, const std::string& v)
               { s.*field_ = static_cast<T>(ParseInt(name_, v)); },
               [field_](const Settings& s)
               {
                   return std::to_string(s.*field_);
               }};
}

// Reads a duration as milliseconds: digits with a unit, or a bare number that counts as seconds.
// "15m" gives 15 * 60000 = 900000, and "60" gives 60000.
int64_t ParseDurationMs(const std::string& name_, const std::string& value_)
{
    const std::pair<const char*, int64_t> units[] = {
        {"ms", 1}, {"s", 1000}, {"m", 60000}, {"h", 3600000}, {"d", 86400000}};
    for (const auto& [suffix, factor] : units)
    {
        std::string unit = suffix;
        // The value must be longer than the unit, so a lone "s" is not taken as a duration without
        // digits.
        if (value_.size() > unit.size() &&
            value_.compare(value_.size() - unit.size(), unit.size(), unit) == 0)
        {
            std::string digits = value_.substr(0, value_.size() - unit.size());
            // Tells units with a shared ending apart: "500ms" also ends in "s", but "500m" is not
            // all digits, so it could not be read as seconds. A sign or a fraction fails here too,
            // and "1.5h" then throws in the last ParseInt.
            if (digits.find_first_not_of("0123456789") == std::string::npos)
            {
                return ParseInt(name_, digits) * factor;
            }
        }
    }
    return ParseInt(name_, value_) * 1000;
}

// Builds a row for a millisecond field. The getter adds "ms", so printed text can be given back as
// a value: a bare 15000 would be read as seconds.
Key Duration(const char* name_, const char* help_, int64_t Settings::*field_)
{
    return Key{name_, false, help_,
               [field_, name_](Settings& s, const std::string& v) { s.*field_ = ParseDurationMs(name_, v); },
               [field_](const Settings& s)
               {
                   return std::to_string(s.*field_) + "ms";
               }};
}

Key Flag(const char* name_, const char* help_, bool Settings::*field_)
{
    return Key{name_, false, help_,
               [field_, name_](Settings& s, const std::string& v) { s.*field_ = ParseBool(name_, v); },
               [field_](const Settings& s)
               {
                   return std::string(s.*field_ ? "true" : "false");
               }};
}

// The table behind lookup, Describe and Help; its order is the order of their output. It is built
// on the first call and not changed afterwards, so pointers to its rows stay valid.
const std::vector<Key>& Keys()
{
    static const std::vector<Key> keys = {
        Text("listen", false, "HOST:PORT to listen on; port 0 picks a free one", &Settings::listen),
        Text("data_dir", false, "folder of the embedded SQLite file", &Settings::dataDir),
        Text("postgres_url", true, "PostgreSQL connection URL; replaces SQLite when set",
             &Settings::postgresUrl),
        Text("postgres_schema", false, "PostgreSQL schema to use (created when missing)",
             &Settings::postgresSchema),
        Text("redis_addr", false, "HOST:PORT of Redis for the rank cache and the sign-in throttle counts",
             &Settings::redisAddr),
        Text("redis_password", true, "Redis AUTH password", &Settings::redisPassword),
        Text("redis_prefix", false, "prefix of every Redis key of this deployment", &Settings::redisPrefix),
        Number("io_threads", "threads reading and writing sockets", &Settings::ioThreads),
        Number("workers", "threads running requests and storage", &Settings::workers),
        Number("body_limit", "largest request body in bytes (larger: 413)", &Settings::bodyLimit),
        Number("json_max_depth", "deepest JSON nesting accepted (deeper: 400)", &Settings::jsonMaxDepth),
        Duration("read_timeout", "time to receive a whole request, header and body, from its first byte",
                 &Settings::readTimeoutMs),
        Duration("idle_timeout",
                 "time a kept-alive connection may wait for the first byte of its next request",
                 &Settings::idleTimeoutMs),
        Duration("session_ttl", "lifetime of a session token (ms, s, m, h or d)", &Settings::sessionTtlMs),
        Number("password_ops_limit", "argon2id passes", &Settings::passwordOpsLimit),
        Number("password_mem_limit", "argon2id memory in bytes", &Settings::passwordMemLimit),
        Number("throttle_account_failures", "failed sign-ins per account and address per window",
               &Settings::throttleAccountFailures),
        Number("throttle_address_failures", "failed sign-ins per address per window",
               &Settings::throttleAddressFailures),
        Number("throttle_window_seconds", "sign-in throttle window", &Settings::throttleWindowSeconds),
        Flag("trust_forwarded_for", "take the client address from X-Forwarded-For (behind a proxy)",
             &Settings::trustForwardedFor),
        Text("trusted_proxies", false,
             "comma-separated addresses of the proxies whose X-Forwarded-For is taken (empty: any peer)",
             &Settings::trustedProxies),
        Text("sqlite_synchronous", false, "SQLite synchronous mode: FULL (durable) or NORMAL",
             &Settings::sqliteSynchronous),
        Text("games_service_signing_key", true, "Base64 Ed25519 seed of the hosted id-token issuer",
             &Settings::gamesServiceSigningKey),
        Text("games_service_public_key", false,
             "Base64 Ed25519 key that federated id tokens must be signed with",
             &Settings::gamesServicePublicKey),
        Text("games_service_issuer", false, "expected \"iss\" of id tokens", &Settings::gamesServiceIssuer),
        Text("games_service_audience", false, "expected \"aud\" of id tokens",
             &Settings::gamesServiceAudience),
        Number("games_service_token_ttl_seconds", "lifetime of issued id tokens",
               &Settings::gamesServiceTokenTtlSeconds),
        Number("periodic_rank_seconds", "how often the periodic ranking is recomputed",
               &Settings::periodicRankSeconds),
        Duration("rank_cache_check", "how often the Redis rank cache is compared with the database",
                 &Settings::rankCacheCheckMs),
        Text("log_level", false, "debug, info, warning or error", &Settings::logLevel),
        Text("operator_token", true,
             "bearer token of the operator calls (at least 32 characters; config file or environment only)",
             &Settings::operatorToken),
        Number("replay_limit", "largest replay of a ranked score in bytes (larger: 400)",
               &Settings::replayLimit),
        Duration("replay_lease", "how long a claimed replay waits for its verdict before others may claim it",
                 &Settings::replayLeaseMs),
    };
    return keys;
}

// Looks a key up by its exact name and returns null for an unknown one. The caller does not own
// the row.
const Key* Find(const std::string& name_)
{
    for (const auto& key : Keys())
    {
        if (name_ == key.name)
        {
            return &key;
        }
    }
    return nullptr;
}

// Strips blanks at both ends. The "\r" is in the set because std::getline leaves it on lines that
// end in CRLF; text of blanks alone becomes empty.
std::string Trim(const std::string& text_)
{
    auto begin = text_.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
    {
        return "";
    }
    auto end = text_.find_last_not_of(" \t\r");
    return text_.substr(begin, end - begin + 1);
}

// Sets one field on behalf of the three sources. An unknown name is an error, not skipped, so a
// misspelled key stops the start; `source_` tells the reader where to look for it.
void Apply(Settings& settings_, const std::string& name_, const std::string& value_, const char* source_)
{
    const Key* key = Find(name_);
    if (key == nullptr)
    {
        throw std::invalid_argument(fmt::format("unknown setting {0} ({1})", name_, source_));
    }
    key->set(settings_, value_);
}

// Applies the config file line by line, so a key that appears twice keeps its last value. An
// unreadable file or a bad line throws.
void LoadFile(Settings& settings_, const std::string& path_)
{
    std::ifstream in(path_);
    if (!in)
    {
        throw std::invalid_argument(fmt::format("cannot read config file {0}", path_));
    }
    std::string line;
    while (std::getline(in, line))
    {
        line = Trim(line);
        // A comment takes a whole line: a '#' further along belongs to the value.
        if (line.empty() || line[0] == '#')
        {
            continue;
        }
        // Splits at the first '=' so that the value may hold more of them, as padded Base64 and
        // connection URLs do.
        auto eq = line.find('=');
        if (eq == std::string::npos)
        {
            throw std::invalid_argument(fmt::format("config line without '=' in {0}", path_));
        }
        Apply(settings_, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)), "config file");
    }
}

} // namespace

// Without `rest_`, positional arguments and unknown flags are errors. With it, both are handed
// back in their order, for a caller that has options of its own.
Settings Settings::Load(const std::vector<std::string>& args_, std::vector<std::string>* rest_)
{
    Settings settings;
    // Flags first into a list, so the config file they name can be read before them.
    std::vector<std::pair<std::string, std::string>> flags;
    std::string configPath;
    for (size_t i = 0; i < args_.size(); ++i)
    {
        const std::string& arg = args_[i];
        // rfind with position 0 tests just the start of the string, so this is a prefix check.
        if (arg.rfind("--", 0) != 0)
        {
            if (rest_ == nullptr)
            {
                throw std::invalid_argument(fmt::format("unexpected argument {0}", arg));
            }
            rest_->push_back(arg);
            continue;
        }
        std::string name = arg.substr(2);
        std::string value;
        auto eq = name.find('=');
        // Both "--workers=8" and "--workers 8" are taken. Only the first '=' splits, so the value
        // may contain others.
        if (eq != std::string::npos)
        {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        else
        {
            if (i + 1 >= args_.size())
            {
                throw std::invalid_argument(fmt::format("flag --{0} needs a value", name));
            }
            // Takes the next argument whatever it looks like, even one that begins with "--", and
            // moves the loop past it.
            value = args_[++i];
        }
        // Done before the comparisons below, so "--operator-token" and "--operator_token" are
        // refused alike. Options handed back carry the underscore spelling too: "--user-id=7"
        // returns as "--user_id" and "7".
        std::replace(name.begin(), name.end(), '-', '_');
        if (name == "config")
        {
            configPath = value;
        }
        else if (Find(name) == nullptr && rest_ != nullptr)
        {
            // Sub-command options (admin) are not settings: hand them back.
            rest_->push_back("--" + name);
            rest_->push_back(value);
        }
        else if (name == "operator_token")
        {
            // Every user of the machine can read a command line.
            throw std::invalid_argument("operator_token is read from the config file or "
                                        "MF_BACKEND_OPERATOR_TOKEN, never from a flag");
        }
        else
        {
            // Kept for later, since flags must win over the file and the environment. When `rest_`
            // is null an unknown name lands here as well, and Apply reports it.
            flags.emplace_back(name, value);
        }
    }
    // A path given by flag wins over the variable. With neither, or with an empty path, no file is
    // read.
    if (const char* envConfig = std::getenv("MF_BACKEND_CONFIG"); configPath.empty() && envConfig != nullptr)
    {
        configPath = envConfig;
    }
    if (!configPath.empty())
    {
        LoadFile(settings, configPath);
    }
    for (char** env = environ; env != nullptr && *env != nullptr; ++env)
    {
        std::string entry = *env;
        const std::string prefix = "MF_BACKEND_";
        auto eq = entry.find('=');
        // The rest of the process environment is none of our concern. Past the prefix an unknown
        // name does throw, so a misspelled variable is noticed.
        if (entry.rfind(prefix, 0) != 0 || eq == std::string::npos)
        {
            continue;
        }
        std::string name = entry.substr(prefix.size(), eq - prefix.size());
        // The cast to unsigned char matters: std::tolower has undefined behaviour for negative
        // values, which a plain char can hold. MF_BACKEND_IO_THREADS becomes io_threads.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // The path was used above and has no row in the table, so Apply would refuse it as
        // unknown.
        if (name == "config")
        {
            continue;
        }
        Apply(settings, name, entry.substr(eq + 1), "environment");
    }
    for (const auto& [name, value] : flags)
    {
        Apply(settings, name, value, "flag");
    }
    // Checked once the sources are merged, so a short token in the file does no harm if the
    // environment replaces it. Empty is allowed and means there is no token.
    if (!settings.operatorToken.empty() && settings.operatorToken.size() < 32)
    {
        throw std::invalid_argument("operator_token must have at least 32 characters");
    }
    return settings;
}

// Reads the values through the same rows that set them, so the output shows what was loaded, after
// the sources were merged.
std::string Settings::Describe() const
{
    std::string text;
    for (const auto& key : Keys())
    {
        std::string value = key.get(*this);
        if (key.secret)
        {
            value = value.empty() ? "(unset)" : "(set)";
        }
        text += fmt::format("{0} = {1}\n", key.name, value);
    }
    return text;
}

// Takes the defaults from a fresh Settings, so the text follows the initializers in the header.
// Names are padded to 34 columns to line up the descriptions, and an empty default gets no
// brackets.
std::string Settings::Help()
{
    std::string text;
    Settings defaults;
    for (const auto& key : Keys())
    {
        std::string name = key.name;
        std::replace(name.begin(), name.end(), '_', '-');
        std::string value = key.secret ? "" : key.get(defaults);
        text += fmt::format("  --{0:<34} {1}{2}\n", name, key.help, value.empty() ? "" : " [" + value + "]");
    }
    return text;
}

} // namespace backend
