#pragma once
// Fixed program constants that are not table data: backend table and column names, log keys, ad
// placements, render layers and the review-request stage.

#include <string_view>

namespace mf
{

struct Constants
{
    // The least cleared chapter and stage at which the lobby offers the store review.
    static constexpr int REVIEW_REQUEST_CLEAR_CHAPTER = 1;
    static constexpr int REVIEW_REQUEST_CLEAR_STAGE = 5;

    // Ad placements.
    static constexpr std::string_view NORMAL_VIDEO = "video";
    static constexpr std::string_view REWARDED_VIDEO = "rewardedVideo";
    static constexpr std::string_view BANNER = "bannerPlacement";

    // Backend data tables.
    static constexpr std::string_view MONEY_TABLE = "money";
    static constexpr std::string_view MISSION_TABLE = "mission";
    static constexpr std::string_view DECK_TABLE = "deck";
    static constexpr std::string_view MAIL_TABLE = "mail";
    static constexpr std::string_view QUEST_TABLE = "quest";
    static constexpr std::string_view PURCHASE_TABLE = "purchase";
    static constexpr std::string_view ADS_TABLE = "ads";

    // Backend columns.
    static constexpr std::string_view GAME_DATA_GOLD = "gold";
    static constexpr std::string_view GAME_DATA_GEM = "gem";
    static constexpr std::string_view GAME_DATA_CHAPTER = "chapter";
    static constexpr std::string_view GAME_DATA_STAGE = "stage";
    static constexpr std::string_view GAME_DATA_WAVE = "wave";
    static constexpr std::string_view GAME_DATA_WAVE_RANK = "waveRank";
    static constexpr std::string_view GAME_DATA_DECK = "deck";
    static constexpr std::string_view GAME_DATA_DECK_ID = "groupID";
    static constexpr std::string_view GAME_DATA_DECK_LEVEL = "level";
    static constexpr std::string_view GAME_DATA_DECK_PIECEAMOUNT = "pieceAmount";
    static constexpr std::string_view GAME_DATA_DECK_OWNED = "isOwned";
    static constexpr std::string_view GAME_DATA_MAIL = "mail";
    static constexpr std::string_view GAME_DATA_QUEST = "quest";
    static constexpr std::string_view GAME_DATA_QUEST_ID = "questID";
    static constexpr std::string_view GAME_DATA_QUEST_COUNT = "questCount";
    static constexpr std::string_view GAME_DATA_QUEST_COMPLETE = "questComplete";
    static constexpr std::string_view GAME_DATA_PACKAGE = "package";
    static constexpr std::string_view GAME_DATA_PACKAGE_ID = "packageID";
    static constexpr std::string_view GAME_DATA_PACKAGE_PURCHASE = "packagePurchase";
    static constexpr std::string_view GAME_DATA_ADS_REWARD_COUNT = "adsRewardCount";
    static constexpr std::string_view GAME_DATA_ADS_RECEIVE_TIME = "adsReceiveTime";

    // Backend log keys.
    static constexpr std::string_view LOG_BUY_ITEM_ID = "id";
    static constexpr std::string_view LOG_BUY_ITEM_RESULT_TYPE = "result";
    static constexpr std::string_view LOG_MAIL_REWARD_ID = "id";
    static constexpr std::string_view LOG_MAIL_COUNT = "count";
    static constexpr std::string_view LOG_GAME_RESULT = "result";
    static constexpr std::string_view LOG_GAME_CLEAR_CHAPTER = "chapter";
    static constexpr std::string_view LOG_GAME_CLEAR_STAGE = "stage";

    // Shown before the store page opens on a forced update; the one text not in the string table.
    static constexpr std::string_view POPUP_MESSAGE_MOVE_STORE =
        "게임이 업데이트되었습니다. 스토어로 이동합니다.";

    struct LayerIndex
    {
        static constexpr int DEFAULT = 0;
        static constexpr int TRANSPARENT_FX = 1;
        static constexpr int IGNORE_RAYCAST = 2;
        static constexpr int WATER = 4;
        static constexpr int UI = 5;
        static constexpr int POST_PROCESSING = 8;
        static constexpr int GAME = 9;
        static constexpr int FX = 10;
        static constexpr int TOP_UI = 11;
    };

    struct LayerMask
    {
        static constexpr int DEFAULT = 1 << LayerIndex::DEFAULT;
        static constexpr int TRANSPARENT_FX = 1 << LayerIndex::TRANSPARENT_FX;
        static constexpr int IGNORE_RAYCAST = 1 << LayerIndex::IGNORE_RAYCAST;
        static constexpr int WATER = 1 << LayerIndex::WATER;
        static constexpr int UI = 1 << LayerIndex::UI;
        static constexpr int POST_PROCESSING = 1 << LayerIndex::POST_PROCESSING;
        static constexpr int GAME = 1 << LayerIndex::GAME;
        static constexpr int FX = 1 << LayerIndex::FX;
        static constexpr int TOP_UI = 1 << LayerIndex::TOP_UI;
        static constexpr int ALL = -1;
    };
};

} // namespace mf
