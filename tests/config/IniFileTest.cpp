/*
 * Pins down how classIniFile reads and rewrites ini text, mostly byte for byte. One table writes a
 * file and reads a single key from it; a second applies a change and compares the whole file
 * afterwards. The remaining tests cover values read back, writes that fail, permissions, several
 * instances working on one file, and several keys in one write. A change rewrites the file with CR
 * LF line ends, while a call that changes nothing leaves even LF line ends alone, and the tables
 * use this to tell the two apart.
 */
#include "config/IniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::ListTree;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// The section, key and expected value are UTF-8 whatever the file holds. The code page says how to
// decode the file, unless a byte order mark marks it as UTF-8.
struct ReadCase {
    const char* what;
    std::string file;
    const char* section;
    const char* key;
    std::string expected;
    CodePage cp = CodePage::Cp1252;
};

TEST(IniFile, ReadsValuesTheWayTheProfileFunctionsDo) {
    // Longer than the 1023 characters a read returns. The cut comes before the trimming: 1020
    // letters, four spaces and a z are cut to 1020 letters and three spaces, and the spaces then
    // go.
    const std::string longValue(1500, 'x');
    const ReadCase cases[] = {
        {"CR LF", "[A]\r\nk=v\r\n", "A", "k", "v"},
        {"LF", "[A]\nk=v\n", "A", "k", "v"},
        {"no newline at the end", "[A]\nk=v", "A", "k", "v"},
        {"byte order mark", "\xEF\xBB\xBF[A]\r\nk=v\r\n", "A", "k", "v"},
        {"names without regard to case", "[MainSetting]\nM_Mus=7\n", "mAINsETTING", "m_mus", "7"},
        {"duplicate keys: the first wins", "[A]\nk=1\nk=2\n", "A", "k", "1"},
        {"lines without '=' are ignored", "[A]\njunk line\nk=v\n", "A", "k", "v"},
        {"a line without '=' is no key", "[A]\njunk\n", "A", "junk", ""},
        {"a comment is no key", "[A]\n;k=c\nk=v\n", "A", ";k", ""},
        {"spaces around names and value", "[ A ]\n  k \t=   spaced value  \n", "A", "k", "spaced value"},
        {"quotes dropped", "[A]\nk=\"quoted \"\n", "A", "k", "quoted"},
        {"empty value", "[A]\nk=\nj=1\n", "A", "k", ""},
        {"the key of another section", "[A]\nk=1\n[B]\nj=2\n", "A", "j", ""},
        {"a key before any section", "k=v\n[A]\n", "A", "k", ""},
        {"missing section", "[A]\nk=v\n", "B", "k", ""},
        {"over-long value", "[A]\nk=" + longValue + "\n", "A", "k", longValue.substr(0, 1023)},
        {"cut inside, trailing spaces trimmed", "[A]\nk=" + std::string(1020, 'y') + "    z\n", "A", "k",
         std::string(1020, 'y')},
        {"CP1252 text", "[A]\nk=caf\xE9\n", "A", "k", "caf\xC3\xA9"},
        {"CP936 text", "[\xC9\xE8\xD6\xC3]\nk=\xC4\xE3\xBA\xC3\n", "\xE8\xAE\xBE\xE7\xBD\xAE", "k",
         "\xE4\xBD\xA0\xE5\xA5\xBD", CodePage::Cp936},
        {"a BOM file is UTF-8", "\xEF\xBB\xBF[A]\nk=caf\xC3\xA9\n", "A", "k", "caf\xC3\xA9", CodePage::Cp936},
    };
    // All cases share one path, so each new instance must answer from the text just written and
    // not from that of the case before.
    TempFolder dir;
    for (const ReadCase& c : cases) {
        WriteBytes(dir / "t.ini", c.file);
        classIniFile ini(dir / "t.ini", c.cp);
        EXPECT_EQ(ini.GetIniKey(c.section, c.key), c.expected) << c.what;
    }
    // A missing file and an instance without a file name both read as empty, just like a missing
    // key.
    EXPECT_EQ(classIniFile(dir / "missing.ini").GetIniKey("A", "k"), "");
    EXPECT_EQ(classIniFile().GetIniKey("A", "k"), "");
}

