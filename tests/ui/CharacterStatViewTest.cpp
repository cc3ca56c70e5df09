// The attack row of a buffer names its buff and shows the buff's strength; without a buff it shows
// empty text and no value, in the home look and the deck look alike, with or without the upgrade display.

#include "UITestFixture.h"
#include "battle/CardData.h"
#include "battle/CardGroupData.h"
#include "tables/CharacterCardTable.h"
#include "tables/SkillTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "ui/UIBuilder.h"
#include "ui/UICharacterStatView.h"

#include <string>
#include <vector>

namespace mf::test
{
namespace
{

constexpr int BUFFER_GROUP = 9;
constexpr int BUFFER_CARD = 901;
// A dealer's card: its row names no buff.
constexpr int CARD_WITHOUT_BUFF = 101;

using Type = UICharacterStatView::CharacterStatViewType;

// Holds one buffer group with two cards that share it, so the attack rows are tested with and
// without a buff while the group's job type stays the same.
class CharacterStatViewTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        _group.Initialize(BUFFER_GROUP, true);
        _buffer.Initialize(TableManager::instance().characterCardTable()->GetInfo(BUFFER_CARD));
        _buffer.SetCardGroupData(&_group);
        // Only _buffer joins the group's cards. _withoutBuff gets the back pointer alone, which is
        // enough for a row to reach the group through the card.
        _group.AddCard(&_buffer);
        _withoutBuff.Initialize(TableManager::instance().characterCardTable()->GetInfo(CARD_WITHOUT_BUFF));
        _withoutBuff.SetCardGroupData(&_group);
    }
    void TearDown() override
    {
        _withoutBuff.UnInitialize();
        // The group holds the address of _buffer, so it is released while that card is still
        // initialised.
        _group.UnInitialize();
        _buffer.UnInitialize();
        UITest::TearDown();
    }

    // Both looks of the row, initialised and shown.
    std::vector<UICharacterStatView*> Rows()
    {
        // Each call builds a new pair under the root, so no row carries text over from an earlier
        // case.
        std::vector<UICharacterStatView*> rows = {
            UICharacterStatView::CreateHomeRow(&root().GetObject(), {0, 0, 0}, 54),
            UICharacterStatView::CreateDeckRow(&root().GetObject(), {0, 0, 0}, 196, 46, true)};
        for (UICharacterStatView* row : rows)
        {
            row->Initialize();
            row->OnActive();
        }
        return rows;
    }

    CardGroupData _group;
    CardData _buffer;
    CardData _withoutBuff;
};

TEST_F(CharacterStatViewTest, ABufferAttackRowShowsItsBuffOrNothing)
{
    // These checks prove the table data fits the test. If the second card ever gained a buff, the
    // empty-text cases would no longer test what they claim.
    ASSERT_EQ(_group.GetJobType(), AIJobType::BUFFER);
    ASSERT_NE(_buffer.buffInfo(), nullptr);
    ASSERT_EQ(_withoutBuff.buffInfo(), nullptr);
    const std::string buffName = StringTable::Get(_buffer.buffInfo()->nameID());
    const std::string buffValue = std::to_string(_buffer.buffInfo()->value()) + "%";
    ASSERT_FALSE(buffName.empty());
    // A row that showed string 900002 in place of the buff's name could otherwise pass.
    ASSERT_NE(buffName, StringTable::Get(900002));

    struct Case
    {
        const CardData* card;
        bool isUpgrade;
        std::string name;
        std::string value;
    };
    // The upgrade flag changes between cases while the expected text does not, which shows that
    // the flag leaves a buffer's attack row alone.
    const Case cases[] = {
        {&_buffer, false, buffName, buffValue},
        {&_buffer, true, buffName, buffValue},
        {&_withoutBuff, false, "", ""},
        {&_withoutBuff, true, "", ""},
    };
    // Rows() runs once per case, so four cases with two looks give eight rows checked.
    for (const Case& c : cases)
        for (UICharacterStatView* row : Rows())
        {
            SCOPED_TRACE(testing::Message()
                         << "card " << c.card->cardInfo()->id() << " upgrade " << c.isUpgrade);
            // The flag is set before ResetData, the call after which the labels are read.
            row->SetUpgradeAddValue(c.isUpgrade);
            row->ResetData(1, c.card, Type::ATTACK);
            EXPECT_EQ(row->nameLabel()->text(), c.name);
            EXPECT_EQ(row->valueLabel()->text(), c.value);
        }
}

} // namespace
} // namespace mf::test
