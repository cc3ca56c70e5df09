/*
 * Paints a labelled overview of the generated pictures and the UI atlas into one PNG. Pictures are
 * first sorted into titled rows, then the same layout routine runs twice: once to measure the
 * sheet's height and once to draw on it. The atlas goes below the rows at its own size. A failure
 * in drawing the atlas, in the sheet's cairo context or in writing the file ends in a message and
 * a false result.
 */
#include "ContactSheet.h"

#include "Canvas.h"
#include "Emblems.h"
#include "Lettering.h"
#include "Pictures.h"
#include "UIAtlas.h"

#include <algorithm>
#include <cairo.h>
#include <cstdio>
#include <string_view>
#include <vector>

namespace artgen
{
namespace
{

constexpr int SHEET_WIDTH = 2400;
constexpr int MARGIN = 24;

// Holds pointers to pictures it does not own, so they must stay alive and in place until the sheet
// is drawn.
struct Row
{
    const char* title;
    std::vector<const Picture*> pictures;
    int cell; // width of one cell; pictures keep their aspect
};

// Draws the picture at its full size; scaling to the cell happens later. The caller owns the
// returned surface and must destroy it.
cairo_surface_t* Render(const Picture& picture_)
{
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture_.width, picture_.height);
    cairo_t* cr = cairo_create(surface);
    picture_.draw(cr, picture_.width, picture_.height);
    cairo_destroy(cr);
    return surface;
}

std::string_view Leaf(std::string_view path_)
{
    // With no slash, npos + 1 wraps to 0 and the name starts at the beginning. The result is a
    // view into path_, not a copy.
    const size_t slash = path_.rfind('/');
    const size_t dot = path_.rfind('.');
    return path_.substr(slash + 1, dot - slash - 1);
}

// Lays the pictures of a row out in cells; returns the height used. draw_ false only measures.
double LayOut(cairo_t* cr_, const Row& row_, double y_, bool draw_)
{
    const Canvas c(cr_);
    // The 56 units hold the row's title, which is centred 26 below the top.
    double y = y_ + 56;
    if (draw_)
        DrawCaption(c, row_.title, SHEET_WIDTH / 2.0, y_ + 26, 30, palette::CREAM, palette::INK);
    // Each cell brings its right margin and the sheet adds one on the left: cells of 128 give 2376
    // / 152, so 15 columns. At least one column remains however wide the cell is.
    const int perLine = std::max(1, (SHEET_WIDTH - MARGIN) / (row_.cell + MARGIN));
    double lineHeight = 0;
    for (size_t i = 0; i < row_.pictures.size(); ++i)
    {
        const Picture& p = *row_.pictures[i];
        const double scale = static_cast<double>(row_.cell) / p.width;
        const double h = p.height * scale;
        const int column = static_cast<int>(i) % perLine;
        // A new line starts below the tallest picture of the line before, so mixed aspects do not
        // overlap.
        if (column == 0 && i > 0)
        {
            y += lineHeight + MARGIN;
            lineHeight = 0;
        }
        // The extra 22 is room for the label. This must come before the measuring exit, or the two
        // passes would disagree on the height.
        lineHeight = std::max(lineHeight, h + 22);
        if (!draw_)
            continue;
        const double x = MARGIN + column * (row_.cell + MARGIN);
        c.Fill([&](cairo_t* cr) { Canvas::RoundedRect(cr, x - 4, y - 4, row_.cell + 8, h + 8, 10); },
               Hex(0x3a3252));
        cairo_surface_t* picture = Render(p);
        cairo_save(cr_);
        // Moving before scaling keeps x and y in sheet units.
        cairo_translate(cr_, x, y);
        cairo_scale(cr_, scale, scale);
        cairo_set_source_surface(cr_, picture, 0, 0);
        cairo_paint(cr_);
        cairo_restore(cr_);
        cairo_surface_destroy(picture);
        DrawCaption(c, Leaf(p.path), x + row_.cell / 2.0, y + h + 12, 13, palette::CREAM, palette::INK,
                    false);
    }
    // Twenty square pictures in cells of 128 take two lines: 56 + 150 + 24 + 150 + 24 = 404. An
    // empty row still takes 80 for its title and margin.
    return y + lineHeight + MARGIN - y_;
}

} // namespace

