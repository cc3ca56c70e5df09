// mergefront-tablecheck DIR [--sources ROOT] [--dump KIND ID]: checks a table folder (and the ids the
// game's code names), or prints one row as loaded.

#include "tools/tablecheck/TableCheck.h"

#include <iostream>
#include <string>

// Picks the mode by the exact number and position of the arguments, so --sources and --dump can't
// be combined. The exit code comes from Run or Dump; a command line that fits no form prints the
// usage to the error stream and returns 2.
int main(int argc_, char** argv_)
{
    const std::string usage =
        "usage: mergefront-tablecheck DIR [--sources ROOT]\n"
        "       mergefront-tablecheck DIR --dump KIND ID\n"
        "Checks the table files in DIR (a TableDatas folder) and prints every problem with its\n"
        "file, row and column; exits non-zero when there is any. --sources also checks that every\n"
        "string, sound, effect and resource id the game's code below ROOT names has its row.\n"
        "--dump prints one row of the table KIND (a table type name such as CHARACTER_CARD) as the\n"
        "loader read it.\n";
    if (argc_ == 2 && (std::string(argv_[1]) == "--help" || std::string(argv_[1]) == "-h"))
    {
        std::cout << usage;
        return 0;
    }
    // Help was handled above, so any other single argument is taken as the folder, even one that
    // starts with a dash.
    if (argc_ == 2)
        return mf::TableCheck(argv_[1]).Run(std::cout);
    if (argc_ == 4 && std::string(argv_[2]) == "--sources")
    {
        mf::TableCheck check(argv_[1]);
        check.SetSourceRoot(argv_[3]);
        return check.Run(std::cout);
    }
    if (argc_ == 5 && std::string(argv_[2]) == "--dump")
        return mf::TableCheck(argv_[1]).Dump(argv_[3], argv_[4], std::cout, std::cerr);
    std::cerr << usage;
    return 2;
}
