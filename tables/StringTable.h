/*
 * Declares the text rows, the table that holds them and the ids by which code asks for them. The
 * table template reads each row through the row class's column list and indexes it by its id; the
 * lookups then choose one of the row's texts by language code. The language is not stored in the
 * table: a static callback supplies it, so it can be connected before or after the rows are
 * loaded. Until both are in place, lookups in the current language give empty text.
 */
#pragma once
// Every text shown to the player, by id, in four languages. There is no fall-back language.

#include "tables/Table.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace mf
{

// ISO 639-1 codes of the four languages.
struct LanguageISOCode
{
    // GetString compares against these values exactly, so a language source must return them in
    // this lower-case form. The Spanish code also selects the separator in FormatAmount.
    static constexpr std::string_view KOR = "ko";
    static constexpr std::string_view ENG = "en";
    static constexpr std::string_view JPN = "ja";
    static constexpr std::string_view ESP = "es";
};

// One row of the table. Its fields are filled only through the column list, which binds private
// members by pointer; after loading, the class offers read access alone. The table's index holds
// pointers to these rows, so a row must stay at its address while it is indexed.
class StringTableInfo : public ITableInfo
{
public:
    // The key under which Table indexes the row, and the id named in its read and duplicate
    // errors.
    int GetID() const override { return _id; }
    int id() const { return _id; }
    // Like the other text getters, returns a reference into the row, valid only as long as the row
    // itself.
    const std::string& kor() const { return _kor; }
    const std::string& eng() const { return _eng; }
    const std::string& jpn() const { return _jpn; }
    const std::string& esp() const { return _esp; }

    // Having this function makes the class a RecordType, so an array of it is read object by
    // object through ReadRecord instead of as plain cells.
    static std::span<const TableColumn> Columns();

private:
    // Kept when a row has no "ID" key, since ReadRecord skips absent columns. A key whose cell is
    // not an integer gives 0 instead. Two rows without the key therefore share the id -1 and count
    // as duplicates.
    int _id = -1;
    // A text whose key is absent or whose cell is null stays empty, and GetString returns it as it
    // is, without trying another language. A number in the cell is stored as its text.
    std::string _kor;
    std::string _eng;
    std::string _jpn;
    std::string _esp;
};

// Keeps the default indexing of Table: a repeated id throws TableDuplicateKeyError, the first row
// with that id stays, and the rows after the repeated one are not indexed. When loaded into an
// existing table of this kind, its rows are added to that table under the same rule.
class StringTable final : public Table<StringTableInfo>
{
public:
    // The current language code; the option manager connects its own setting here.
    using LanguageSource = std::function<std::string()>;
    static void SetLanguageSource(LanguageSource source_);
    // Returns the code by value, fresh from the source on each call; nothing is cached.
    static std::string languageISOCode();

    // The row's text in the current language, or empty text.
    const std::string& GetString(int id_) const;
    // Uses the given code and does not consult the language source, so it works before one is
    // connected. An unknown id and an unknown code both give empty text, so the caller cannot tell
    // them apart.
    const std::string& GetString(int id_, std::string_view languageCode_) const;
    // The call every screen uses: empty text while the string table is not loaded.
    static std::string Get(int id_);
    // "{0:n0}": a whole number with the digit group separator of the language (1.000 in Spanish,
    // where 1,000 would read as one).
    static std::string FormatAmount(int64_t amount_, std::string_view languageCode_);

    // Ids that code refers to by name. The values must match the "ID" cells of the table, because
    // a constant without a row shows as empty text. They have gaps, so they cannot be walked as a
    // range; All lists them instead.
    struct ID
    {
        static constexpr int REVIEW_REQUEST = 100;
        static constexpr int PLAYER_BASE = 1001;
        static constexpr int ENEMY_BASE = 3001;
        static constexpr int HP = 900001;
        static constexpr int ATTACK = 900002;
        static constexpr int CRITICAL_PERCENT = 900003;
        static constexpr int AVOID_PERCENT = 900004;
        static constexpr int MOVE_DESCRIPTION = 900005;
        static constexpr int ATTACK_DESCRIPTION = 900006;
        static constexpr int LEVEL = 900007;
        static constexpr int LEVEL_UP = 900008;
        static constexpr int LEVEL_UP_CONFIRM = 900009;
        static constexpr int MAX_LEVEL = 900010;
        static constexpr int BASE = 900011;
        static constexpr int CHARACTER = 900012;
        static constexpr int EQUIP = 900013;
        static constexpr int RELEASE = 900014;
        static constexpr int EQUIP_STATE = 900015;
        static constexpr int YES = 900021;
        static constexpr int NO = 900022;
        static constexpr int OK = 900023;
        static constexpr int DAY = 900031;
        static constexpr int HOUR = 900032;
        static constexpr int MINUTE = 900033;
        static constexpr int SECOND = 900034;
        static constexpr int BUFF_ATK = 900041;
        static constexpr int BUFF_AVOID = 900042;
        static constexpr int BUFF_CRITICAL = 900043;
        static constexpr int ITEM_CASH = 900051;
        static constexpr int ITEM_GOLD = 900052;
        static constexpr int ITEM_GEM = 900053;
        static constexpr int ITEM_CARD = 900054;
        static constexpr int ITEM_CARD_PIECE = 900055;
        static constexpr int SHOP = 900101;
        static constexpr int DECK = 900102;
        static constexpr int BATTLE = 900103;
        static constexpr int RANKING_BATTLE = 900104;
        static constexpr int ADVERTISING = 900105;
        static constexpr int WATCH_ADS = 900106;
        static constexpr int SHOP_TAB_PACKAGE = 900201;
        static constexpr int SHOP_TAB_CARD = 900202;
        static constexpr int SHOP_TAB_CARD_PIECE = 900203;
        static constexpr int SHOP_TAB_GEM = 900204;
        static constexpr int SHOP_TAB_GOLD = 900205;
        static constexpr int OPTION_TITLE = 900701;
        static constexpr int OPTION_ACCOUNT_NAME = 900702;
        static constexpr int OPTION_SOUND_NAME = 900703;
        static constexpr int OPTION_LANGUAGE_NAME = 900704;
        static constexpr int OPTION_TUTORIAL_NAME = 900705;
        static constexpr int OPTION_COUPON_NAME = 900706;
        static constexpr int OPTION_TUTORIAL_SHOW = 900711;
        static constexpr int OPTION_COUPON_OK = 900712;
        static constexpr int RANKING_REWARD_PROGRESS = 900801;
        static constexpr int RANKING_REWARD_REWARD = 900802;
        static constexpr int RANKING_REWARD_COMPLETE = 900803;
        static constexpr int RANKING_BATTLE_TITLE = 900811;
        static constexpr int RANKING_BATTLE_START = 900812;
        static constexpr int RANKING_BATTLE_MY_RANK = 900813;
        static constexpr int CHAPTER = 900901;
        static constexpr int STAGE = 900902;
        static constexpr int REMAIN_WAVE = 901001;
        static constexpr int CURRENT_TURN = 901002;
        static constexpr int END_TURN = 901003;
        static constexpr int WIN = 902001;
        static constexpr int LOSE = 902002;
        static constexpr int RESULT_DESCRIPTION = 902003;
        static constexpr int MAIL_TITLE = 902101;
        static constexpr int MAIL_RECEIVE = 902102;
        static constexpr int MAIL_ALL_RECEIVE = 902103;
        static constexpr int SYSTEM_MESSAGE_LOGIN_SUCCESS = 903001;
        static constexpr int SYSTEM_MESSAGE_LOGIN_FAILED = 903002;
        static constexpr int SYSTEM_MESSAGE_GOOGLE_LOGIN_FAILED = 903003;
        static constexpr int SYSTEM_MESSAGE_SERVER_COUPON_ERROR = 903004;
        static constexpr int SYSTEM_MESSAGE_SERVER_RANK_ERROR = 903005;
        static constexpr int SYSTEM_MESSAGE_SERVER_RANK_COUNTED_ERROR = 903006;
        static constexpr int GAME_MESSAGE_PLAYER_TURN = 905001;
        static constexpr int GAME_MESSAGE_PLAYER_ACTION = 905002;
        static constexpr int GAME_MESSAGE_ENEMY_TRUN = 905003;
        // The name prefix does not fix the number range: these SYSTEM_MESSAGE ids start at 905101,
        // while those above start at 903001.
        static constexpr int SYSTEM_MESSAGE_DAMAGE = 905101;
        static constexpr int SYSTEM_MESSAGE_BUFF_ACTION = 905102;
        static constexpr int SYSTEM_MESSAGE_TURN_NUMBER = 905103;
        static constexpr int POPUP_MESSAGE_NOT_ENOUGH_MP = 908001;
        static constexpr int POPUP_MESSAGE_OVER_EQUIP_CARD_COUNT = 908002;
        static constexpr int POPUP_MESSAGE_OVER_COST = 908003;
        static constexpr int POPUP_MESSAGE_NOT_OWN = 908004;
        static constexpr int POPUP_MESSAGE_BUY_RESULT_SUCCESS = 908011;
        static constexpr int POPUP_MESSAGE_BUY_RESULT_FAIL_NOT_ENOUGH_AMOUNT = 908012;
        static constexpr int POPUP_MESSAGE_BUY_RESULT_FAIL_ALREADY_PURCHASED = 908014;
        // Declared out of numeric order, after 908014 and before 908015, so look through the whole
        // group before choosing a new number.
        static constexpr int POPUP_MESSAGE_BUY_RESULT_FAIL_UNAVAILABLE = 908017;
        static constexpr int POPUP_MESSAGE_FAIL = 908015;
        static constexpr int POPUP_MESSAGE_CHECK_MAIL = 908016;
        static constexpr int POPUP_MESSAGE_QUIT = 908031;
        static constexpr int POPUP_MESSAGE_GO_TO_LOBBY = 908032;
        static constexpr int POPUP_MESSAGE_CHECK_COUPON_NUMBER = 908033;
        static constexpr int POPUP_MESSAGE_INVALID_COUPON_NUMBER = 908034;
        static constexpr int POPUP_MESSAGE_ADD_MAIL = 908035;
        static constexpr int POPUP_MESSAGE_INSUFFICIENT_DECK_EQUIP_CARDCOUNT = 908036;
        static constexpr int POPUP_MESSAGE_QUESTION_CLOSE_TUTORIAL_DESC = 908041;
        static constexpr int POPUP_MESSAGE_CLOSE_TUTORIAL_DESC = 908042;
        static constexpr int POPUP_MESSAGE_EQUIP_CARD_EXCEEDED_BY_JOB = 908051;

        // Every id above, for the table check.
        static std::span<const int> All();
    };

private:
    // One source for the whole program, not one per table, so it survives unloading and reloading.
    // It starts empty, and calling an empty std::function throws, which is why languageISOCode
    // tests it first.
    static inline LanguageSource _languageSource;
};

} // namespace mf