struct ChangeCase {
    const char* what;
    std::string before;  // empty: no file
    // Gets a const instance, so the writing and deleting methods have to stay const.
    std::function<void(const classIniFile&)> change;
    std::string after;
    CodePage cp = CodePage::Cp1252;
};

TEST(IniFile, ChangesKeepEveryOtherLine) {
    // A new key goes after the last filled line of its section, ahead of the blank lines that
    // separate it from the next. A rewritten line keeps the file's spelling of the key but loses
    // its indent and the spaces around the equals sign. Deleting a section takes its comment lines
    // along.
    const ChangeCase cases[] = {
        {"file and section created", "", [](auto& ini) { ini.WriteIniKey("A", "k", "v"); }, "[A]\r\nk=v\r\n"},
        {"comments and unknown lines kept", "; top\n[A]\nk=old\njunk\n[B]\nx=1",
         [](auto& ini) { ini.WriteIniKey("A", "k", "new"); },
         "; top\r\n[A]\r\nk=new\r\njunk\r\n[B]\r\nx=1\r\n"},
        {"a new key joins its section", "[A]\nk=1\n\n[B]\nx=1\n",
         [](auto& ini) { ini.WriteIniKey("a", "j", "2"); }, "[A]\r\nk=1\r\nj=2\r\n\r\n[B]\r\nx=1\r\n"},
        {"a new section goes to the end", "[A]\r\nk=1", [](auto& ini) { ini.WriteIniKey("C", "z", "3"); },
         "[A]\r\nk=1\r\n[C]\r\nz=3\r\n"},
        {"the file's spelling of the key stays", "[MainSetting]\n  M_Mus = 50\n",
         [](auto& ini) { ini.WriteIniKey("mainsetting", "m_mus", "7"); }, "[MainSetting]\r\nM_Mus=7\r\n"},
        {"only the first of duplicates", "[A]\nk=1\nk=2\n", [](auto& ini) { ini.WriteIniKey("A", "k", "3"); },
         "[A]\r\nk=3\r\nk=2\r\n"},
        {"empty value", "[A]\nk=1\n", [](auto& ini) { ini.WriteIniKey("A", "k", ""); }, "[A]\r\nk=\r\n"},
        {"a value is cut at a line break", "", [](auto& ini) { ini.WriteIniKey("A", "k", "a\r\nb=c"); },
         "[A]\r\nk=a\r\n"},
        {"names a line cannot hold", "[A]\n",
         [](auto& ini) {
             // An equals sign in a key, a closing bracket in a section or an empty section name
             // would read back as something else, so the write is dropped. The LF in the expected
             // text shows that no rewrite took place.
             ini.WriteIniKey("A", "k=x", "1");
             ini.WriteIniKey("A]", "k", "1");
             ini.WriteIniKey("", "k", "1");
         },
         "[A]\n"},
        {"key deleted", "[A]\nk=1\nj=2\n", [](auto& ini) { ini.DelIniKey("A", "K"); }, "[A]\r\nj=2\r\n"},
        {"every section of the name deleted", "[A]\nk=1\n;c\n[B]\nx=1\n[a]\ny=2\n",
         [](auto& ini) { ini.DelIniSec("a"); }, "[B]\r\nx=1\r\n"},
        {"deleting what is missing changes nothing", "[A]\nk=1\n",
         [](auto& ini) {
             ini.DelIniKey("A", "j");
             ini.DelIniSec("B");
         },
         "[A]\nk=1\n"},
        {"a BOM file stays UTF-8", "\xEF\xBB\xBF[A]\nk=1\n",
         [](auto& ini) { ini.WriteIniKey("A", "k", "\xC3\xA9"); }, "\xEF\xBB\xBF[A]\r\nk=\xC3\xA9\r\n"},
        {"code page text", "", [](auto& ini) { ini.WriteIniKey("A", "k", "\xE4\xBD\xA0\xE5\xA5\xBD"); },
         "[A]\r\nk=\xC4\xE3\xBA\xC3\r\n", CodePage::Cp936},
    };
    for (const ChangeCase& c : cases) {
        // A new folder for each case, because the listing below must find t.ini and nothing else.
        TempFolder dir;
        if (!c.before.empty()) WriteBytes(dir / "t.ini", c.before);
        classIniFile ini(dir / "t.ini", c.cp);
        c.change(ini);
        EXPECT_EQ(ReadBytes(dir / "t.ini"), c.after) << c.what;
        EXPECT_EQ(ListTree(dir.Path()), std::set<std::string>{"t.ini"})
            << c.what << ": a temporary file is left";
    }
}

