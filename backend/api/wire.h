#pragma once

// The wire form of the backend's calls, shared with the game's client: paths, field names and the
// typed-value keys. Plain data only.

#include <array>
#include <string_view>

namespace backend::api
{

inline constexpr std::array<std::string_view, 7> dataTables = {"money", "mission",  "deck", "mail",
                                                               "quest", "purchase", "ads"};

// Typed values in answers.
inline constexpr std::string_view typeText = "S";
inline constexpr std::string_view typeNumber = "N";
inline constexpr std::string_view typeBool = "BOOL";
inline constexpr std::string_view typeMap = "M";
inline constexpr std::string_view typeNull = "NULL";

// Paths. {table}, {inDate}, {fileId}, {uuid} are path segments.
inline constexpr std::string_view pathVersion = "/v1/version";
inline constexpr std::string_view pathTime = "/v1/time";
inline constexpr std::string_view pathSignUp = "/v1/auth/signup";
inline constexpr std::string_view pathSignIn = "/v1/auth/signin";
inline constexpr std::string_view pathFederatedSignIn = "/v1/auth/federated";
inline constexpr std::string_view pathUser = "/v1/user";
inline constexpr std::string_view pathNicknameCheck = "/v1/user/nickname/check";
inline constexpr std::string_view pathNickname = "/v1/user/nickname";
inline constexpr std::string_view pathTables = "/v1/tables/"; // + {table} [+ "/" + {inDate}]
inline constexpr std::string_view pathCharts = "/v1/charts";  // [+ "/" + {fileId}]
inline constexpr std::string_view pathCoupons = "/v1/coupons";
inline constexpr std::string_view pathCouponUse = "/v1/coupons/use";
inline constexpr std::string_view pathMailReceive = "/v1/mail/receive";
inline constexpr std::string_view pathRealtimeRanks = "/v1/ranks/realtime"; // [+ "/" + {uuid} [+ "/me"]]
inline constexpr std::string_view pathRealtimeRankUpdate = "/v1/ranks/realtime/update";
inline constexpr std::string_view pathPeriodicRanks = "/v1/ranks/periodic"; // [+ "/" + {uuid} + "/me"]
inline constexpr std::string_view pathLogs = "/v1/logs";
inline constexpr std::string_view pathGamesDeviceToken = "/games/v1/token";
inline constexpr std::string_view pathGamesKeys = "/games/v1/keys";
// The segment after {uuid} that asks for the player's own rank.
inline constexpr std::string_view segmentMe = "me";

// Query parameters (whole numbers).
inline constexpr std::string_view queryLimit = "limit";
inline constexpr std::string_view queryOffset = "offset";
inline constexpr std::string_view queryRange = "range";

// Request and answer fields.
inline constexpr std::string_view keyId = "id";
inline constexpr std::string_view keyPassword = "password";
inline constexpr std::string_view keyToken = "token";
inline constexpr std::string_view keyExpiresAt = "expiresAt";
inline constexpr std::string_view keyGamerId = "gamerId";
inline constexpr std::string_view keyFederation = "federation";
inline constexpr std::string_view keyExtra = "extra";
inline constexpr std::string_view keyNickname = "nickname";
inline constexpr std::string_view keyRow = "row";
inline constexpr std::string_view keyRows = "rows";
inline constexpr std::string_view keyInDate = "inDate";
inline constexpr std::string_view keyVersion = "version";
inline constexpr std::string_view keyUtcTime = "utcTime";
inline constexpr std::string_view keyUnixMs = "unixMs";
inline constexpr std::string_view keyType = "type";
inline constexpr std::string_view keyChartName = "chartName";
inline constexpr std::string_view keySelectedChartFileId = "selectedChartFileId";
inline constexpr std::string_view keyTitle = "title";
inline constexpr std::string_view keyUuid = "uuid";
inline constexpr std::string_view keyCode = "code";
inline constexpr std::string_view keyItems = "items";
inline constexpr std::string_view keyItem = "item";
inline constexpr std::string_view keyIdx = "Idx";
inline constexpr std::string_view keyItemCount = "itemCount";
inline constexpr std::string_view keyMailId = "mailId";
inline constexpr std::string_view keyTable = "table";
inline constexpr std::string_view keyColumn = "column";
inline constexpr std::string_view keyValue = "value";
inline constexpr std::string_view keyRank = "rank";
inline constexpr std::string_view keyScore = "score";
inline constexpr std::string_view keyNeighbours = "neighbours";
inline constexpr std::string_view keyName = "name";
inline constexpr std::string_view keyParams = "params";
inline constexpr std::string_view keyError = "error";
inline constexpr std::string_view keyMessage = "message";
inline constexpr std::string_view keyIdToken = "idToken";
inline constexpr std::string_view keyPublicKey = "publicKey";
inline constexpr std::string_view keyTimestamp = "timestamp";
inline constexpr std::string_view keySignature = "signature";
inline constexpr std::string_view keyAccountId = "accountId";
inline constexpr std::string_view keyIssuer = "issuer";

// The federations a sign-in names: the games service's tokens, and an id with a password.
inline constexpr std::string_view federationGoogle = "google";
inline constexpr std::string_view federationCustom = "custom";

// What a device signs to ask the games-service stand-in for an id token: this prefix followed by
// the timestamp in seconds, as decimal text.
inline constexpr std::string_view gamesTokenRequestPrefix = "mergefront-games-token:";

} // namespace backend::api
