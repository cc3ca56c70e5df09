#pragma once

// The wire form of the backend's calls, shared with the game's client: paths, field names and the
// typed-value keys. Plain data only.

#include <array>
#include <string_view>

namespace backend::api
{

inline constexpr std::array<std::string_view, 7> DATA_TABLES = {"money", "mission",  "deck", "mail",
                                                                "quest", "purchase", "ads"};

// Typed values in answers.
inline constexpr std::string_view TYPE_TEXT = "S";
inline constexpr std::string_view TYPE_NUMBER = "N";
inline constexpr std::string_view TYPE_BOOL = "BOOL";
inline constexpr std::string_view TYPE_MAP = "M";
inline constexpr std::string_view TYPE_NULL = "NULL";

// Paths. {table}, {inDate}, {fileId}, {uuid} are path segments.
inline constexpr std::string_view PATH_VERSION = "/v1/version";
inline constexpr std::string_view PATH_TIME = "/v1/time";
inline constexpr std::string_view PATH_SIGN_UP = "/v1/auth/signup";
inline constexpr std::string_view PATH_SIGN_IN = "/v1/auth/signin";
inline constexpr std::string_view PATH_FEDERATED_SIGN_IN = "/v1/auth/federated";
inline constexpr std::string_view PATH_USER = "/v1/user";
inline constexpr std::string_view PATH_NICKNAME_CHECK = "/v1/user/nickname/check";
inline constexpr std::string_view PATH_NICKNAME = "/v1/user/nickname";
inline constexpr std::string_view PATH_TABLES = "/v1/tables/"; // + {table} [+ "/" + {inDate}]
inline constexpr std::string_view PATH_CHARTS = "/v1/charts";  // [+ "/" + {fileId}]
inline constexpr std::string_view PATH_COUPONS = "/v1/coupons";
inline constexpr std::string_view PATH_COUPON_USE = "/v1/coupons/use";
inline constexpr std::string_view PATH_MAIL_RECEIVE = "/v1/mail/receive";
inline constexpr std::string_view PATH_REALTIME_RANKS = "/v1/ranks/realtime"; // [+ "/" + {uuid} [+ "/me"]]
inline constexpr std::string_view PATH_REALTIME_RANK_UPDATE = "/v1/ranks/realtime/update";
inline constexpr std::string_view PATH_PERIODIC_RANKS = "/v1/ranks/periodic"; // [+ "/" + {uuid} + "/me"]
inline constexpr std::string_view PATH_LOGS = "/v1/logs";
// Operator calls (the replay verifiers): {id} is a submission id.
inline constexpr std::string_view PATH_OPERATOR_REPLAY_CLAIM = "/v1/operator/replays/claim";
inline constexpr std::string_view PATH_OPERATOR_REPLAYS = "/v1/operator/replays/"; // + {id} + "/verdict"
inline constexpr std::string_view PATH_GAMES_DEVICE_TOKEN = "/games/v1/token";
inline constexpr std::string_view PATH_GAMES_KEYS = "/games/v1/keys";
// The segment after {uuid} that asks for the player's own rank.
inline constexpr std::string_view SEGMENT_ME = "me";

// Query parameters (whole numbers).
inline constexpr std::string_view QUERY_LIMIT = "limit";
inline constexpr std::string_view QUERY_OFFSET = "offset";
inline constexpr std::string_view QUERY_RANGE = "range";

// Request and answer fields.
inline constexpr std::string_view KEY_ID = "id";
inline constexpr std::string_view KEY_PASSWORD = "password";
inline constexpr std::string_view KEY_TOKEN = "token";
inline constexpr std::string_view KEY_EXPIRES_AT = "expiresAt";
inline constexpr std::string_view KEY_GAMER_ID = "gamerId";
inline constexpr std::string_view KEY_FEDERATION = "federation";
inline constexpr std::string_view KEY_EXTRA = "extra";
inline constexpr std::string_view KEY_NICKNAME = "nickname";
inline constexpr std::string_view KEY_ROW = "row";
inline constexpr std::string_view KEY_ROWS = "rows";
inline constexpr std::string_view KEY_IN_DATE = "inDate";
inline constexpr std::string_view KEY_VERSION = "version";
inline constexpr std::string_view KEY_UTC_TIME = "utcTime";
inline constexpr std::string_view KEY_UNIX_MS = "unixMs";
inline constexpr std::string_view KEY_TYPE = "type";
inline constexpr std::string_view KEY_CHART_NAME = "chartName";
inline constexpr std::string_view KEY_SELECTED_CHART_FILE_ID = "selectedChartFileId";
inline constexpr std::string_view KEY_TITLE = "title";
inline constexpr std::string_view KEY_UUID = "uuid";
inline constexpr std::string_view KEY_CODE = "code";
inline constexpr std::string_view KEY_ITEMS = "items";
inline constexpr std::string_view KEY_ITEM = "item";
inline constexpr std::string_view KEY_IDX = "Idx";
inline constexpr std::string_view KEY_ITEM_COUNT = "itemCount";
inline constexpr std::string_view KEY_MAIL_ID = "mailId";
inline constexpr std::string_view KEY_TABLE = "table";
inline constexpr std::string_view KEY_COLUMN = "column";
inline constexpr std::string_view KEY_VALUE = "value";
inline constexpr std::string_view KEY_RANK = "rank";
inline constexpr std::string_view KEY_SCORE = "score";
inline constexpr std::string_view KEY_NEIGHBOURS = "neighbours";
inline constexpr std::string_view KEY_NAME = "name";
inline constexpr std::string_view KEY_PARAMS = "params";
inline constexpr std::string_view KEY_ERROR = "error";
inline constexpr std::string_view KEY_MESSAGE = "message";
inline constexpr std::string_view KEY_ID_TOKEN = "idToken";
inline constexpr std::string_view KEY_PUBLIC_KEY = "publicKey";
inline constexpr std::string_view KEY_TIMESTAMP = "timestamp";
inline constexpr std::string_view KEY_SIGNATURE = "signature";
inline constexpr std::string_view KEY_ACCOUNT_ID = "accountId";
inline constexpr std::string_view KEY_ISSUER = "issuer";
inline constexpr std::string_view KEY_REPLAY = "replay"; // Base64 of the replay's bytes
inline constexpr std::string_view KEY_REPLAYS = "replays";
inline constexpr std::string_view KEY_SUBMISSION_ID = "submissionId";
inline constexpr std::string_view KEY_STATUS = "status";
inline constexpr std::string_view KEY_PENDING = "pending";
inline constexpr std::string_view KEY_GAME_VERSION = "gameVersion";
inline constexpr std::string_view KEY_LIMIT = "limit";
inline constexpr std::string_view KEY_LEASE_UNTIL = "leaseUntil";
inline constexpr std::string_view KEY_VERDICT = "verdict";
inline constexpr std::string_view KEY_REASON = "reason";

// A ranked score's states: pending until a verifier's verdict makes it verified or rejected.
inline constexpr std::string_view STATUS_PENDING = "pending";
inline constexpr std::string_view STATUS_VERIFIED = "verified";
inline constexpr std::string_view STATUS_REJECTED = "rejected";

// The federations a sign-in names: the games service's tokens, and an id with a password.
inline constexpr std::string_view FEDERATION_GOOGLE = "google";
inline constexpr std::string_view FEDERATION_CUSTOM = "custom";

// What a device signs to ask the games-service stand-in for an id token: this prefix followed by
// the timestamp in seconds, as decimal text.
inline constexpr std::string_view GAMES_TOKEN_REQUEST_PREFIX = "mergefront-games-token:";

} // namespace backend::api
