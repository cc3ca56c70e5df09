// mergefront-artgen: draws every picture of the table into the resource folder.

#include "ContactSheet.h"
#include "Pictures.h"
#include "Sounds.h"
#include "UIAtlas.h"

#include <cairo.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <string>
#include <system_error>

namespace
{

void PrintHelp()
{
    std::puts("usage: mergefront-artgen --out DIR [--only PATH] | --list | --contact-sheet FILE.png\n"
              "Draws the game's generated pictures as PNG files below DIR, with the UI atlas\n"
              "and the sounds and music (WAV) on full runs. Two runs give identical files.\n"
              "  --out DIR                resource folder to write into (created when missing)\n"
              "  --only PATH              draw only the picture with that path (e.g. Textures/Logo.png)\n"
              "  --list                   print the path of every file a full run writes and exit\n"
              "  --contact-sheet FILE.png draw every portrait, icon, item, tutorial page and the\n"
              "                           UI atlas into one picture and exit");
}

// Draws one picture and writes it through a temporary file, so a failed run leaves no half picture.
bool WritePicture(const artgen::Picture& picture_, const std::filesystem::path& outDir_)
{
    // Table paths are relative and may hold folders: Textures/Logo.png with the output folder
    // "res" gives res/Textures/Logo.png, so res/Textures has to exist before cairo writes there.
    const std::filesystem::path target = outDir_ / picture_.path;
    std::error_code error;
    // A folder that already exists makes this return false without setting the error, so the error
    // code is what gets tested.
    std::filesystem::create_directories(target.parent_path(), error);
    if (error)
    {
        std::fprintf(stderr, "mergefront-artgen: cannot create %s: %s\n", target.parent_path().c_str(),
                     error.message().c_str());
        return false;
    }
    // cairo returns no null here; a surface it could not create passes its error on to the
    // context, so the one status read after drawing covers surface, context and drawing alike.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture_.width, picture_.height);
    cairo_t* cr = cairo_create(surface);
    picture_.draw(cr, picture_.width, picture_.height);
    const cairo_status_t drawStatus = cairo_status(cr);
    cairo_destroy(cr);
    // The temporary file sits beside the target, so the rename below stays on one file system and
    // replaces an older picture in one step.
    const std::string partial = target.string() + ".part";
    // A drawing error skips the write and takes its place as the status, so the single check below
    // reports either kind.
    const cairo_status_t writeStatus = drawStatus == CAIRO_STATUS_SUCCESS
                                           ? cairo_surface_write_to_png(surface, partial.c_str())
                                           : drawStatus;
    cairo_surface_destroy(surface);
    if (writeStatus != CAIRO_STATUS_SUCCESS)
    {
        std::fprintf(stderr, "mergefront-artgen: cannot draw %s: %s\n", picture_.path.c_str(),
                     cairo_status_to_string(writeStatus));
        // After a drawing error there may be no partial file; removing one that does not exist
        // does no harm, and the error code overload does not throw.
        std::filesystem::remove(partial, error);
        return false;
    }
    std::filesystem::rename(partial, target, error);
    if (error)
    {
        std::fprintf(stderr, "mergefront-artgen: cannot write %s: %s\n", target.c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

// Captions load fonts through fontconfig; hand its caches back so leak checkers see a clean exit.
void ReleaseFonts()
{
    // cairo's cached fonts hold fontconfig objects, so cairo lets go of them first and FcFini
    // comes last. No cairo object may be in use any more, which is why this runs after all
    // drawing.
    cairo_debug_reset_static_data();
    FcFini();
}

} // namespace

// Exit codes: 0 when everything asked for was done, 1 when drawing or writing failed, 2 when the
// arguments were wrong or named no known picture.
int main(int argc, char** argv)
{
    std::string outDir;
    std::string only;
    for (int i = 1; i < argc; ++i)
    {
        // An option that needs a value but comes last fails its own test and ends in the final
        // branch, which reports it as incomplete.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
        {
            PrintHelp();
            return 0;
        }
        // Help, list and contact sheet act as soon as they are reached: options before them have
        // no effect and those after them are not read.
        if (std::strcmp(argv[i], "--list") == 0)
        {
            for (const artgen::Picture& picture : artgen::AllPictures())
                std::puts(picture.path.c_str());
            for (const std::string& path : artgen::UIAtlasPaths())
                std::puts(path.c_str());
            for (const std::string& path : artgen::SoundPaths())
                std::puts(path.c_str());
            return 0;
        }
        if (std::strcmp(argv[i], "--contact-sheet") == 0 && hasValue)
        {
            const bool written = artgen::WriteContactSheet(argv[i + 1]);
            ReleaseFonts();
            return written ? 0 : 1;
        }
        // The increment takes the value along, so the loop does not see it as an option. When an
        // option is repeated the last value counts.
        if (std::strcmp(argv[i], "--out") == 0 && hasValue)
            outDir = argv[++i];
        else if (std::strcmp(argv[i], "--only") == 0 && hasValue)
            only = argv[++i];
        else
        {
            std::fprintf(stderr, "mergefront-artgen: unknown or incomplete argument '%s' (see --help)\n",
                         argv[i]);
            return 2;
        }
    }
    if (outDir.empty())
    {
        std::fputs("mergefront-artgen: --out DIR is required (see --help)\n", stderr);
        return 2;
    }
    // With no --only there is nothing to look for, so a full run counts as found from the start.
    bool found = only.empty();
    bool ok = true;
    for (const artgen::Picture& picture : artgen::AllPictures())
    {
        if (!only.empty() && only != picture.path)
            continue;
        found = true;
        // The call stands before "&& ok" so it runs even after an earlier failure: one broken
        // picture does not stop the rest, yet the exit code still tells of it.
        ok = WritePicture(picture, outDir) && ok;
    }
    // The atlas and the sounds come with every full run.
    if (only.empty())
    {
        ok = artgen::WriteUIAtlas(outDir) && ok;
        ok = artgen::WriteSounds(outDir) && ok;
    }
    // This can only happen with --only and a path that matched no row, so no file has been written
    // by now.
    if (!found)
    {
        std::fprintf(stderr, "mergefront-artgen: no picture '%s' (see --list)\n", only.c_str());
        return 2;
    }
    ReleaseFonts();
    return ok ? 0 : 1;
}
