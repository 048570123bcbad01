// Saving never destroys what was there: not a device, not a pipe, not the old file on a full disk.
#include "platform/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace zarnik;

namespace {

bool save(const QString &path, const QByteArray &bytes, QString *error)
{
    return SaveBytes(path, bytes, error);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SaveFileTest, NewAndRegularFilesAreWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("отчет.pdf"));
    QString error;
    ASSERT_TRUE(save(path, "first", &error)) << error.toStdString();
    ASSERT_TRUE(save(path, "second", &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), QByteArray("second"));
}

// Every node is made inside the test's own folder, so a broken guard can only spoil these, never
// a node of the machine (the tests run as root in CI). The device is a copy of the null device.
enum class Node {
    Fifo,
    Folder,
    Device,
};

struct NodeCase
{
    const char *what;
    Node node;
    bool throughLink; // the path names a symbolic link to the node
};

void PrintTo(const NodeCase &c, std::ostream *os)
{
    *os << c.what;
}

// Makes the node at `path`; an empty answer means made, else why this machine cannot make it.
QString makeNode(Node node, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (node) {
    case Node::Fifo:
        return mkfifo(name.constData(), 0600) == 0 ? QString() : QString::fromLocal8Bit(strerror(errno));
    case Node::Folder:
        return QDir().mkdir(path) ? QString() : QStringLiteral("mkdir failed");
    case Node::Device:
        if (geteuid() != 0)
            return QStringLiteral("making a device node needs root");
        return mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0
                   ? QString()
                   : QStringLiteral("mknod: ") + QString::fromLocal8Bit(strerror(errno));
    }
    return QStringLiteral("unknown node");
}

bool isKind(Node node, const QString &path)
{
    struct stat st
    {
    };
    if (stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    switch (node) {
    case Node::Fifo:
        return S_ISFIFO(st.st_mode);
    case Node::Folder:
        return S_ISDIR(st.st_mode);
    case Node::Device:
        return S_ISCHR(st.st_mode);
    }
    return false;
}

class SaveFileNodeTest : public ::testing::TestWithParam<NodeCase>
{
};

TEST_P(SaveFileNodeTest, NodesThatAreNotRegularFilesAreRefusedAndKept)
{
    const NodeCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString node = dir.filePath(QStringLiteral("node"));
    const QString why = makeNode(c.node, node);
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    QString path = node;
    if (c.throughLink) {
        path = dir.filePath(QStringLiteral("отчет.pdf"));
        ASSERT_TRUE(QFile::link(node, path));
    }
    QString error;
    EXPECT_FALSE(save(path, "report", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(isKind(c.node, node));
    EXPECT_EQ(QFileInfo(path).isSymLink(), c.throughLink);
    // Nothing left behind either: no half-written temporary file beside the node.
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::AllDirs | QDir::NoDotAndDotDot).size(),
        c.throughLink ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Nodes, SaveFileNodeTest,
                         ::testing::Values(NodeCase{"fifo", Node::Fifo, false},
                                           NodeCase{"folder", Node::Folder, false},
                                           NodeCase{"device", Node::Device, false},
                                           NodeCase{"link to a fifo", Node::Fifo, true},
                                           NodeCase{"link to a folder", Node::Folder, true},
                                           NodeCase{"link to a device", Node::Device, true}),
                         [](const auto &info) {
                             std::string name = info.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(SaveFileTest, AFullDiskKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.pdf"));
    QString error;
    ASSERT_TRUE(save(path, "the old report", &error));

    // A file-size limit stands in for a full disk: the write fails part way.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = save(path, QByteArray(100000, 'x'), &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("the old report"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.pdf")});
}

} // namespace
