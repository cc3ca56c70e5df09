/*
 * Builds the catalogue of pictures, pairing each output path with a pixel size, a kind and a
 * function that paints it. Build fills the list group by group from the tables and counts at the
 * top, and AllPictures keeps the one finished copy. Nothing is painted while the list is made: a
 * caller later runs an entry's function with a cairo context and a size. The functions therefore
 * hold their ids and names by value, since the loops that made them have ended by then.
 */
#include "Pictures.h"

#include "Characters.h"

#include <cstdio>

namespace artgen
{
namespace
{

constexpr int PORTRAIT_SIZE = 256;
constexpr int ICON_SIZE = 128;
constexpr int ITEM_SIZE = 192;
constexpr int BACKGROUND_WIDTH = 1280;
constexpr int BACKGROUND_HEIGHT = 720;
constexpr int TUTORIAL_WIDTH = 1024;
constexpr int TUTORIAL_HEIGHT = 576;
constexpr int TUTORIAL_PAGE_COUNT = 11;

// Each name serves twice: as the path below Textures/ and as the key handed to DrawItem, so
// renaming one means changing both.
const char* const ITEMS[] = {
    "Items/Gold",       "Items/Gem",       "Items/GoldPouch", "Items/GemChest",      "Items/Card",
    "Items/CardPiece",  "Shop/NoAdsPack",  "Shop/RookiePack", "Shop/LighthousePack", "Shop/CardBox",
    "Shop/RareCardBox", "Shop/PiecePouch", "Shop/Pieces_01",  "Shop/Pieces_02",      "Shop/Gems_S",
    "Shop/Gems_L",      "Shop/Gold_S",     "Shop/Gold_L",
};
const int BUFF_IDS[] = {710101, 710102, 710103, 710111, 710112, 710113, 710121,
                        710122, 710123, 710201, 710202, 710203, 710204};
// The position here is the place number passed to the two battle painters, so the order matters.
// The loop in Build counts to 4 and must follow the length of this table.
const char* const PLACES[] = {"Chapter_1", "Chapter_2", "Chapter_3", "Endless_Tide"};
constexpr int PROMOTION_COUNT = 3;

// Fills up to two whole numbers into a path pattern. A pattern with one placeholder simply ignores
// b_.
std::string Format(const char* format_, int a_, int b_ = 0)
{
    char text[96];
    // Text beyond 95 characters would be cut off without an error; the patterns used below stay
    // well under that.
    std::snprintf(text, sizeof text, format_, a_, b_);
    return text;
}

std::vector<Picture> Build()
{
    std::vector<Picture> out;
    out.push_back({"Textures/Logo.png", 1200, 600, PictureKind::LOGO, DrawLogo});
    for (int group = 1; group <= KEEPER_GROUP_COUNT; ++group)
        for (int grade = 1; grade <= 3; ++grade)
        {
            auto draw = [group, grade](cairo_t* cr, int w, int)
            {
                DrawKeeper(cr, w, group, grade);
            };
            // One painter serves both sizes, because it draws to the width it is given: 256 for
            // the portrait and 128 for the icon. The height is unused as both are square. Group 3,
            // grade 2 becomes Keeper_03_2.png.
            out.push_back({Format("Textures/Cards/Keeper_%02d_%d.png", group, grade), PORTRAIT_SIZE,
                           PORTRAIT_SIZE, PictureKind::PORTRAIT, draw});
            out.push_back({Format("Textures/Cards/Icons/Keeper_%02d_%d.png", group, grade), ICON_SIZE,
                           ICON_SIZE, PictureKind::ICON, draw});
        }
    for (int i = 0; i < MURK_COUNT; ++i)
    {
        auto draw = [i](cairo_t* cr, int w, int)
        {
            DrawMurk(cr, w, i);
        };
        // The file name carries MURK_FIRST_ID + i while the painter gets the plain i, its row in
        // the table of looks.
        out.push_back({Format("Textures/Murk/Murk_%d.png", MURK_FIRST_ID + i), PORTRAIT_SIZE, PORTRAIT_SIZE,
                       PictureKind::PORTRAIT, draw});
        out.push_back({Format("Textures/Murk/Icons/Murk_%d.png", MURK_FIRST_ID + i), ICON_SIZE, ICON_SIZE,
                       PictureKind::ICON, draw});
    }
    for (const char* item : ITEMS)
    {
        const std::string name = item;
        out.push_back({"Textures/" + name + ".png", ITEM_SIZE, ITEM_SIZE, PictureKind::ITEM,
                       [name](cairo_t* cr, int w, int)
                       {
                           DrawItem(cr, w, name);
                       }});
    }
    for (int id : BUFF_IDS)
        out.push_back({Format("Textures/Buffs/Buff_%d.png", id), ICON_SIZE, ICON_SIZE, PictureKind::ICON,
                       [id](cairo_t* cr, int w, int)
                       {
                           DrawBuffIcon(cr, w, id);
                       }});
    for (int place = 0; place < 4; ++place)
    {
        const std::string name = PLACES[place];
        out.push_back({"Textures/Backgrounds/" + name + ".png", BACKGROUND_WIDTH, BACKGROUND_HEIGHT,
                       PictureKind::BACKGROUND,
                       [place](cairo_t* cr, int w, int h)
                       {
                           DrawBattleBackground(cr, w, h, place);
                       }});
        // The shadow layer has the same size and place number as its background, so the two line
        // up when laid over each other.
        out.push_back({"Textures/Backgrounds/" + name + "_Shadow.png", BACKGROUND_WIDTH, BACKGROUND_HEIGHT,
                       PictureKind::BACKGROUND,
                       [place](cairo_t* cr, int w, int h)
                       {
                           DrawBattleShadow(cr, w, h, place);
                       }});
    }
    for (int chapter = 1; chapter <= 3; ++chapter)
        out.push_back({Format("Textures/WorldMap/Chapter_%d.png", chapter), 1160, 360,
                       PictureKind::BACKGROUND,
                       [chapter](cairo_t* cr, int w, int h)
                       {
                           DrawWorldMap(cr, w, h, chapter);
                       }});
    // Pages count from 1, both in the file name, padded to two digits, and in the number given to
    // DrawTutorial.
    for (int page = 1; page <= TUTORIAL_PAGE_COUNT; ++page)
        out.push_back({Format("Textures/Tutorial/Tutorial_%02d.png", page), TUTORIAL_WIDTH, TUTORIAL_HEIGHT,
                       PictureKind::TUTORIAL,
                       [page](cairo_t* cr, int w, int h)
                       {
                           DrawTutorial(cr, w, h, page);
                       }});
    for (int i = 1; i <= PROMOTION_COUNT; ++i)
        out.push_back({Format("Textures/Ads/Promo_%02d.png", i), 960, 540, PictureKind::PROMOTION,
                       [i](cairo_t* cr, int w, int h)
                       {
                           DrawPromotion(cr, w, h, i);
                       }});
    return out;
}

} // namespace

const std::vector<Picture>& AllPictures()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. Later calls return the same list without building it again.
    static const std::vector<Picture> pictures = Build();
    return pictures;
}

} // namespace artgen
