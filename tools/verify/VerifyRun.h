#pragma once
// The offline verifier's run: replay files, one verdict line each and a summary.

#include "game/replay/ReplayVerifier.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace mf::verify
{

struct FileVerdict
{
    std::filesystem::path path;
    ReplayVerification verification;
};

// The files of a folder that end in .mfrp, in name order; an error when the folder cannot be read.
std::vector<std::filesystem::path> ReplayFilesIn(const std::filesystem::path& folder_, std::string& error_);
// Reads and verifies one file (an unreadable or oversized file is rejected with the reason).
FileVerdict VerifyFile(const std::filesystem::path& path_, BattleSimulator& runner_);
// "verified: FILE (WIN at turn 12, wave 5, state 0123...)" or "rejected: FILE: reason".
std::string VerdictLine(const FileVerdict& verdict_);

struct Summary
{
    int verified = 0;
    int rejected = 0;
};

// Verifies each file, printing its line to out_ as it goes, then the summary line.
Summary VerifyFiles(const std::vector<std::filesystem::path>& files_, BattleSimulator& runner_,
                    std::FILE* out_);

} // namespace mf::verify