bool WriteContactSheet(const std::string& outFile_)
{
    // The sorting below addresses these rows by index, so their order matters.
    std::vector<Row> rows = {{"Keepers", {}, 128},
                             {"Murk", {}, 128},
                             {"Items, shop and buffs", {}, 110},
                             {"Tutorial pages", {}, 360}};
    for (const Picture& p : AllPictures())
    {
        // Portraits share one kind, so the path tells the cards apart; the remaining portraits go
        // to the second row. Pictures that match no branch are left off the sheet.
        const bool keeperPortrait =
            p.kind == PictureKind::PORTRAIT && p.path.find("/Cards/") != std::string::npos;
        if (keeperPortrait)
            rows[0].pictures.push_back(&p);
        else if (p.kind == PictureKind::PORTRAIT)
            rows[1].pictures.push_back(&p);
        else if (p.kind == PictureKind::ITEM ||
                 (p.kind == PictureKind::ICON && p.path.find("/Buffs/") != std::string::npos))
            rows[2].pictures.push_back(&p);
        else if (p.kind == PictureKind::TUTORIAL)
            rows[3].pictures.push_back(&p);
    }
    std::string description;
    cairo_surface_t* atlas = DrawUIAtlas(description);
    if (atlas == nullptr)
    {
        std::fputs("mergefront-artgen: cannot draw the UI atlas\n", stderr);
        return false;
    }
    const int atlasHeight = cairo_image_surface_get_height(atlas);
    const int atlasWidth = cairo_image_surface_get_width(atlas);
    // Measure first, then draw onto a sheet of the right height.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(probe);
    double height = MARGIN;
    for (const Row& row : rows)
        height += LayOut(measure, row, height, false);
    cairo_destroy(measure);
    cairo_surface_destroy(probe);
    // Leaves space above the atlas for its caption, which is centred 30 higher.
    const double atlasTop = height + 56;
    height = atlasTop + atlasHeight + MARGIN;

    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SHEET_WIDTH, static_cast<int>(height));
    cairo_t* cr = cairo_create(sheet);
    const Canvas c(cr);
    c.VerticalGradient(0, 0, SHEET_WIDTH, height, Hex(0x4a4070), Hex(0x2b2140));
    // Must start at the same offset as the measuring pass, so that the rows end where the atlas
    // section begins.
    double y = MARGIN;
    for (const Row& row : rows)
        y += LayOut(cr, row, y, true);
    DrawCaption(c, "UI atlas", SHEET_WIDTH / 2.0, atlasTop - 30, 30, palette::CREAM, palette::INK);
    // A checker behind the atlas shows its transparent parts.
    const double ax = (SHEET_WIDTH - atlasWidth) / 2.0;
    for (int cy = 0; cy < atlasHeight; cy += 16)
        for (int cx = 0; cx < atlasWidth; cx += 16)
            c.Fill([&](cairo_t* p) { cairo_rectangle(p, ax + cx, atlasTop + cy, 16, 16); },
                   ((cx + cy) / 16) % 2 ? Hex(0x8a8aa0) : Hex(0x6a6a80));
    cairo_set_source_surface(cr, atlas, ax, atlasTop);
    cairo_paint(cr);
    cairo_surface_destroy(atlas);
    // A cairo context keeps its first error, so one look after all the drawing is enough. It has
    // to be read before the context is destroyed.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    // After a drawing error nothing is written, and that error is the one reported.
    const cairo_status_t written =
        status == CAIRO_STATUS_SUCCESS ? cairo_surface_write_to_png(sheet, outFile_.c_str()) : status;
    cairo_surface_destroy(sheet);
    if (written != CAIRO_STATUS_SUCCESS)
    {
        std::fprintf(stderr, "mergefront-artgen: cannot write %s: %s\n", outFile_.c_str(),
                     cairo_status_to_string(written));
        return false;
    }
    return true;
}

} // namespace artgen
