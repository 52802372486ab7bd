/*
 * Exercises reading and writing of INI settings files, from single lookups up to updates that
 * compete with another process. Most tests write a file's raw bytes into a temporary settings
 * folder, call the profile functions with the bare file name, then compare either the value read
 * or the whole file. Reads fall back to a default when the file or key cannot be used, while
 * writes report failure and leave the old bytes alone. The later tests fork real processes to show
 * that replacement is atomic and that writers wait on a lock file.
 */
#include "platform/kernel/private_profile.h"

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/file_errors.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char kFile[] = "VANTREL.INI";

std::string Read(std::string_view section, std::string_view key, std::string_view fallback = "<none>")
{
    std::array<char, 250> buffer;
    GetPrivateProfileString(section, key, fallback, buffer, kFile);
    return buffer.data();
}

class PrivateProfileTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so no settings file carries over from one
    // test to the next.
    TemporaryConfigHome home;
};

TEST_F(PrivateProfileTest, MissingFileGivesTheDefault)
{
    EXPECT_EQ(Read("Color Schemes", "Scheme0"), "<none>");
    EXPECT_EQ(GetPrivateProfileInt("Options", "ClipboardCopyBitmap", 1, kFile), 1);
    EXPECT_FALSE(fs::exists(home.settingsFolder())) << "reading creates nothing";
}

TEST_F(PrivateProfileTest, SectionsAndKeysMatchWithoutRegardToCase)
{
    // Blanks surround the section name, the key and the value, and Scheme0 also occurs under
    // [Other], so a lookup that ignored sections would be noticed.
    home.WriteSettings("; settings\r\n[Options]\r\nClipboardCopyBitmap=0\r\n"
                       "  [ color schemes ]  \r\n  scheme0  =  1. Red,Red  \r\nscheme1=\r\n"
                       "[Other]\r\nScheme0=elsewhere\r\n");
    EXPECT_EQ(Read("COLOR SCHEMES", "SCHEME0"), "1. Red,Red") << "value trimmed, CR dropped";
    EXPECT_EQ(Read("Color Schemes", "Scheme1"), "") << "an empty value is a value";
    EXPECT_EQ(Read("Color Schemes", "Scheme2"), "<none>");
    EXPECT_EQ(GetPrivateProfileInt("options", "clipboardcopybitmap", 1, kFile), 0);
    EXPECT_EQ(Read("Options", "Scheme0"), "<none>") << "keys belong to their own section";
}

TEST_F(PrivateProfileTest, ValuesAreCutToTheBuffer)
{
    std::string longValue(300, 'x');
    home.WriteSettings("[S]\nk=" + longValue + "\n");
    std::array<char, 250> buffer;
    // The returned length leaves out the terminating NUL: of 300 characters, 249 fit into the
    // 250-byte buffer.
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", buffer, kFile), 249);
    EXPECT_EQ(std::string(buffer.data()), longValue.substr(0, 249));
}

TEST_F(PrivateProfileTest, IntegersUseTheDecimalConversion)
{
    home.WriteSettings("[Options]\na= 12abc\nb=abc\nc=\nd=-3\n");
    // Conversion stops at the first character that is no digit, so "12abc" gives 12. A key that
    // exists but holds no number gives 0; the default 7 is for a missing key such as e.
    EXPECT_EQ(GetPrivateProfileInt("Options", "a", 7, kFile), 12);
    EXPECT_EQ(GetPrivateProfileInt("Options", "b", 7, kFile), 0);
    EXPECT_EQ(GetPrivateProfileInt("Options", "c", 7, kFile), 0);
    EXPECT_EQ(GetPrivateProfileInt("Options", "d", 7, kFile), -3);
    EXPECT_EQ(GetPrivateProfileInt("Options", "e", 7, kFile), 7);
}

TEST_F(PrivateProfileTest, WritingCreatesTheFolderFileAndSection)
{
    ASSERT_TRUE(WritePrivateProfileString("Options", "ClipboardCopyMetafile", "0", kFile));
    EXPECT_EQ(home.ReadSettings(), "[Options]\nClipboardCopyMetafile=0\n");
}

