// Reading and writing the files that a user names: a file keeps its permissions, owner, group and
// hard links, a symbolic link keeps pointing where it did, and what is not a regular file is
// refused at once, never opened to wait and never replaced by a regular file.
#include "../device_node.h"
#include "../file_size_limit.h"
#include "document_file.h"
#include "file_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

class UserFiles : public ::testing::Test {
protected:
    QString Path(const QString& Name) const { return dir.filePath(Name); }
    QString Write(const QString& Name, const QByteArray& Bytes) {
        QFile file(Path(Name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
        return Path(Name);
    }
    static QByteArray Read(const QString& Path) {
        QFile file(Path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    static struct stat Status(const QString& Path) {
        struct stat status {};
        EXPECT_EQ(lstat(QFile::encodeName(Path).constData(), &status), 0) << Path.toStdString();
        return status;
    }
    QString Fifo(const QString& Name) {
        EXPECT_EQ(mkfifo(QFile::encodeName(Path(Name)).constData(), 0600), 0);
        return Path(Name);
    }
    /// The folder holds these names and no others, left behind by a write.
    void ExpectOnly(const QStringList& Names) const {
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            Names);
    }

    QTemporaryDir dir;
};

TEST_F(UserFiles, ARegularFileIsReplacedWholeWithItsPermissions) {
    const QString path = Write("doc.tlw", "old text, longer than the new");
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(WriteFileBytes(path, "new"));
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(Status(path).st_mode & 07777, 0640u);
    ASSERT_TRUE(WriteFileBytes(Path("fresh.tlw"), "made"));
    EXPECT_EQ(Read(Path("fresh.tlw")), "made");
    ExpectOnly({"doc.tlw", "fresh.tlw"});
}

// Every name of the file reads the new bytes: it is written in place, the same file.
TEST_F(UserFiles, AFileWithHardLinksIsWrittenInPlace) {
    const QString path = Write("doc.tlw", "old text");
    ASSERT_EQ(
        link(QFile::encodeName(path).constData(), QFile::encodeName(Path("other.tlw")).constData()),
        0);
    const ino_t inode = Status(path).st_ino;
    for (const QByteArray& bytes :
         {QByteArray("a longer text than the old one"), QByteArray("short")}) {
        ASSERT_TRUE(WriteFileBytes(path, bytes.toStdString()));
        EXPECT_EQ(Read(path), bytes);
        EXPECT_EQ(Read(Path("other.tlw")), bytes);
        EXPECT_EQ(Status(path).st_ino, inode);
        EXPECT_EQ(Status(path).st_nlink, 2u);
    }
    ExpectOnly({"doc.tlw", "other.tlw"});
}

// The link stays a link to the same place, whose file gets the bytes; a link to a file that is
// not there yet makes it.
TEST_F(UserFiles, ASymbolicLinkKeepsPointingWhereItDid) {
    Write("target.tlw", "old");
    for (const QString& target : {QStringLiteral("target.tlw"), QStringLiteral("missing.tlw")}) {
        SCOPED_TRACE(target.toStdString());
        const QString link = Path("link to " + target);
        ASSERT_TRUE(QFile::link(target, link));
        ASSERT_TRUE(WriteFileBytes(link, "new"));
        EXPECT_TRUE(S_ISLNK(Status(link).st_mode));
        EXPECT_EQ(QFile::symLinkTarget(link), Path(target));
        EXPECT_EQ(Read(Path(target)), "new");
    }
}

// Refused by its name without waiting for a reader or a writer, and still what it was.
TEST_F(UserFiles, WhatIsNotARegularFileIsRefusedAtOnceAndStays) {
    const QString fifo = Fifo("pipe.tlw");
    const std::optional<QString> device = DeviceNode(dir.path());
    if (!device) GTEST_SKIP() << "root may not make a device node here";
    ASSERT_TRUE(QFile::link(*device, Path("null.tlw")));
    QDir(dir.path()).mkdir("folder.tlw");
    struct Case {
        QString Path, Message;
        mode_t Type;
    } cases[] = {
        {fifo, fifo + " is not a regular file", S_IFIFO},
        {*device, *device + " is not a regular file", S_IFCHR},
        {Path("null.tlw"), Path("null.tlw") + " is not a regular file", S_IFCHR},
        {Path("folder.tlw"), "Cannot: Is a directory", S_IFDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        const TMayFail<> written = WriteFileBytes(c.Path, "bytes");
        ASSERT_FALSE(written);
        EXPECT_EQ(written.Failure().Message("Cannot").toStdString(), c.Message.toStdString());
        const TMayFail<std::string> read = ReadDocumentFile(c.Path);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.Failure().Message("Cannot").toStdString(), c.Message.toStdString());
        struct stat status {};
        ASSERT_EQ(stat(QFile::encodeName(c.Path).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & S_IFMT, c.Type);
    }
    EXPECT_EQ(ReadDocumentFile("/dev/zero").Reason().toStdString(),
              "/dev/zero is not a regular file");
}

TEST_F(UserFiles, ReplacingAFileKeepsItsOwnerAndGroup) {
    if (getuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    const QString path = Write("doc.tlw", "old");
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0604), 0);
    ASSERT_TRUE(WriteFileBytes(path, "new"));
    EXPECT_EQ(Read(path), "new");
    const struct stat status = Status(path);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
}

// The file-size limit, which holds for root too, cuts a write short: replaced or written in
// place, the file keeps its old bytes.
TEST_F(UserFiles, AWriteCutShortLeavesTheOldBytes) {
    const QByteArray old = "old := 1\r\n";
    const QString single = Write("single.tlw", old);
    const QString linked = Write("linked.tlw", old);
    ASSERT_EQ(link(QFile::encodeName(linked).constData(),
                   QFile::encodeName(Path("other.tlw")).constData()),
              0);
    const std::string large(4096, 'x');
    const auto [replaced, inPlace] = [&] {
        const TFileSizeLimit limit(1024);
        return std::pair(WriteFileBytes(single, large), WriteFileBytes(linked, large));
    }();
    EXPECT_FALSE(replaced);
    EXPECT_FALSE(inPlace);
    EXPECT_EQ(inPlace.Reason().toStdString(), "File too large");
    EXPECT_EQ(Read(single), old);
    EXPECT_EQ(Read(linked), old);
    EXPECT_EQ(Read(Path("other.tlw")), old);
    ExpectOnly({"linked.tlw", "other.tlw", "single.tlw"});
}

} // namespace
