/*
 * Runs the program's own export for each extension and compares every pasted file with the result
 * byte for byte.
 */
#include "tests/app/pasted_pictures.h"

#include "tests/support/outside_programs.h"

#include <gtest/gtest.h>

void ExpectPastedAsExported(std::span<const PastedPicture> pastes, const std::filesystem::path& folder,
                            const std::string& dataFile, int width, int height)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    for (const PastedPicture& paste : pastes) {
        // An export already in the folder is reused. The name holds the size but not the data
        // file, so a folder must serve one data file only.
        const std::filesystem::path exported = folder / ("exported-" + size + "." + paste.extension);
        if (!std::filesystem::exists(exported)) {
            ASSERT_EQ(RunShell(ShellQuoted(VANTREL_EXECUTABLE) + " --export " + ShellQuoted(exported.string()) +
                               " --size " + size + " " + ShellQuoted(dataFile)),
                      0);
        }
        const std::string expected = ReadWholeFile(exported);
        const std::string pasted = ReadWholeFile(paste.file);
        // Two empty files would compare equal.
        ASSERT_FALSE(expected.empty()) << exported;
        EXPECT_EQ(pasted.size(), expected.size()) << paste.target;
        // A plain bool keeps the binary contents out of the failure message.
        EXPECT_TRUE(pasted == expected) << paste.target << " does not read back as the ." << paste.extension
                                        << " export (" << pasted.size() << " bytes against " << expected.size()
                                        << ")";
    }
}
