/*
 * Finds the text for an id in the current language and formats whole amounts for display. Get
 * takes the loaded table from TableManager, looks up the row, and picks its text by the code that
 * the connected language source returns. The source is static state shared by the whole program
 * and is asked again at each such lookup, so a language change shows at the next call. A missing
 * table, row or language gives empty text, not an error.
 */
#include "tables/StringTable.h"

#include "tables/TableCells.h"
#include "tables/TableManager.h"

namespace mf
{

namespace
{
// GetString returns a reference, so a miss needs a string that outlives the call.
const std::string EMPTY_TEXT;
}

std::span<const TableColumn> StringTableInfo::Columns()
{
    // Static because the returned span only points at the array. The names must equal the JSON
    // keys exactly, case included, or the field keeps its default. Their order affects only how
    // quickly ReadRecord finds a match.
    static const TableColumn columns[] = {
        MakeColumn<&StringTableInfo::_id>("ID"),   MakeColumn<&StringTableInfo::_kor>("Kor"),
        MakeColumn<&StringTableInfo::_eng>("Eng"), MakeColumn<&StringTableInfo::_jpn>("Jpn"),
        MakeColumn<&StringTableInfo::_esp>("Esp"),
    };
    return columns;
}

void StringTable::SetLanguageSource(LanguageSource source_)
{
    // An empty function disconnects the source, and lookups in the current language give empty
    // text again.
    _languageSource = std::move(source_);
}

std::string StringTable::languageISOCode()
{
    // Until the option manager connects its setting there is no current language, so every text is
    // empty: there is no fallback language.
    return _languageSource ? _languageSource() : std::string();
}

std::string StringTable::FormatAmount(int64_t amount_, std::string_view languageCode_)
{
    // Only the exact code "es" selects the dot; unknown codes get the comma.
    const char separator = languageCode_ == LanguageISOCode::ESP ? '.' : ',';
    // The sign is kept apart so that only digits are grouped; counted in, it would turn -123456
    // into "-,123,456".
    const bool negative = amount_ < 0;
    std::string digits = std::to_string(negative ? -amount_ : amount_);
    std::string text;
    text.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative)
        text.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i)
    {
        // A separator goes in where the number of digits left is a multiple of three: 1234567 has
        // 6 left at i = 1 and 3 at i = 4, giving 1,234,567. The i > 0 test keeps 123456 from
        // starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text.push_back(separator);
        text.push_back(digits[i]);
    }
    return text;
}

const std::string& StringTable::GetString(int id_) const
{
    // The code is a temporary, yet the returned reference outlives it: it refers to the row or to
    // EMPTY_TEXT.
    return GetString(id_, languageISOCode());
}

const std::string& StringTable::GetString(int id_, std::string_view languageCode_) const
{
    const Info* info = GetInfo(id_);
    if (info == nullptr)
        return EMPTY_TEXT;
    // Codes are compared whole and by case, so "EN" or "en-US" matches no language.
    if (languageCode_ == LanguageISOCode::KOR)
        return info->kor();
    if (languageCode_ == LanguageISOCode::ENG)
        return info->eng();
    if (languageCode_ == LanguageISOCode::JPN)
        return info->jpn();
    if (languageCode_ == LanguageISOCode::ESP)
        return info->esp();
    return EMPTY_TEXT;
}

std::string StringTable::Get(int id_)
{
    const StringTable* table = TableManager::instance().stringTable();
    // Returns a copy, so the caller's text does not depend on the rows staying loaded.
    return table != nullptr ? table->GetString(id_) : std::string();
}