TEST_F(PrivateProfileTest, WritingReplacesOrAddsOneEntryAndKeepsEverythingElse)
{
    home.WriteSettings("; my settings\n[Color Schemes]\nScheme0=a,Red\n\n[Options]\nClipboardCopyBitmap=1\n");
    // The section is matched without regard to case and its heading keeps its spelling, but the
    // replaced line takes the key as spelled in this call, hence SCHEME0 in the result.
    ASSERT_TRUE(WritePrivateProfileString("color schemes", "SCHEME0", "b,Blue", kFile));
    ASSERT_TRUE(WritePrivateProfileString("Color Schemes", "Scheme1", "c,Green", kFile));
    ASSERT_TRUE(WritePrivateProfileString("Options", "ClipboardCopyMetafile", "0", kFile));
    EXPECT_EQ(home.ReadSettings(), "; my settings\n[Color Schemes]\nSCHEME0=b,Blue\nScheme1=c,Green\n\n"
                                   "[Options]\nClipboardCopyBitmap=1\nClipboardCopyMetafile=0\n");
}

TEST_F(PrivateProfileTest, AFileNamedInAnotherCaseIsUsed)
{
    home.WriteSettings("[Options]\nClipboardCopyBitmap=0\n", "vantrel.ini");
    EXPECT_EQ(GetPrivateProfileInt("Options", "ClipboardCopyBitmap", 1, kFile), 0);
    ASSERT_TRUE(WritePrivateProfileString("Options", "ClipboardCopyMetafile", "0", kFile));
    // The write must go to the file already there. This check can tell the two names apart only on
    // a case-sensitive file system.
    EXPECT_FALSE(fs::exists(home.settingsFolder() / kFile));
    EXPECT_EQ(home.ReadSettings("vantrel.ini"), "[Options]\nClipboardCopyBitmap=0\nClipboardCopyMetafile=0\n");
}

TEST_F(PrivateProfileTest, LineBreaksInAnEntryAreRefused)
{
    home.WriteSettings("[Options]\nClipboardCopyBitmap=1\n");
    // Written as it is, this value would end its line early and start a section of its own. The
    // entry is refused whole, so the old 1 stays and not even the leading 0 is stored.
    EXPECT_FALSE(WritePrivateProfileString("Options", "ClipboardCopyBitmap", "0\n[Evil]\nx=1", kFile));
    EXPECT_EQ(home.ReadSettings(), "[Options]\nClipboardCopyBitmap=1\n");
}

TEST_F(PrivateProfileTest, AnUnusableFolderFailsTheWriteCleanly)
{
    // The settings folder's place is taken by a plain file.
    fs::create_directories(home.settingsFolder().parent_path());
    TemporaryFolder unused;
    // copy_file makes no parent folders, so they are created first. With a plain file at this path
    // nothing can be made below it: the write fails and the read gives its fallback.
    fs::copy_file(unused.Write("plain", "x"), home.settingsFolder());
    EXPECT_FALSE(WritePrivateProfileString("Options", "a", "1", kFile));
    EXPECT_EQ(Read("Options", "a"), "<none>");
}

TEST(AtomicFile, ReplacesContentsKeepsPermissionsAndLeavesNoTemporaryFile)
{
    TemporaryFolder folder;
    fs::path file = folder.Write("settings", "old");
    ::chmod(file.c_str(), 0640);
    ASSERT_EQ(ReplaceFileAtomically(file, "new contents"), std::error_code{});
    EXPECT_EQ(fs::file_size(file), 12u);
    // These bits are the 0640 set above. The contents arrive by way of another file, so the mode
    // has to be carried over to it.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator{}), 1);
    // Unlike WritePrivateProfileString, this call does not create a missing parent folder; it
    // returns an error.
    EXPECT_NE(ReplaceFileAtomically(folder.path() / "missing" / "file", "x"), std::error_code{});
}

