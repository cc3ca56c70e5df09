#pragma once
// Named tuning numbers of the game; a constant without a row reads INVALID_VALUE.

#include "tables/Table.h"

namespace mf
{

class ConstTableInfo : public ITableInfo
{
public:
    int GetID() const override { return _id; }
    int id() const { return _id; }
    float value() const { return _value; }

    static std::span<const TableColumn> Columns();

private:
    int _id = -1;
    float _value = 0;
};

class ConstTable final : public Table<ConstTableInfo>
{
public:
    static constexpr int INVALID_VALUE = -99999;

    struct ID
    {
        static constexpr int DEFAULT_DECK_1 = 1;
        static constexpr int DEFAULT_DECK_2 = 2;
        static constexpr int DEFAULT_DECK_3 = 3;
        static constexpr int DEFAULT_DECK_4 = 4;
        static constexpr int DEFAULT_DECK_5 = 5;
        static constexpr int TILE_X = 10001;
        static constexpr int TILE_Y = 10002;
        static constexpr int TILE_WIDTH = 10003;
        static constexpr int TILE_HEIGHT = 10004;
        static constexpr int TILE_PADDING_X = 10005;
        static constexpr int TILE_PADDING_Y = 10006;
        static constexpr int WAITING_CARD_QUE_COUNT = 10007;
        static constexpr int WAITING_CARD_CREATE_COUNT_PER_TURN = 10008;
        static constexpr int CHARACTER_MOVE_SPEED = 10009;
        static constexpr int EQUIP_MAX_CARD_COUNT = 10010;
        static constexpr int TILE_COLLECTION_SIZE_X = 10011;
        static constexpr int TILE_COLLECTION_SIZE_Y = 10012;
        static constexpr int MAX_MP = 10013;
        static constexpr int MAX_GRADE = 10014;
        static constexpr int COUNT_DOWN_EFFECT_TURN = 10015;
        static constexpr int SYSTEM_MESSAGE_DURATION_TIME = 10016;
        static constexpr int CRITICAL_VALUE = 10017;
        static constexpr int ADS_REWARD_RANDOM_ID = 10018;
        static constexpr int ADS_REWARD_COUNT_PER_DAY = 10019;
        static constexpr int ADS_NEXT_DEALY_MINUTE_TIME = 10020;
        static constexpr int ADS_REMOVE_PACK_SHOP_ID = 10021;
        static constexpr int MINIMUM_EQUIP_CARD_COUNT = 10022;
        static constexpr int MONSTER_KILL_ADD_BUFF_VALUE = 10023;
        static constexpr int HOME_CARD_CHANGE_CYCLE_TIME = 20001;
        static constexpr int MAX_EQUIP_COST = 20002;
        static constexpr int EXCHANGE_CARD_TO_PIECE_COUNT = 20003;
        static constexpr int MAX_MAIL_COUNT = 20004;
        static constexpr int GOLD_RESOURCE_ID = 30001;
        static constexpr int GEM_RESOURCE_ID = 30002;

        // Every id above, for the table check.
        static std::span<const int> All();
    };

    float GetValue(int id_) const;
    // Integer constants truncate toward zero; a missing one reads INVALID_VALUE.
    int GetInt(int id_) const;

    int defaultDeck1() const { return GetInt(ID::DEFAULT_DECK_1); }
    int defaultDeck2() const { return GetInt(ID::DEFAULT_DECK_2); }
    int defaultDeck3() const { return GetInt(ID::DEFAULT_DECK_3); }
    int defaultDeck4() const { return GetInt(ID::DEFAULT_DECK_4); }
    int defaultDeck5() const { return GetInt(ID::DEFAULT_DECK_5); }
    int tileX() const { return GetInt(ID::TILE_X); }
    int tileY() const { return GetInt(ID::TILE_Y); }
    int tileWidth() const { return GetInt(ID::TILE_WIDTH); }
    int tileHeight() const { return GetInt(ID::TILE_HEIGHT); }
    int tilePaddingX() const { return GetInt(ID::TILE_PADDING_X); }
    int tilePaddingY() const { return GetInt(ID::TILE_PADDING_Y); }
    int waitingCardQueCount() const { return GetInt(ID::WAITING_CARD_QUE_COUNT); }
    int waitingCardCreateCountPerTurn() const { return GetInt(ID::WAITING_CARD_CREATE_COUNT_PER_TURN); }
    int characterMoveSpeed() const { return GetInt(ID::CHARACTER_MOVE_SPEED); }
    int equipMaxCardCount() const { return GetInt(ID::EQUIP_MAX_CARD_COUNT); }
    int tileCollectionSizeX() const { return GetInt(ID::TILE_COLLECTION_SIZE_X); }
    int tileCollectionSizeY() const { return GetInt(ID::TILE_COLLECTION_SIZE_Y); }
    int maxMp() const { return GetInt(ID::MAX_MP); }
    int maxGrade() const { return GetInt(ID::MAX_GRADE); }
    int countDownEffectTurn() const { return GetInt(ID::COUNT_DOWN_EFFECT_TURN); }
    int systemMessageDurationTime() const { return GetInt(ID::SYSTEM_MESSAGE_DURATION_TIME); }
    float criticalValue() const { return GetValue(ID::CRITICAL_VALUE); }
    int adsRewardRandomID() const { return GetInt(ID::ADS_REWARD_RANDOM_ID); }
    int adsRewardCountPerDay() const { return GetInt(ID::ADS_REWARD_COUNT_PER_DAY); }
    int adsNextDealyMinuteTime() const { return GetInt(ID::ADS_NEXT_DEALY_MINUTE_TIME); }
    int adsRemovePackShopID() const { return GetInt(ID::ADS_REMOVE_PACK_SHOP_ID); }
    int minimumEquipCardCount() const { return GetInt(ID::MINIMUM_EQUIP_CARD_COUNT); }
    int killAddBuffValue() const { return GetInt(ID::MONSTER_KILL_ADD_BUFF_VALUE); }
    float homeCardChangeCycleTime() const { return GetValue(ID::HOME_CARD_CHANGE_CYCLE_TIME); }
    int maxEquipCost() const { return GetInt(ID::MAX_EQUIP_COST); }
    int exchangeCardToPieceCount() const { return GetInt(ID::EXCHANGE_CARD_TO_PIECE_COUNT); }
    int maxMailCount() const { return GetInt(ID::MAX_MAIL_COUNT); }
    int goldResourceID() const { return GetInt(ID::GOLD_RESOURCE_ID); }
    int gemResourceID() const { return GetInt(ID::GEM_RESOURCE_ID); }
    int maxTileSize() const { return tileX() > tileY() ? tileX() : tileY(); }
};

} // namespace mf