std::span<const int> StringTable::ID::All()
{
    // Kept by hand: a constant added to ID but not here still compiles and is missing from the
    // span.
    static const int ids[] = {
        REVIEW_REQUEST,
        PLAYER_BASE,
        ENEMY_BASE,
        HP,
        ATTACK,
        CRITICAL_PERCENT,
        AVOID_PERCENT,
        MOVE_DESCRIPTION,
        ATTACK_DESCRIPTION,
        LEVEL,
        LEVEL_UP,
        LEVEL_UP_CONFIRM,
        MAX_LEVEL,
        BASE,
        CHARACTER,
        EQUIP,
        RELEASE,
        EQUIP_STATE,
        YES,
        NO,
        OK,
        DAY,
        HOUR,
        MINUTE,
        SECOND,
        BUFF_ATK,
        BUFF_AVOID,
        BUFF_CRITICAL,
        ITEM_CASH,
        ITEM_GOLD,
        ITEM_GEM,
        ITEM_CARD,
        ITEM_CARD_PIECE,
        SHOP,
        DECK,
        BATTLE,
        RANKING_BATTLE,
        ADVERTISING,
        WATCH_ADS,
        SHOP_TAB_PACKAGE,
        SHOP_TAB_CARD,
        SHOP_TAB_CARD_PIECE,
        SHOP_TAB_GEM,
        SHOP_TAB_GOLD,
        OPTION_TITLE,
        OPTION_ACCOUNT_NAME,
        OPTION_SOUND_NAME,
        OPTION_LANGUAGE_NAME,
        OPTION_TUTORIAL_NAME,
        OPTION_COUPON_NAME,
        OPTION_TUTORIAL_SHOW,
        OPTION_COUPON_OK,
        RANKING_REWARD_PROGRESS,
        RANKING_REWARD_REWARD,
        RANKING_REWARD_COMPLETE,
        RANKING_BATTLE_TITLE,
        RANKING_BATTLE_START,
        RANKING_BATTLE_MY_RANK,
        CHAPTER,
        STAGE,
        REMAIN_WAVE,
        CURRENT_TURN,
        END_TURN,
        WIN,
        LOSE,
        RESULT_DESCRIPTION,
        MAIL_TITLE,
        MAIL_RECEIVE,
        MAIL_ALL_RECEIVE,
        SYSTEM_MESSAGE_LOGIN_SUCCESS,
        SYSTEM_MESSAGE_LOGIN_FAILED,
        SYSTEM_MESSAGE_GOOGLE_LOGIN_FAILED,
        SYSTEM_MESSAGE_SERVER_COUPON_ERROR,
        SYSTEM_MESSAGE_SERVER_RANK_ERROR,
        SYSTEM_MESSAGE_SERVER_RANK_COUNTED_ERROR,
        GAME_MESSAGE_PLAYER_TURN,
        GAME_MESSAGE_PLAYER_ACTION,
        GAME_MESSAGE_ENEMY_TRUN,
        SYSTEM_MESSAGE_DAMAGE,
        SYSTEM_MESSAGE_BUFF_ACTION,
        SYSTEM_MESSAGE_TURN_NUMBER,
        POPUP_MESSAGE_NOT_ENOUGH_MP,
        POPUP_MESSAGE_OVER_EQUIP_CARD_COUNT,
        POPUP_MESSAGE_OVER_COST,
        POPUP_MESSAGE_NOT_OWN,
        POPUP_MESSAGE_BUY_RESULT_SUCCESS,
        POPUP_MESSAGE_BUY_RESULT_FAIL_NOT_ENOUGH_AMOUNT,
        POPUP_MESSAGE_BUY_RESULT_FAIL_ALREADY_PURCHASED,
        POPUP_MESSAGE_BUY_RESULT_FAIL_UNAVAILABLE,
        POPUP_MESSAGE_FAIL,
        POPUP_MESSAGE_CHECK_MAIL,
        POPUP_MESSAGE_QUIT,
        POPUP_MESSAGE_GO_TO_LOBBY,
        POPUP_MESSAGE_CHECK_COUPON_NUMBER,
        POPUP_MESSAGE_INVALID_COUPON_NUMBER,
        POPUP_MESSAGE_ADD_MAIL,
        POPUP_MESSAGE_INSUFFICIENT_DECK_EQUIP_CARDCOUNT,
        POPUP_MESSAGE_QUESTION_CLOSE_TUTORIAL_DESC,
        POPUP_MESSAGE_CLOSE_TUTORIAL_DESC,
        POPUP_MESSAGE_EQUIP_CARD_EXCEEDED_BY_JOB,
    };
    return ids;
}

// The tables are instantiated here, where their rows are read.
template class Table<StringTableInfo>;

} // namespace mf
