/*
 * Looks up a typed file name in its directory by comparing names without case, and gives the typed
 * name back unless exactly one entry matches.
 */
#include "data/case_blind_name.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool SameWithoutCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string CaseBlindExistingName(const std::string& name)
{
    std::error_code error;
    const fs::path typed(name);
    if (name.empty() || fs::exists(typed, error) || !typed.has_filename()) return name;
    const fs::path directory = typed.has_parent_path() ? typed.parent_path() : fs::path(".");
    const std::string wanted = typed.filename().string();
    std::string found;
    int matches = 0;
    // A directory that cannot be opened gives an empty loop, so matches stays 0.
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        const std::string candidate = entry.path().filename().string();
        if (!SameWithoutCase(candidate, wanted)) continue;
        found = candidate;
        ++matches;
    }
    // With both a.dat and A.Dat present, A.DAT counts 2 and stays as typed.
    if (matches != 1) return name;
    return typed.has_parent_path() ? (typed.parent_path() / found).string() : found;
}
