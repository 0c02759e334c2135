// The data folder, UTC timestamps and the log's size rule.
#include "shell/log.hpp"
#include "shell/files.hpp"

#include "child.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>

namespace kolvane {
namespace {

using testing::read_text;
using testing::run_child;
using testing::TempDir;

// The rows sit on calendar edges: 86399 is one second short of a full day of 86400, 2000 is a leap
// year because 400 divides it, and the year 10000 takes a fifth digit.
TEST(LogTimestamp, CivilDatesFromSeconds) {
    struct Case {
        std::uint64_t seconds;
        const char *text;
    };
    // Expected dates from python3's datetime.utcfromtimestamp.
    const Case cases[] = {
        {0, "1970-01-01 00:00:00 UTC"},
        {86399, "1970-01-01 23:59:59 UTC"},
        {951782400, "2000-02-29 00:00:00 UTC"},
        {951868800, "2000-03-01 00:00:00 UTC"},
        {4107542400, "2100-03-01 00:00:00 UTC"}, // 2100 is no leap year
        {1741356309, "2025-03-07 14:05:09 UTC"},
        {253402300799, "9999-12-31 23:59:59 UTC"},
        {253402300800, "10000-01-01 00:00:00 UTC"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(format_utc_timestamp(c.seconds), c.text);
    }
    // Date 10, blank 1, time 8 and " UTC" 4 make 23. The fixed offsets used on log lines in these
    // tests rest on this width.
    EXPECT_EQ(log_timestamp().size(), 23u);
}

TEST(DataDir, ChoiceOfFolder) {
    TempDir tmp;
    const std::uint32_t uid = ::getuid();
    auto base = tmp.path.string();
    // XDG_DATA_HOME wins over the home folder. Neither base/x nor the folder inside it exists yet,
    // so the choice also creates the missing parents.
    EXPECT_EQ(choose_data_dir({base + "/x", base + "/h", std::nullopt, uid}),
              std::filesystem::path(base + "/x/kolvane"));
    EXPECT_TRUE(std::filesystem::is_directory(base + "/x/kolvane"));
    // An empty XDG_DATA_HOME counts as unset and falls through to the home folder.
    EXPECT_EQ(choose_data_dir({"", base + "/h", std::nullopt, uid}),
              std::filesystem::path(base + "/h/.local/share/kolvane"));
    // The temporary folder is offered as well, but a home folder comes before it.
    EXPECT_EQ(choose_data_dir({std::nullopt, base + "/h2", base + "/t", uid}),
              std::filesystem::path(base + "/h2/.local/share/kolvane"));
    // Neither: the temporary folder, made private to the user.
    auto chosen = choose_data_dir({std::nullopt, std::nullopt, base, uid});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, tmp.path / "kolvane");
    struct stat info {};
    // lstat looks at the entry itself, so a link here would not pass with the mode of its target.
    ASSERT_EQ(::lstat(chosen->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(DataDir, SharedTemporaryFolderMustBeOurs) {
    TempDir tmp;
    const std::uint32_t uid = ::getuid();
    // A folder others may write into is not used; the user's own fallback name is.
    std::filesystem::create_directory(tmp.path / "kolvane");
    ::chmod((tmp.path / "kolvane").c_str(), 0777);
    // The first name is refused, not repaired: the choice moves on to "kolvane-" plus the user id.
    EXPECT_EQ(choose_data_dir({std::nullopt, std::nullopt, tmp.path.string(), uid}),
              tmp.path / ("kolvane-" + std::to_string(uid)));

    // A link in place of the folder is not followed, and a file in place of both leaves no folder.
    TempDir tmp2;
    std::filesystem::create_directory_symlink(tmp.path, tmp2.path / "kolvane");
    std::ofstream(tmp2.path / ("kolvane-" + std::to_string(uid))) << "x";
    EXPECT_EQ(choose_data_dir({std::nullopt, std::nullopt, tmp2.path.string(), uid}), std::nullopt);

    // Folders of another user are refused: as another user, the ones made here are not ours.
    TempDir tmp3;
    std::filesystem::create_directory(tmp3.path / "kolvane");
    // The suffix follows the id passed in below, uid + 1, so both names the choice tries are
    // already taken by folders of the wrong owner.
    std::filesystem::create_directory(tmp3.path / ("kolvane-" + std::to_string(uid + 1)));
    EXPECT_EQ(choose_data_dir({std::nullopt, std::nullopt, tmp3.path.string(), uid + 1}), std::nullopt);
}

// The folder is chosen once per process, so each row needs a fresh child; in a shared process the
// second row would still log into the first row's folder.
TEST(DataDir, ProcessEnvironmentDecidesOnce) {
    TempDir tmp;
    struct Case {
        const char *name;
        std::optional<std::string> xdg;
        // Each row must give a home folder, as the child reads this value without testing it.
        std::optional<std::string> home;
        std::filesystem::path log;
    };
    const Case cases[] = {
        {"xdg", tmp.path.string() + "/x", tmp.path.string() + "/h", tmp.path / "x/kolvane/kolvane.log"},
        {"empty xdg", "", tmp.path.string() + "/h", tmp.path / "h/.local/share/kolvane/kolvane.log"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto end = run_child([&] {
            if (c.xdg)
                ::setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
            else
                ::unsetenv("XDG_DATA_HOME");
            ::setenv("HOME", c.home->c_str(), 1);
            // This first line fixes the folder for the rest of the process.
            log_line("first");
            ::setenv("XDG_DATA_HOME", "/nowhere", 1); // fixed on first use
            log_line("second");
            return 0;
        });
        EXPECT_TRUE(end.exited && end.status == 0);
        // Both lines must be in the one file. Were the environment read again, the second would
        // have gone to /nowhere and be missing here.
        std::string text = read_text(c.log);
        EXPECT_NE(text.find(" UTC first\n"), std::string::npos) << text;
        EXPECT_NE(text.find(" UTC second\n"), std::string::npos) << text;
    }
}

TEST(Log, OversizedLogIsDeletedBeforeTheNextLine) {
    TempDir tmp;
    // The two sizes lie on either side of the rule: a log of exactly the limit is kept, one byte
    // more deletes it.
    for (std::uint64_t size : {kLogSizeLimit, kLogSizeLimit + 1}) {
        SCOPED_TRACE(size);
        auto path = tmp.path / "kolvane.log";
        // Opening truncates, so the second pass does not inherit the first one's bytes. The
        // unnamed stream closes at the end of the statement, before the logger looks at the size.
        std::ofstream(path, std::ios::binary) << std::string(size, 'a');
        log_line_to(path, "next line");
        std::string text = read_text(path);
        // 23 for the timestamp, 1 for the blank, 9 for "next line" and 1 for the newline make 34.
        std::string line = text.substr(text.size() - 34);
        if (size == kLogSizeLimit) {
            // The size is checked before the line is added, so a kept log may end up past the
            // limit by that line.
            EXPECT_EQ(text.size(), size + 34);
            EXPECT_EQ(text.substr(0, 3), "aaa");
        } else {
            EXPECT_EQ(text.size(), 34u);
        }
        // The first 19 characters are date and time, which change from run to run.
        EXPECT_EQ(line.substr(19), " UTC next line\n");
    }
}

TEST(Log, LinksAndMissingFoldersAreNotFollowedOrReported) {
    TempDir tmp;
    auto target = tmp.path / "elsewhere.txt";
    std::ofstream(target) << "keep";
    std::filesystem::create_symlink(target, tmp.path / "kolvane.log");
    // With a link in place of the log the line is dropped, so the file it points to keeps its
    // text.
    log_line_to(tmp.path / "kolvane.log", "x");
    EXPECT_EQ(read_text(target), "keep");
    log_line_to(tmp.path / "no/such/folder/kolvane.log", "x"); // silently lost
}

TEST(Log, LinesOfManyThreadsStayWhole) {
    TempDir tmp;
    auto path = tmp.path / "kolvane.log";
    std::vector<std::thread> threads;
    // t is captured by value because the loop changes it while the threads are already running.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                log_line_to(path, std::string(200, static_cast<char>('a' + t)));
        });
    for (auto &thread : threads)
        thread.join();
    std::istringstream in(read_text(path));
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        ++count;
        // 24 characters of timestamp and blank, then the 200 letters. Two lines run together, or
        // one cut in half, would change the length.
        ASSERT_EQ(line.size(), 24u + 200u);
        // From the 24th character on, each must equal the last one. As each thread writes its own
        // letter, a mix of two threads shows up even when the length is right.
        EXPECT_EQ(line.find_first_not_of(line.back(), 24), std::string::npos);
    }
    // 4 threads times 50 lines: none may be lost either.
    EXPECT_EQ(count, 200);
}

// Names in a folder but for the given one: what a failed or finished write left behind.
std::vector<std::string> other_names(const std::filesystem::path &folder, const std::string &keep) {
    // Tests use this to show that the folder holds nothing besides the expected file, whatever
    // name a temporary might have had.
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != keep)
            names.push_back(entry.path().filename().string());
    return names;
}

// Only a regular file of at most the cap is read; every refusal says why, and nothing blocks or grows.
TEST(ReadFileCapped, RegularFilesUpToTheCap) {
    TempDir tmp;
    std::ofstream(tmp.path / "small.json", std::ios::binary) << "[1]";
    auto sized = [&](const char *name, std::uint64_t size) {
        int fd = ::open((tmp.path / name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0); // sparse: no disk taken
        ::close(fd);
    };
    sized("at_cap.json", kReadFileLimit);
    sized("over_cap.json", kReadFileLimit + 1);
    // Nobody opens this pipe for writing, so a plain blocking open for reading would hang the
    // test.
    ASSERT_EQ(::mkfifo((tmp.path / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink(tmp.path / "small.json", tmp.path / "link.json");
    struct Case {
        // A std::string, because one row has a NUL inside its path and a C string would end there.
        std::string path;
        const char *error; // empty: read
        std::size_t size;
    };
    // The refused rows cover a size one byte over the cap, a folder, a device that gives bytes
    // without end, a pipe, a missing file and a name with a NUL. Each has its own text.
    const Case cases[] = {
        {(tmp.path / "small.json").string(), "", 3},
        {(tmp.path / "link.json").string(), "", 3}, // reading may follow a link
        {(tmp.path / "at_cap.json").string(), "", kReadFileLimit},
        {(tmp.path / "over_cap.json").string(), "it is larger than 16 MB", 0},
        {tmp.path.string(), "Is a directory", 0},
        {"/dev/zero", "it is not a regular file", 0},
        {(tmp.path / "pipe").string(), "it is not a regular file", 0},
        {(tmp.path / "missing.json").string(), "No such file or directory", 0},
        {(tmp.path / "nul").string() + std::string(1, '\0') + "byte.json",
         "the file name contains a NUL character", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        auto text = read_file_capped(c.path);
        if (*c.error == '\0') {
            ASSERT_TRUE(text) << text.error();
            EXPECT_EQ(text->size(), c.size);
        } else {
            ASSERT_FALSE(text);
            EXPECT_EQ(text.error(), c.error);
        }
    }
    // A smaller cap is the caller's to choose; the size seen while reading counts, not only the stat.
    auto capped = read_file_capped(tmp.path / "small.json", 2);
    ASSERT_FALSE(capped);
    // The message gives the cap in whole megabytes, rounded down, so a cap of 2 bytes reads as 0
    // MB.
    EXPECT_EQ(capped.error(), "it is larger than 0 MB");
}

// A write replaces the file whole or leaves it as it was: no temporary remains, a link is not followed.
TEST(WriteFileWhole, WholeOrNothingUnderTheFinalName) {
    TempDir tmp;
    auto path = tmp.path / "out.txt";
    ASSERT_TRUE(write_file_whole(path, std::string_view("first")));
    // The second write goes over an existing file, so replacing is tested as well as creating.
    ASSERT_TRUE(write_file_whole(path, std::string_view("second, longer")));
    EXPECT_EQ(read_text(path), "second, longer");
    EXPECT_TRUE(other_names(tmp.path, "out.txt").empty());

    struct Case {
        const char *name;
        int injected; // errno of a failing write; 0 for none
        const char *error;
    };
    const Case cases[] = {
        {"full disk", ENOSPC, "No space left on device"},
        {"quota", EDQUOT, "Disk quota exceeded"},
        {"input/output", EIO, "Input/output error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // From here on file writes fail with this errno, until the call with 0 switches that off.
        fail_file_writes_for_tests(c.injected);
        auto written = write_file_whole(path, std::string(100000, 'x'));
        // Empty content must fail as well: having no bytes to write does not turn a failing disk
        // into a success.
        auto empty = write_file_whole(tmp.path / "empty.txt", std::string_view());
        // Switched off before the assertions, since a failed ASSERT leaves the test at once and
        // the failure would carry over into later tests.
        fail_file_writes_for_tests(0);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error(), c.error);
        ASSERT_FALSE(empty);
        EXPECT_EQ(read_text(path), "second, longer"); // the old file stays whole
        // This also shows that the failed empty.txt did not appear under its final name.
        EXPECT_TRUE(other_names(tmp.path, "out.txt").empty());
    }

    auto target = tmp.path / "elsewhere.txt";
    std::ofstream(target) << "keep";
    std::filesystem::create_symlink(target, tmp.path / "victim.png");
    auto linked = write_file_whole(tmp.path / "victim.png", std::string_view("new"));
    ASSERT_FALSE(linked);
    EXPECT_EQ(linked.error(), "it is a symbolic link, which is not followed");
    EXPECT_EQ(read_text(target), "keep");
    // The link itself must survive too: renaming a finished temporary over it would have replaced
    // it with a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(tmp.path / "victim.png"));

    auto nul = write_file_whole(tmp.path / (std::string("nul") + '\0' + "byte.png"), std::string_view("x"));
    ASSERT_FALSE(nul);
    EXPECT_EQ(nul.error(), "the file name contains a NUL character");
    // A system call reads the path up to the NUL, so without the check a file called "nul" would
    // have been created.
    EXPECT_FALSE(std::filesystem::exists(tmp.path / "nul"));

    // Parent folders are not created for the caller.
    auto missing = write_file_whole(tmp.path / "no" / "folder.txt", std::string_view("x"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "No such file or directory");
    // The target is an existing folder, which a file cannot replace; the refusal is checked, its
    // wording is not.
    auto folder = write_file_whole(tmp.path, std::string_view("x"));
    EXPECT_FALSE(folder);
}

} // namespace
} // namespace kolvane