TEST(IniFile, WrittenValuesReadBack) {
    TempFolder dir;
    classIniFile ini(dir / "t.ini");
    ini.WriteIniKey("A", "spaced", "   around   ");
    ini.WriteIniKey("A", "long", std::string(1500, 'q'));
    ini.WriteIniKey("B", "url", "http://example.org/a b.gif");
    EXPECT_EQ(ini.GetIniKey("A", "spaced"), "around");
    // The cut at 1023 characters shows on reading; this check does not tell whether the file
    // itself holds more.
    EXPECT_EQ(ini.GetIniKey("A", "long"), std::string(1023, 'q'));
    EXPECT_EQ(ini.GetIniKey("b", "URL"), "http://example.org/a b.gif");
}

TEST(IniFile, WritesThatCannotBeStoredAreDropped) {
    TempFolder dir;
    const std::string original = "[A]\nk=1\n";
    WriteBytes(dir / "ro.ini", original);
    // A rename over a read-only file succeeds on POSIX systems if the folder is writable, so a
    // class that replaces the file has to respect the file's own mode for these writes to be
    // dropped.
    ASSERT_EQ(::chmod((dir / "ro.ini").c_str(), 0444), 0);
    classIniFile readOnly(dir / "ro.ini");
    readOnly.WriteIniKey("A", "k", "2");
    readOnly.WriteIniKey("B", "j", "3");
    readOnly.DelIniKey("A", "k");
    readOnly.DelIniSec("A");
    EXPECT_EQ(ReadBytes(dir / "ro.ini"), original);
    EXPECT_EQ(readOnly.GetIniKey("A", "k"), "1");

    // The folder is not created on demand, and the value is not remembered in memory either: the
    // read after the failed write is empty.
    classIniFile noFolder(dir / "missing/t.ini");
    noFolder.WriteIniKey("A", "k", "1");
    EXPECT_EQ(noFolder.GetIniKey("A", "k"), "");
    EXPECT_EQ(ListTree(dir.Path()), std::set<std::string>{"ro.ini"});
}

