#include "platform/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace tessaly {
namespace {

// A data file's name may stand for anything on disk; only a regular file within the limit is read,
// and a pipe nobody writes to is refused at once instead of holding the reader.
TEST(ReadFileBytes, ReadsOnlyRegularFilesWithinTheLimit) {
    test::TempFolder dir;
    const std::string file = dir / "file", pipe = dir / "pipe", folder = dir / "folder";
    ASSERT_TRUE(ReplaceFile(file, "12345", false));
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);

    EXPECT_EQ(ReadFileBytes(file, 5), "12345");
    EXPECT_EQ(ReadFileBytes(file, 4), std::nullopt);
    EXPECT_EQ(ReadFileBytes(pipe, 100), std::nullopt);
    EXPECT_EQ(ReadFileBytes(folder, 100), std::nullopt);
    EXPECT_EQ(ReadFileBytes(dir / "missing", 100), std::nullopt);
}

}  // namespace
}  // namespace tessaly
