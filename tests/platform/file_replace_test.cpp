// ReplaceFileWhole: what it replaces and what it refuses, beyond the save tests' faults.

#include "platform/file_replace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A new directory for each test, removed with its contents at the end. Since nothing else writes
// there, names() can show whether a replacement left a temporary file behind.
class Folder {
public:
    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "file_replace_XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in the string itself, so path is
        // taken from it only afterwards.
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    ~Folder()
    {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string operator/(const std::string &name) const { return (path / name).string(); }
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto &entry : fs::directory_iterator(path))
            found.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to be comparable with a
        // list.
        std::sort(found.begin(), found.end());
        return found;
    }
    fs::path path;
};

// A file that cannot be opened also reads as an empty string.
std::string contentOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::string &path, const std::string &content)
{
    // The stream is a temporary that closes at the end of the statement, so the content is written
    // before the caller goes on.
    std::ofstream(path, std::ios::binary) << content;
}

mode_t modeOf(const std::string &path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky.
    return info.st_mode & 07777;
}

TEST(ReplaceFileWhole, WritesANewFileWithTheUsualRights)
{
    Folder folder;
    // The mask can only be read by setting another one, so the old value is put back at once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    EXPECT_EQ(ReplaceFileWhole(folder / "new.png", "new"), "");
    EXPECT_EQ(contentOf(folder / "new.png"), "new");
    // With a mask of 022, for example, this gives 0644. A temporary file created with private
    // rights and merely renamed would fail here.
    EXPECT_EQ(modeOf(folder / "new.png"), 0666 & ~mask);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"new.png"});
    EXPECT_EQ(ReplaceFileWhole(folder / "empty.png", ""), "");
    EXPECT_EQ(contentOf(folder / "empty.png"), "");
}

TEST(ReplaceFileWhole, AReplacedFileKeepsItsRights)
{
    Folder folder;
    // The old text is longer, so writing over it without shortening the file would leave a tail.
    writeFile(folder / "old.png", "old, and longer than the new");
    ::chmod((folder / "old.png").c_str(), 0640);
    EXPECT_EQ(ReplaceFileWhole(folder / "old.png", "new"), "");
    EXPECT_EQ(contentOf(folder / "old.png"), "new");
    // 0640 differs from the 0644 a new file gets under the common mask 022, so it shows that the
    // old rights were carried over.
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
    // Nothing else may remain beside the link.
    EXPECT_EQ(folder.names(), std::vector<std::string>({"link.png", "real"}));

    fs::create_symlink(folder.path / "nowhere.png", folder.path / "dangling.png");
    // A link that leads nowhere is refused, and its missing target is not created.
    EXPECT_EQ(ReplaceFileWhole(folder / "dangling.png", "new"), "ссылка ведёт к файлу, которого нет");
    EXPECT_FALSE(fs::exists(folder.path / "nowhere.png"));
}

// What is not a regular file is neither replaced nor opened (a FIFO would block the save).
TEST(ReplaceFileWhole, RefusesWhatIsNotAFile)
{
    Folder folder;
    fs::create_directory(folder.path / "folder.png");
    ASSERT_EQ(::mkfifo((folder / "fifo.png").c_str(), 0644), 0);
    // The last cases fail on the path itself: a parent that is missing, a parent that is a FIFO
    // and so no directory, and a name of 304 characters, beyond the 255 bytes common file systems
    // allow.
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
    // Checked after all the refusals, so a temporary file left by any of them in this folder would
    // show.
    EXPECT_EQ(folder.names(), std::vector<std::string>({"fifo.png", "folder.png"}));
    EXPECT_TRUE(fs::is_fifo(folder.path / "fifo.png"));
}

}  // namespace