TEST(IniFile, ARewriteKeepsTheFilePermissions) {
    TempFolder dir;
    WriteBytes(dir / "t.ini", "[A]\n");
    // A mode that a newly created file would not have under the common umask of 022, so it
    // survives only if the rewrite carries it over to the replacing file.
    ASSERT_EQ(::chmod((dir / "t.ini").c_str(), 0640), 0);
    classIniFile(dir / "t.ini").WriteIniKey("A", "k", "1");
    // The struct keyword is needed because the function of the same name hides the type.
    struct stat st {};
    ASSERT_EQ(::stat((dir / "t.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// The file is kept in memory, but every call answers from the disk as it is: a file changed,
// replaced, removed or created by someone else is read again, and what one instance writes the
// others see, whether they are copies of it or not.
TEST(IniFile, KeptTextFollowsTheFileOnTheDisk) {
    TempFolder dir;
    const std::string path = dir / "t.ini";
    WriteBytes(path, "[A]\nk=1\n");
    classIniFile ini(path);
    // Copied before anything has been read, so the copy starts without text from the file.
    const classIniFile copy = ini;
    classIniFile other(path);
    EXPECT_EQ(ini.GetIniKey("A", "k"), "1");
    EXPECT_EQ(other.GetIniKey("A", "k"), "1");

    WriteBytes(path, "[A]\nk=22\n");  // rewritten in place
    EXPECT_EQ(ini.GetIniKey("A", "k"), "22");
    // The size equals that of the text last read, so size alone cannot reveal the change.
    WriteBytes(dir / "new.ini", "[A]\nk=33\n");  // replaced by another file of the same size
    ASSERT_EQ(std::rename((dir / "new.ini").c_str(), path.c_str()), 0);
    EXPECT_EQ(ini.GetIniKey("A", "k"), "33");
    EXPECT_EQ(copy.GetIniKey("A", "k"), "33");

    // Writes of one instance, read by the others; each write replaces the file, and the versions
    // kept never mistake a later file for theirs.
    for (int round = 0; round < 20; ++round) {
        // The values run from 10 to 29, all two digits, so the file keeps its size in every round.
        // The instances take turns, other in even rounds and ini in odd ones, so the final 29 is
        // written by ini.
        const std::string value = std::to_string(10 + round);
        (round % 2 ? ini : other).WriteIniKey("A", "k", value);
        EXPECT_EQ(copy.GetIniKey("A", "k"), value);
        EXPECT_EQ((round % 2 ? other : ini).GetIniKey("A", "k"), value);
    }
    EXPECT_EQ(ReadBytes(path), "[A]\r\nk=29\r\n");

    ASSERT_EQ(std::remove(path.c_str()), 0);
    // The text kept from before the removal must not answer here.
    EXPECT_EQ(ini.GetIniKey("A", "k"), "");
    WriteBytes(path, "[A]\nk=5\n");
    EXPECT_EQ(ini.GetIniKey("A", "k"), "5");
    // Another file name, or another code page, is another text.
    WriteBytes(dir / "b.ini", "[A]\nk=caf\xE9\n");
    // Both fields are public and may change on a living instance, so the kept text has to be tied
    // to the file name and the code page it was read with.
    ini.INIFileName = dir / "b.ini";
    EXPECT_EQ(ini.GetIniKey("A", "k"), "caf\xC3\xA9");
    ini.codePage = CodePage::Cp936;
    // In Cp936 the byte E9 is the first half of a two-byte character, so it can no longer read as
    // é.
    EXPECT_NE(ini.GetIniKey("A", "k"), "caf\xC3\xA9");
}

// Several keys in one rewrite give the file that one write after another would give.
TEST(IniFile, SeveralKeysInOneWrite) {
    TempFolder dir;
    WriteBytes(dir / "one.ini", "[A]\nk=1\n[B]\nx=1\n");
    WriteBytes(dir / "many.ini", "[A]\nk=1\n[B]\nx=1\n");
    // The list mixes the awkward cases: K repeats k in another case and wins as the later one,
    // giving k=5; the name with an equals sign is skipped without stopping the rest; and the value
    // with a line break is cut to "a".
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"k", "2"}, {"j", "3"}, {"bad=name", "4"}, {"K", "5"}, {"m", "a\nb"}};
    classIniFile one(dir / "one.ini");
    for (const auto& [key, value] : keys)
        one.WriteIniKey("a", key, value);
    classIniFile(dir / "many.ini").WriteIniKeys("a", keys);
    EXPECT_EQ(ReadBytes(dir / "many.ini"), ReadBytes(dir / "one.ini"));
    EXPECT_EQ(ReadBytes(dir / "many.ini"), "[A]\r\nk=5\r\nj=3\r\nm=a\r\n[B]\r\nx=1\r\n");
    EXPECT_EQ(ListTree(dir.Path()), (std::set<std::string>{"many.ini", "one.ini"}));
}

}  // namespace
}  // namespace tessaly