// A writer killed at random moments never leaves a half-written file: every
// read finds all the keys with either the old or the new value.
TEST_F(PrivateProfileTest, AKilledWriterNeverLeavesAHalfWrittenFile)
{
    // 240 characters stay under the 249 that Read can return, so the length check below sees whole
    // values. All 40 keys must exist before the first writer starts, or a missing one would look
    // like damage.
    std::string big(240, 'v');
    for (int k = 0; k < 40; ++k)
        ASSERT_TRUE(WritePrivateProfileString("Color Schemes", "Scheme" + std::to_string(k), big, kFile));

    // The fixed seed repeats the same delays in each run, though the point at which a writer is
    // hit still depends on scheduling.
    std::mt19937 random(12345);
    for (int round = 0; round < 20; ++round) {
        pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The child never leaves this loop, so it cannot run on into the parent's checks. A
            // key gets another letter when its turn comes again: Scheme0 is written with 'a' at i
            // = 0 and with 'o' at i = 40, as 40 % 26 is 14.
            for (int i = 0;; ++i)
                WritePrivateProfileString("Color Schemes", "Scheme" + std::to_string(i % 40),
                                          std::string(240, char('a' + i % 26)), kFile);
        }
        // The delay is 0 to 2999 microseconds. SIGKILL cannot be caught, so no cleanup runs in the
        // writer, and waitpid makes sure it is gone before the file is read.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        for (int k = 0; k < 40; ++k)
            ASSERT_EQ(Read("Color Schemes", "Scheme" + std::to_string(k)).size(), 240u)
                << "round " << round << ", key " << k;
    }
}

// The file as people keep it: saved with a byte-order mark or CR LF line
// ends by another editor, a section twice, a line far longer than any value.
TEST_F(PrivateProfileTest, TheFileIsReadAsItIsKept)
{
    struct Case {
        const char* what;
        std::string contents;
        std::string section, key, value;
    };
    const Case cases[] = {
        {"a UTF-8 byte-order mark before the first section", "\xEF\xBB\xBF[Color Schemes]\nScheme0=A,Red\n",
         "Color Schemes", "Scheme0", "A,Red"},
        {"CR LF line ends", "[S]\r\nk=1\r\nj=2\r\n", "S", "j", "2"},
        {"the first of two sections of one name counts", "[S]\nk=1\n[S]\nk=2\nj=3\n", "S", "k", "1"},
        {"a key only in the second of them is not seen", "[S]\nk=1\n[S]\nj=3\n", "S", "j", "<none>"},
        {"a huge line before the key", "[S]\nhuge=" + std::string(1 << 20, 'h') + "\nk=4\n", "S", "k", "4"},
        {"no line end at the end", "[S]\nk=5", "S", "k", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        home.WriteSettings(c.contents);
        EXPECT_EQ(Read(c.section, c.key), c.value);
    }
}

// A write keeps what it did not set, byte for byte, the mark included.
TEST_F(PrivateProfileTest, AWriteKeepsTheByteOrderMark)
{
    // If the mark were taken as part of the heading, [Options] would not match and the write would
    // add a second section instead of a line to this one.
    home.WriteSettings("\xEF\xBB\xBF[Options]\nClipboardCopyBitmap=1\n");
    ASSERT_TRUE(WritePrivateProfileString("Options", "ClipboardCopyMetafile", "0", kFile));
    EXPECT_EQ(home.ReadSettings(), "\xEF\xBB\xBF[Options]\nClipboardCopyBitmap=1\nClipboardCopyMetafile=0\n");
}

// Several entries set in one update land where one at a time would put
// them, every other byte kept: after the section's last line that is not
// blank, a new section after a blank line, a last line without an end
// given the file's line end once lines follow it.
TEST_F(PrivateProfileTest, EntriesSetInOneUpdateKeepEveryOtherByte)
{
    struct Set {
        const char* section;
        const char* key;
        const char* value;
    };
    struct Case {
        const char* what;
        std::string before;
        std::vector<Set> sets;
        std::string after;
    };
    // In the second case [T] is appended first, which ends the line k=1 and adds a blank line; j
    // then goes in before that blank. In the fourth, t and X match [T] and x, so the first line is
    // replaced in place and y stays second. In the last, the blanks get a CR LF and serve as the
    // separating line, so no other is added.
    const Case cases[] = {
        {"after a comment that ends the section, before its blank lines",
         "; a\n\n; b\n[S]\nk=1\n; c\n\n\n[T]\n", {{"S", "j", "2"}}, "; a\n\n; b\n[S]\nk=1\n; c\nj=2\n\n\n[T]\n"},
        {"a new section, then a key of the section before it",
         "[S]\nk=1", {{"T", "x", "1"}, {"S", "j", "2"}}, "[S]\nk=1\nj=2\n\n[T]\nx=1\n"},
        {"the last line, without an end, replaced", "[S]\nk=1", {{"S", "k", "2"}, {"T", "x", "1"}},
         "[S]\nk=2\n\n[T]\nx=1\n"},
        {"a key of a new section set twice", "", {{"T", "x", "1"}, {"T", "y", "2"}, {"t", "X", "3"}},
         "[T]\nX=3\ny=2\n"},
        {"blanks without an end after CR LF lines", "[S]\r\nk=1\r\n   ", {{"T", "x", "1"}},
         "[S]\r\nk=1\r\n   \r\n[T]\r\nx=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        home.WriteSettings(c.before);
        // The result is an error code, which converts to true on failure, so ASSERT_FALSE asks for
        // success. All sets run inside one callback and therefore act on the same snapshot.
        ASSERT_FALSE(UpdatePrivateProfile(kFile, [&](PrivateProfileSnapshot& settings) {
            for (const Set& set : c.sets)
                EXPECT_TRUE(settings.Set(set.section, set.key, set.value));
            return true;
        }));
        EXPECT_EQ(home.ReadSettings(), c.after);
    }
}

// Files that are not read are never replaced: a write would lose them.
TEST_F(PrivateProfileTest, AFileThatIsNotReadIsNeverWritten)
{
    struct Case {
        const char* what;
        std::function<void()> make;
        std::error_code error;
    };
    // The length is given because the text contains NUL bytes; without it the string would end
    // after three bytes.
    const std::string utf16("\xFF\xFE[\0S\0]\0", 8);
    const Case cases[] = {
        {"UTF-16 text", [&] { home.WriteSettings(utf16); }, FileError::Utf16Text},
        {"a folder of that name", [&] { fs::create_directories(home.settingsFolder() / kFile); },
         std::error_code(EISDIR, std::system_category())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home.settingsFolder());
        c.make();
        EXPECT_EQ(PrivateProfileSnapshot::Read(kFile).error(), c.error);
        EXPECT_EQ(Read("S", "k"), "<none>");
        EXPECT_FALSE(WritePrivateProfileString("S", "k", "1", kFile));
        // Even a refused write leaves its lock file beside the settings file, hence two entries.
        EXPECT_EQ(std::distance(fs::directory_iterator(home.settingsFolder()), fs::directory_iterator{}), 2)
            << "the file and the lock file, nothing else";
    }
    // The folder case ran last, so its folder still stands here. The loop has removed the UTF-16
    // file, which is written again below to compare its bytes after a refused write.
    EXPECT_TRUE(fs::is_empty(home.settingsFolder() / kFile)) << "the folder is left alone";
    fs::remove_all(home.settingsFolder());
    home.WriteSettings(utf16);
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "1", kFile));
    EXPECT_EQ(home.ReadSettings(), utf16);
}

