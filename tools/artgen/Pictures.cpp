#include "Pictures.h"

#include "Characters.h"

#include <cstdio>

namespace artgen
{
namespace
{

constexpr int kPortraitSize = 256;
constexpr int kIconSize = 128;
constexpr int kItemSize = 192;
constexpr int kBackgroundWidth = 1280;
constexpr int kBackgroundHeight = 720;
constexpr int kTutorialWidth = 1024;
constexpr int kTutorialHeight = 576;

const char* const kItems[] = {
    "Items/Gold",       "Items/Gem",       "Items/GoldPouch", "Items/GemChest",      "Items/Card",
    "Items/CardPiece",  "Shop/NoAdsPack",  "Shop/RookiePack", "Shop/LighthousePack", "Shop/CardBox",
    "Shop/RareCardBox", "Shop/PiecePouch", "Shop/Pieces_01",  "Shop/Pieces_02",      "Shop/Gems_S",
    "Shop/Gems_L",      "Shop/Gold_S",     "Shop/Gold_L",
};
const int kBuffIds[] = {710101, 710102, 710103, 710111, 710112, 710113, 710121,
                        710122, 710123, 710201, 710202, 710203, 710204};
const char* const kPlaces[] = {"Chapter_1", "Chapter_2", "Chapter_3", "Endless_Tide"};
constexpr int kPromotionCount = 3;

std::string Format(const char* format_, int a_, int b_ = 0)
{
    char text[96];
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
            out.push_back({Format("Textures/Cards/Keeper_%02d_%d.png", group, grade), kPortraitSize,
                           kPortraitSize, PictureKind::PORTRAIT, draw});
            out.push_back({Format("Textures/Cards/Icons/Keeper_%02d_%d.png", group, grade), kIconSize,
                           kIconSize, PictureKind::ICON, draw});
        }
    for (int i = 0; i < MURK_COUNT; ++i)
    {
        auto draw = [i](cairo_t* cr, int w, int)
        {
            DrawMurk(cr, w, i);
        };
        out.push_back({Format("Textures/Murk/Murk_%d.png", MURK_FIRST_ID + i), kPortraitSize, kPortraitSize,
                       PictureKind::PORTRAIT, draw});
        out.push_back({Format("Textures/Murk/Icons/Murk_%d.png", MURK_FIRST_ID + i), kIconSize, kIconSize,
                       PictureKind::ICON, draw});
    }
    for (const char* item : kItems)
    {
        const std::string name = item;
        out.push_back({"Textures/" + name + ".png", kItemSize, kItemSize, PictureKind::ITEM,
                       [name](cairo_t* cr, int w, int)
                       {
                           DrawItem(cr, w, name);
                       }});
    }
    for (int id : kBuffIds)
        out.push_back({Format("Textures/Buffs/Buff_%d.png", id), kIconSize, kIconSize, PictureKind::ICON,
                       [id](cairo_t* cr, int w, int)
                       {
                           DrawBuffIcon(cr, w, id);
                       }});
    for (int place = 0; place < 4; ++place)
    {
        const std::string name = kPlaces[place];
        out.push_back({"Textures/Backgrounds/" + name + ".png", kBackgroundWidth, kBackgroundHeight,
                       PictureKind::BACKGROUND,
                       [place](cairo_t* cr, int w, int h)
                       {
                           DrawBattleBackground(cr, w, h, place);
                       }});
        out.push_back({"Textures/Backgrounds/" + name + "_Shadow.png", kBackgroundWidth, kBackgroundHeight,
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
    for (int language = 0; language < 2; ++language)
        for (int page = 1; page <= 9; ++page)
        {
            const bool korean = language == 0;
            out.push_back({Format(korean ? "Textures/Tutorial/Kor/Tutorial_%02d.png"
                                         : "Textures/Tutorial/Eng/Tutorial_%02d.png",
                                  page),
                           kTutorialWidth, kTutorialHeight, PictureKind::TUTORIAL,
                           [page, korean](cairo_t* cr, int w, int h)
                           {
                               DrawTutorial(cr, w, h, page, korean);
                           }});
        }
    for (int i = 1; i <= kPromotionCount; ++i)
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
    static const std::vector<Picture> pictures = Build();
    return pictures;
}

} // namespace artgen
