/*
 * Checks where grids and tables put their children and how the bounds of a group of widgets are
 * measured. Positions are local to the container with y pointing up, so rows further down have
 * smaller y. Most layouts are applied at once with Reposition; one test goes through frames
 * instead, to cover the layout at start and the requested one. Expected numbers follow from the
 * cell sizes, since a child is placed by its centre.
 */
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/Label.h"
#include "toolkit/Layouts.h"

#include <gtest/gtest.h>
#include <vector>

namespace toolkittest
{
namespace
{

using toolkit::Arrangement;
using toolkit::Pivot;

// One grid set-up and the centres its children must get, in child order. A maxPerLine of 0 puts no
// limit on a line.
struct GridCase
{
    // Used unchanged as the test's name, so it may hold letters and digits but no spaces or
    // punctuation.
    const char* name;
    Arrangement arrangement;
    int maxPerLine;
    Pivot pivot;
    std::vector<engine::Vector3> expected; // five children, cells of 100x50
};

class GridTest : public UITest, public ::testing::WithParamInterface<GridCase>
{
};

// Makes six children and switches one off, which leaves the five that the cases describe. An
// inactive child must take no cell, or the later ones would all be one place further on.
TEST_P(GridTest, PlacesActiveChildrenInCells)
{
    const GridCase& c = GetParam();
    engine::Object* gridObject = Child("Grid");
    auto* grid = gridObject->AddComponent<toolkit::Grid>();
    grid->SetArrangement(c.arrangement);
    grid->SetMaxPerLine(c.maxPerLine);
    grid->SetCellSize({100, 50});
    grid->SetPivot(c.pivot);
    std::vector<engine::Object*> children;
    for (int i = 0; i < 6; ++i)
        children.push_back(Child("Cell", gridObject));
    children[2]->SetActive(false); // skipped: the others close up
    // Taken out of the test's own list too, so that index i matches the i-th expected position.
    children.erase(children.begin() + 2);
    grid->Reposition();
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->localPosition(), c.expected[i]) << i;
}

// The pivot says which point of the whole block lies on the grid object. For the centred row the
// block runs from -250 to 250, so the first cell's centre is at -250 + 50 = -200. For the
// bottom-right case it runs from -300 to 0 and from 100 down to 0, so the first centre is (-250,
// 75).
INSTANTIATE_TEST_SUITE_P(Arrangements, GridTest,
                         ::testing::Values(
                             // Rows of two from the top-left: x 50, 150; y -25, -75, -125.
                             GridCase{"RowsOfTwo",
                                      Arrangement::HORIZONTAL,
                                      2,
                                      Pivot::TOP_LEFT,
                                      {{50, -25}, {150, -25}, {50, -75}, {150, -75}, {50, -125}}},
                             // Columns of two.
                             GridCase{"ColumnsOfTwo",
                                      Arrangement::VERTICAL,
                                      2,
                                      Pivot::TOP_LEFT,
                                      {{50, -25}, {50, -75}, {150, -25}, {150, -75}, {250, -25}}},
                             // One centred row of five: 500 wide.
                             GridCase{"OneCentredRow",
                                      Arrangement::HORIZONTAL,
                                      0,
                                      Pivot::CENTER,
                                      {{-200, 0}, {-100, 0}, {0, 0}, {100, 0}, {200, 0}}},
                             // Rows of three, the block's bottom-right on the object: 300x100.
                             GridCase{"RowsOfThreeFromBottomRight",
                                      Arrangement::HORIZONTAL,
                                      3,
                                      Pivot::BOTTOM_RIGHT,
                                      {{-250, 75}, {-150, 75}, {-50, 75}, {-250, 25}, {-150, 25}}}),
                         [](const ::testing::TestParamInfo<GridCase>& info_) { return info_.param.name; });

TEST_F(UITest, GridRepositionsWhenAskedAndByNameWhenSorted)
{
    engine::Object* gridObject = Child("Grid");
    auto* grid = gridObject->AddComponent<toolkit::Grid>();
    grid->SetCellSize({10, 10});
    grid->SetSorting(toolkit::ChildSorting::BY_NAME);
    // Created in the opposite order to their names, so that sorting by name and sorting by
    // creation give different results.
    engine::Object* b = Child("b", gridObject);
    engine::Object* a = Child("a", gridObject);
    Frames(1); // laid out when it starts
    EXPECT_EQ(a->localPosition().x, 5);
    EXPECT_EQ(b->localPosition().x, 15);
    // "0" sorts before the letters, so it takes the first cell and pushes a to 15 and b to 25.
    engine::Object* c = Child("0", gridObject);
    // The request is carried out in the frame that follows, which is why a frame is run before the
    // positions are read.
    grid->RequestReposition();
    Frames(1);
    EXPECT_EQ(c->localPosition().x, 5);
    EXPECT_EQ(b->localPosition().x, 25);
}

// Five cells fill two columns row by row, the last row holding one cell. The second column starts
// at 100 + 10 = 110, so its cells begin at 115. The second row starts at -(30 + 4) = -34 and the
// third at -(34 + 54) = -88, which with the top padding of 2 gives -36 and -90.
TEST_F(UITest, TableSizesColumnsAndRowsByTheirLargestCell)
{
    engine::Object* tableObject = Child("Table");
    auto* table = tableObject->AddComponent<toolkit::Table>();
    table->SetColumns(2);
    table->SetPadding({5, 2});
    const toolkit::Vector2 sizes[] = {{100, 20}, {40, 30}, {60, 50}, {80, 10}, {20, 20}};
    std::vector<engine::Object*> cells;
    for (auto size : sizes)
    {
        engine::Object* cell = Child("Cell", tableObject);
        cell->AddComponent<toolkit::Widget>()->SetSize(size.x, size.y); // centre pivot
        cells.push_back(cell);
    }
    table->Reposition();
    // Columns 100 and 80 wide (+10 padding each), rows 30, 50 and 20 high (+4 each).
    // A cell's top-left sits at its column's left + 5 and its row's top - 2.
    auto topLeft = [&](size_t i_)
    {
        const engine::Vector3 p = cells[i_]->localPosition();
        return toolkit::Vector2{p.x - sizes[i_].x / 2, p.y + sizes[i_].y / 2};
    };
    EXPECT_EQ(topLeft(0), toolkit::Vector2(5, -2));
    EXPECT_EQ(topLeft(1), toolkit::Vector2(115, -2));
    EXPECT_EQ(topLeft(2), toolkit::Vector2(5, -36));
    EXPECT_EQ(topLeft(3), toolkit::Vector2(115, -36));
    EXPECT_EQ(topLeft(4), toolkit::Vector2(5, -90));
}

// A covers x -60 to -40 and y -10 to 10, B covers x 95 to 105 and y 35 to 45. The result is given
// as left, bottom, width and height: 105 + 60 = 165 and 45 + 10 = 55. The hidden widget at 500
// would stretch both if it were counted.
TEST_F(UITest, WidgetBoundsCoverChildrenAndSkipInactiveOnes)
{
    engine::Object* group = Child("Group");
    Child("A", group, -50, 0)->AddComponent<toolkit::Widget>()->SetSize(20, 20);
    engine::Object* b = Child("B", group, 100, 40);
    b->AddComponent<toolkit::Widget>()->SetSize(10, 10);
    engine::Object* hidden = Child("Hidden", group, 500, 500);
    hidden->AddComponent<toolkit::Widget>();
    hidden->SetActive(false);
    toolkit::Rect r;
    ASSERT_TRUE(toolkit::WidgetBounds(*group, r));
    EXPECT_EQ(r, (toolkit::Rect{-60, -10, 165, 55}));
    // A group without widgets has no bounds, which is reported by the return value rather than by
    // an empty rectangle.
    toolkit::Rect none;
    EXPECT_FALSE(toolkit::WidgetBounds(*Child("Empty"), none));
}

} // namespace
} // namespace toolkittest
