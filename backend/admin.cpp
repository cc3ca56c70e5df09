// Operator commands. They open the service's storage directly (the same settings as `serve`), so
// they work with the server running or stopped.
#include "backend/api/wire.h"
#include "backend/core_backend.h"
#include "backend/core_clock.h"
#include "backend/core_columns.h"
#include "backend/core_crypto.h"
#include "backend/core_failure.h"
#include "backend/store_schema.h"

#include <boost/json.hpp>
#include <fstream>
#include <iostream>
#include <map>
#include <sodium.h>
#include <sstream>

namespace json = boost::json;

namespace backend
{

namespace
{

const char* adminHelp = R"(admin commands:
  set-version --version V --type 1|2       latest version; type 2 forces an update
  create-coupon --code C --uuid U --title T
  upload-chart --name N --file PATH [--format json|csv] [--select true]
  select-chart --name N --file-id ID
  list-charts
  post-mail --idx REWARD_ID --count N --title T
  logs [--name BuyItem|Mail|GameResult] [--limit N]
  rows (--user GAMER_ID | --login ID) [--table T]
  rankings [--offset N] [--limit N]
  snapshot-rank                              recompute the periodic ranking now
  reset-rank                                 empty the real-time ranking (a new season)
  migrate                                    apply migrations and list them
  games-keygen                               print a new games-service signing key and its public key
  operator-token                             print a new random operator token (a config line)
  replays [--status pending] [--limit 20]    ranked scores and their verdicts, newest first
  verdict --id N --verdict verified|rejected [--reason TEXT]
                                             decide a pending score by hand
)";

// The command's options as name and value pairs. Every option takes a value, even a switch such as
// "--select true", because the words are read two at a time. When a name is repeated, the last
// value wins.
class Options
{
public:
    explicit Options(const std::vector<std::string>& rest_)
    {
        for (size_t i = 0; i + 1 < rest_.size(); i += 2)
        {
            // The two leading dashes are cut off, so "--count 3" is stored as "count" with the
            // value "3", and the getters are asked for names without dashes.
            _values[rest_[i].substr(2)] = rest_[i + 1];
        }
    }

    // For required options: a missing one ends the command with an exception. An option given as
    // empty text counts as present, so a caller that needs real text has to check for it.
    std::string Get(const std::string& name_) const
    {
        auto it = _values.find(name_);
        if (it == _values.end())
        {
            throw std::invalid_argument("missing option --" + name_);
        }
        return it->second;
    }

    std::string Get(const std::string& name_, const std::string& fallback_) const
    {
        auto it = _values.find(name_);
        return it == _values.end() ? fallback_ : it->second;
    }