// Another process holds the lock: the write gives up after its timeout with
// a reason, and changes nothing; once the lock is free it goes through.
TEST_F(PrivateProfileTest, AWriteWaitsForTheLockAndThenGivesUp)
{
    home.WriteSettings("[S]\nk=old\n");
    // The pipe fixes the order: the parent goes on only after the child reports the lock. Without
    // it the update could run first and succeed.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // The path must be the lock file that updates of kFile use, or the two processes would not
        // exclude each other.
        ProfileLock lock(home.settingsFolder() / "VANTREL.INI.lock", std::chrono::milliseconds{1000});
        char held = lock.error() ? 'n' : 'y';
        (void)!::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    auto setNew = [](PrivateProfileSnapshot& settings) { return settings.Set("S", "k", "new"); };
    EXPECT_EQ(UpdatePrivateProfile(kFile, setNew, nullptr, std::chrono::milliseconds{200}),
              FileError::SettingsLocked);
    // Reading does not wait for the lock: the holder still has it here.
    EXPECT_EQ(Read("S", "k"), "old");
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The killed holder ran no destructor, so the lock has to end with its process; a lock file
    // left behind must not block this update.
    EXPECT_EQ(UpdatePrivateProfile(kFile, setNew, nullptr, std::chrono::milliseconds{200}), std::error_code{});
    EXPECT_EQ(Read("S", "k"), "new");
}

}  // namespace
