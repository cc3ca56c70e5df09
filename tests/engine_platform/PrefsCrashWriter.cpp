// Writes preferences in a loop and reports each write that returned, as a 4-byte index on stdout,
// until it is killed. Arguments: folder, count, "sync" or "nosync".

#include "PrefsCrashValues.h"
#include "engine/prefs/Preferences.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fputs("usage: mf_prefs_crash_writer FOLDER COUNT sync|nosync\n", stderr);
        return 2;
    }
    engine::PreferencesSettings settings;
    settings.syncEachWrite = std::strcmp(argv[3], "sync") == 0;
    settings.compactMinBytes = 64 * 1024; // rewrites happen during the run, so a kill can land in one
    engine::Preferences prefs(argv[1], settings);
    const int count = std::atoi(argv[2]);
    for (int i = 0; i < count; ++i)
    {
        if (!crashtest::Write(prefs, i))
            return 1;
        const auto index = static_cast<uint32_t>(i);
        if (write(STDOUT_FILENO, &index, sizeof index) != sizeof index)
            return 1;
    }
    return 0;
}
