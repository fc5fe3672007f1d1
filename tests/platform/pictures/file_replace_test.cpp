// ReplaceFileWhole: what it replaces and what it refuses, beyond the save tests' faults.

#include "platform/pictures/file_replace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class Folder {
public:
    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "file_replace_XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    ~Folder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string operator/(const std::string &name) const { return (path / name).string(); }
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto &entry : fs::directory_iterator(path))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    fs::path path;
};

std::string contentOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::string &path, const std::string &content)
{
    std::ofstream(path, std::ios::binary) << content;
}

mode_t modeOf(const std::string &path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// The file `path` as last written `age` seconds ago.
void setAge(const std::string &path, long age)
{
    const timespec now = {std::time(nullptr) - age, 0};
    const timespec times[2] = {now, now};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

TEST(ReplaceFileWhole, WritesANewFileWithTheUsualRights)
{
    Folder folder;
    const mode_t mask = ::umask(022);
    ::umask(mask);
    EXPECT_EQ(ReplaceFileWhole(folder / "new.png", "new"), "");
    EXPECT_EQ(contentOf(folder / "new.png"), "new");
    EXPECT_EQ(modeOf(folder / "new.png"), 0666 & ~mask);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"new.png"});
    EXPECT_EQ(ReplaceFileWhole(folder / "empty.png", ""), "");
    EXPECT_EQ(contentOf(folder / "empty.png"), "");
}

TEST(ReplaceFileWhole, AReplacedFileKeepsItsRights)
{
    Folder folder;
    writeFile(folder / "old.png", "old, and longer than the new");
    ::chmod((folder / "old.png").c_str(), 0640);
    EXPECT_EQ(ReplaceFileWhole(folder / "old.png", "new"), "");
    EXPECT_EQ(contentOf(folder / "old.png"), "new");
    EXPECT_EQ(modeOf(folder / "old.png"), 0640u);
}

// Through a symbolic link the file it leads to is replaced, and the link stays a link.
TEST(ReplaceFileWhole, ALinkStaysALink)
{
    Folder folder;
    fs::create_directory(folder.path / "real");
    writeFile(folder / "real/picture.png", "old");
    fs::create_symlink(folder.path / "real/picture.png", folder.path / "link.png");
    EXPECT_EQ(ReplaceFileWhole(folder / "link.png", "new"), "");
    EXPECT_TRUE(fs::is_symlink(folder.path / "link.png"));
    EXPECT_EQ(contentOf(folder / "real/picture.png"), "new");
    EXPECT_EQ(folder.names(), std::vector<std::string>({"link.png", "real"}));

    fs::create_symlink(folder.path / "nowhere.png", folder.path / "dangling.png");
    EXPECT_EQ(ReplaceFileWhole(folder / "dangling.png", "new"), "ссылка ведёт к файлу, которого нет");
    EXPECT_FALSE(fs::exists(folder.path / "nowhere.png"));
}

// What is not a regular file is neither replaced nor opened (a FIFO would block the save).
TEST(ReplaceFileWhole, RefusesWhatIsNotAFile)
{
    Folder folder;
    fs::create_directory(folder.path / "folder.png");
    ASSERT_EQ(::mkfifo((folder / "fifo.png").c_str(), 0644), 0);
    const struct {
        std::string path;
        const char *reason;
    } refused[] = {
        {folder / "folder.png", "это папка, а не файл"},
        {folder / "fifo.png", "это канал, а не обычный файл"},
        {"/dev/null", "это устройство, а не обычный файл"},
        {folder / "missing/picture.png", "такой папки нет"},
        {folder / "fifo.png/picture.png", "такой папки нет"},
        {folder / (std::string(300, 'a') + ".png"), "слишком длинное имя"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.path);
        EXPECT_EQ(ReplaceFileWhole(r.path, "new"), r.reason);
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>({"fifo.png", "folder.png"}));
    EXPECT_TRUE(fs::is_fifo(folder.path / "fifo.png"));
}