    // The fallback covers only a missing option. A value that does not start with a number, or
    // does not fit, makes std::stoll throw instead of falling back.
    int64_t Number(const std::string& name_, int64_t fallback_) const
    {
        auto it = _values.find(name_);
        return it == _values.end() ? fallback_ : std::stoll(it->second);
    }

private:
    std::map<std::string, std::string> _values;
};

// Binary mode keeps the file's bytes as they are, line ends included. An empty file gives an empty
// string; only a file that cannot be opened throws.
std::string ReadFile(const std::string& path_)
{
    std::ifstream in(path_, std::ios::binary);
    if (!in)
    {
        throw std::invalid_argument("cannot read " + path_);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Goes through the known tables and skips those that do not match, so an empty table_ prints all
// of them and an unknown name prints nothing.
void PrintRows(Backend& backend_, int64_t userId_, const std::string& table_)
{
    for (auto name : api::DATA_TABLES)
    {
        std::string table(name);
        if (!table_.empty() && table != table_)
        {
            continue;
        }
        std::cout << table << ": " << json::serialize(backend_.gameData().List(userId_, table, 100)) << "\n";
    }
}

} // namespace

// Runs one command and returns the process's exit code: 0 when it is done or help was asked for, 2
// when the command is missing or unknown. Bad options and failed lookups do not return a code
// here; they leave as exceptions. The two commands that only make keys or tokens come before the
// settings are loaded, so they need neither a configuration nor the storage.
int RunAdmin(const std::vector<std::string>& args_)
{
    if (args_.empty() || args_[0] == "help" || args_[0] == "--help")
    {
        std::cout << adminHelp;
        return args_.empty() ? 2 : 0;
    }
    std::string command = args_[0];
    if (command == "games-keygen")
    {
        unsigned char seed[crypto_sign_SEEDBYTES];
        randombytes_buf(seed, sizeof(seed));
        std::string seedText(reinterpret_cast<char*>(seed), sizeof(seed));
        // The signer is built only to obtain the public key that belongs to this seed; nothing is
        // signed. Both lines come from the same seed and have to be used as a pair.
        IdTokenSigner signer(seedText, "", "", 0);
        std::cout << "games_service_signing_key = " << Crypto::ToBase64(seedText, false) << "\n"
                  << "games_service_public_key = " << Crypto::ToBase64(signer.publicKey(), false) << "\n";
        sodium_memzero(seed, sizeof(seed));
        return 0;
    }
    if (command == "operator-token")
    {
        // The token is only printed, not stored here, so the operator has to copy the line into
        // the configuration.
        std::cout << "operator_token = " << Crypto::RandomToken(32) << "\n";
        return 0;
    }
    std::vector<std::string> rest;
    // Load gets the words after the command and fills rest, from which the options are then built,
    // so it has to run before them.
    Settings settings = Settings::Load(std::vector<std::string>(args_.begin() + 1, args_.end()), &rest);
    Options options(rest);
    Backend backend(settings, false);

    if (command == "migrate")
    {
        for (const auto& name : Schema::Applied(backend.database()))
        {
            std::cout << name << "\n";
        }
    }
    else if (command == "set-version")
    {
        backend.content().SetVersion(options.Get("version"), static_cast<int>(options.Number("type", 1)));
        std::cout << json::serialize(backend.content().Version()) << "\n";
    }
    else if (command == "create-coupon")
    {
        // The length is counted in bytes, not letters, so a code with non-ASCII characters reaches
        // the limit sooner. The check comes before the store is touched.
        if (options.Get("code").empty() || options.Get("code").size() > Content::MAX_COUPON_CODE)
        {
            // Players could never use it: a use of a longer code is answered as unknown.
            throw std::invalid_argument("a coupon code has 1 to 128 bytes");
        }
        backend.contentStore().CreateCoupon(options.Get("code"), options.Get("uuid"),
                                            options.Get("title", ""), backend.clock().NowMs());
        std::cout << "coupon " << options.Get("uuid") << " created\n";
    }
    else if (command == "upload-chart")
    {
        std::string path = options.Get("file");
        // Without --format the file's ending decides: "stage.csv" is read as CSV, while
        // "stage.CSV" and anything else count as JSON. The length test comes first because substr
        // would throw on a start beyond the end of a short path.
        std::string format =
            options.Get("format", path.size() > 4 && path.substr(path.size() - 4) == ".csv" ? "csv" : "json");
        // What gets stored is the parser's result, not the file's own text. Reading and parsing
        // come before the upload, so an unreadable file leaves the store as it was.
        std::string rows = Content::ParseChartFile(ReadFile(path), format == "csv");
        int64_t fileId =
            backend.contentStore().UploadChart(options.Get("name"), rows, backend.clock().NowMs());
        // A new chart is selected at once unless told otherwise. Only the exact word "true"
        // selects it, so "--select yes" uploads the file without selecting it.
        if (options.Get("select", "true") == "true")
        {
            backend.contentStore().SelectChart(options.Get("name"), fileId);
        }
        std::cout << "chart " << options.Get("name") << " file " << fileId << "\n";
    }
    else if (command == "select-chart")
    {
        backend.contentStore().SelectChart(options.Get("name"), options.Number("file_id", 0));
        std::cout << "selected\n";
    }
    else if (command == "list-charts")
    {
        std::cout << json::serialize(backend.content().ChartList()) << "\n";
    }
    else if (command == "post-mail")
    {
        int64_t count = options.Number("count", 1);
        // Refused before posting, so a count of zero or less never reaches the store.
        if (count <= 0)
        {
            throw std::invalid_argument("--count must be above 0");
        }
        int64_t mailId = backend.contentStore().PostMail(options.Get("idx"), count, options.Get("title", ""),
                                                         backend.clock().NowMs());
        std::cout << "mail " << mailId << " posted\n";
    }
    else if (command == "logs")
    {
        for (const auto& log :
             backend.contentStore().Logs(options.Get("name", ""), options.Number("limit", 50)))
        {
            std::cout << log.logId << " " << log.createdAt << " user " << log.userId << " " << log.name << " "
                      << log.params << "\n";
        }
    }
    else if (command == "rows")
    {
        int64_t userId = options.Number("user", 0);
        // 0 stands for "no --user given", and the account is then looked up by its login id. If
        // both options are given, --user wins; if neither is, the missing --login is reported.
        if (userId == 0)
        {
            auto account = backend.accountStore().FindByLogin(options.Get("login"));
            if (!account)
            {
                throw std::invalid_argument("no account with this login id");
            }
            userId = account->userId;
        }
        PrintRows(backend, userId, options.Get("table", ""));
    }
    else if (command == "rankings")
    {
        auto& rankings = backend.rankings();
        std::cout << json::serialize(rankings.RealtimeTop(
                         rankings.realtimeUuid(), options.Number("offset", 0), options.Number("limit", 20)))
                  << "\n";
    }
    else if (command == "replays")
    {
        for (const auto& submission :
             backend.submissionStore().List(options.Get("status", ""), options.Number("limit", 20)))
        {
            // The reason follows the status only when there is one, as in "rejected: reason text",
            // so a submission without a reason ends with its bare status.
            std::cout << submission.id << " " << submission.createdAt << " user " << submission.userId
                      << " score " << submission.score << " version " << submission.gameVersion << " "
                      << submission.status << (submission.reason.empty() ? "" : ": " + submission.reason)
                      << "\n";
        }
    }
    else if (command == "verdict")
    {
        // The decision comes first, so the line below is printed only if Decide returned without
        // an exception. The verdict must be given, while the reason may be left out.
        backend.submissions().Decide(options.Number("id", 0), options.Get("verdict"),
                                     options.Get("reason", ""));
        std::cout << "submission " << options.Number("id", 0) << " " << options.Get("verdict") << "\n";
    }
    else if (command == "reset-rank")
    {
        // Takes effect at once, without asking for confirmation.
        backend.rankings().Reset();
        std::cout << "real-time ranking emptied\n";
    }
    else if (command == "snapshot-rank")
    {
        backend.rankings().SnapshotPeriodic();
        std::cout << "periodic ranking recomputed\n";
    }
    else
    {
        // An unknown command is noticed only here, after the settings were loaded and the backend
        // was built, so a failure in either of those is reported first. The help goes to the error
        // stream in this case, which keeps standard output free for results.
        std::cerr << "unknown admin command " << command << "\n" << adminHelp;
        return 2;
    }
    return 0;
}

} // namespace backend
