#pragma once
// The player's character cards: every character card of the table, grouped by character. Ownership,
// level and pieces belong to the group; the equipped deck is the set of groups whose equip flag is on.

#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "tables/OrderedMap.h"
#include "user/GameData.h"
#include "user/LocalRecords.h"

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>
#include <vector>

namespace mf
{

enum class EquipCardResultType : std::int32_t
{
    POSSIBLE = 0,
    IMPOSSIBLE_OVER_CARD_COUNT = 1,
    IMPOSSIBLE_OVER_COST = 2,
    IMPOSSIBLE_NOT_OWN = 3,
    IMPOSSIBLE_NO = 4,
    IMPOSSIBLE_EQUIP_CARD_EXCEEDED_BY_JOB = 5,
    NONE = 6,
};
BOOST_DESCRIBE_ENUM(EquipCardResultType, POSSIBLE, IMPOSSIBLE_OVER_CARD_COUNT, IMPOSSIBLE_OVER_COST,
                    IMPOSSIBLE_NOT_OWN, IMPOSSIBLE_NO, IMPOSSIBLE_EQUIP_CARD_EXCEEDED_BY_JOB, NONE)

class UserCardInventory final : public GameData
{
public:
    using CardDic = OrderedMap<int, std::unique_ptr<CardData>>;
    using CardGroupDic = OrderedMap<int, std::unique_ptr<CardGroupData>>;

    void Initialize();
    void UnInitialize();

    void AddCard(int id_);
    void ResetFromServer(const std::vector<IOPCardGroupData>& list_);
    void ResetFromServer(const IOPCardGroupData* data_);
    void OnOwned(int groupID_);
    void RemoveCard(int id_);

    const CardDic& GetCardEnumerator() const { return _cardDic; }
    int GetCardCount() const { return static_cast<int>(_cardDic.Count()); }
    CardData* GetCard(int id_) const;
    CardData* GetCard(int groupID_, int grade_) const;
    CardGroupData* GetCardGroup(int groupID_) const;
    const CardGroupDic& GetCardGroupEnumerator() const { return _cardGroupDic; }

    bool IsMaxCardLevel(int cardID_) const;
    bool IsMaxCardGrade(int cardID_) const;
    void AddCardPieceAmount(int groupID_, int count_);
    bool IsLevelUpCard(int groupID_) const;
    void LevelUpCard(int groupID_);
    EquipCardResultType CanEquipCard(const CardData* card_) const;
    int GetEquipCost() const;
    int GetEquipCardCount() const;
    int GetEquipCardCount(AIJobType job_) const;

    // The groups not in step with the saved record, in the inventory's order.
    std::vector<IOPCardGroupData> GetUnsyncedRecords() const;
    boost::json::object GetParam() const override;

private:
    CardDic _cardDic;
    CardGroupDic _cardGroupDic;
};

} // namespace mf