// A save killed in the middle of writing (here by the file size limit's signal) leaves its
// temporary file: hidden, named as Mirvane's, and no longer locked, so a later save removes it once
// it is an hour old, and not before.
TEST(ReplaceFileWhole, ALeftoverOfASaveKilledWhileWritingIsRemovedByALaterSave)
{
    Folder folder;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit small = {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::signal(SIGXFSZ, SIG_DFL);
        ReplaceFileWhole(folder / "picture.png", std::string(1 << 16, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    const std::vector<std::string> left = folder.names();
    ASSERT_EQ(left.size(), 1u);
    const std::string &name = left[0];
    EXPECT_TRUE(name.starts_with(".mirvane-unfinished-save-")) << name;
    EXPECT_TRUE(name.ends_with(".tmp")) << name;
    EXPECT_EQ(name.size(), std::string(".mirvane-unfinished-save-01234567.tmp").size()) << name;

    EXPECT_EQ(ReplaceFileWhole(folder / "picture.png", "new"), "");
    EXPECT_EQ(folder.names(), std::vector<std::string>({name, "picture.png"}));  // not an hour old
    setAge(folder / name, StaleTemporaryFileSeconds + 1);
    EXPECT_EQ(ReplaceFileWhole(folder / "picture.png", "newer"), "");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"picture.png"});
    EXPECT_EQ(contentOf(folder / "picture.png"), "newer");
}

// A save removes the temporary files that earlier saves, cut short, left beside its file, and
// nothing else: not one a running save holds locked, not one written within the hour, not one of
// another name or kind.
TEST(ReplaceFileWhole, RemovesStaleLeftoversOfEarlierSavesOnly)
{
    Folder folder;
    const long day = 24 * 60 * 60;
    const std::string stale = ".mirvane-unfinished-save-0123abcd.tmp";
    writeFile(folder / stale, "a whole picture of a save that crashed");
    setAge(folder / stale, StaleTemporaryFileSeconds + 60);
    writeFile(folder / ".mirvane-unfinished-save-00000000.tmp", "");
    setAge(folder / ".mirvane-unfinished-save-00000000.tmp", 2 * day);  // crashed before a byte

    struct Kept {
        const char *name;
        const char *why;
    };
    const Kept kept[] = {
        {".mirvane-unfinished-save-1111aaaa.tmp", "held: a running save writes it"},
        {".mirvane-unfinished-save-2222bbbb.tmp", "written just now"},
        {".mirvane-unfinished-save-3333CCCC.tmp", "capital digits: not a name Mirvane makes"},
        {".mirvane-unfinished-save-4444dd.tmp", "too few digits"},
        {".mirvane-unfinished-save-5555eeee.tmp~", "another ending"},
        {".mirvane-unfinished-save-6666ffff", "no ending"},
        {"mirvane-unfinished-save-7777aaaa.tmp", "not hidden"},
        {".mirvane-8888bbbb", "a name of someone else's"},
        {".mirvane-unfinished-save-9999cccc.tmp.png", "a longer name"},
    };
    for (const Kept &k : kept) {
        writeFile(folder / k.name, k.why);
        setAge(folder / k.name, 2 * day);
    }
    setAge(folder / ".mirvane-unfinished-save-2222bbbb.tmp", 0);
    // A folder, a FIFO and a symbolic link of the same form, all old: none is a file a save made.
    fs::create_directory(folder.path / ".mirvane-unfinished-save-aaaa0000.tmp");
    setAge(folder / ".mirvane-unfinished-save-aaaa0000.tmp", 2 * day);
    ASSERT_EQ(::mkfifo((folder / ".mirvane-unfinished-save-cccc0000.tmp").c_str(), 0644), 0);
    setAge(folder / ".mirvane-unfinished-save-cccc0000.tmp", 2 * day);
    writeFile(folder / "someone's.png", "kept");
    setAge(folder / "someone's.png", 2 * day);
    fs::create_symlink(folder.path / "someone's.png", folder.path / ".mirvane-unfinished-save-bbbb0000.tmp");
    setAge(folder / ".mirvane-unfinished-save-bbbb0000.tmp", 2 * day);

    // The lock is taken on a descriptor of its own, as another process holds it.
    const int held = ::open((folder / kept[0].name).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    EXPECT_EQ(ReplaceFileWhole(folder / "picture.png", "new"), "");
    std::vector<std::string> expected = {
        ".mirvane-unfinished-save-aaaa0000.tmp", ".mirvane-unfinished-save-bbbb0000.tmp",
        ".mirvane-unfinished-save-cccc0000.tmp", "picture.png", "someone's.png"};
    for (const Kept &k : kept)
        expected.push_back(k.name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.names(), expected);
    for (const Kept &k : kept)
        EXPECT_EQ(contentOf(folder / k.name), k.why) << k.name;
    EXPECT_EQ(contentOf(folder / "someone's.png"), "kept");

    // Once the save that held it is gone, the next save removes it.
    ::close(held);
    EXPECT_EQ(ReplaceFileWhole(folder / "picture.png", "newer"), "");
    EXPECT_FALSE(fs::exists(folder.path / kept[0].name));
    EXPECT_TRUE(fs::exists(folder.path / kept[1].name));
}

}  // namespace
