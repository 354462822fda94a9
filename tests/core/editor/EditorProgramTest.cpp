// Runs the built editor as a user starts it: from another folder, with options, with a file.
#include "model/Identity.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

struct EditorRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The editor started in folder with the given arguments, quitting once its window is painted. No
// display is needed: the offscreen platform, unless display is set.
EditorRun runEditor(const QString& folder, const QStringList& args,
                    const QProcessEnvironment& extra = QProcessEnvironment(),
                    const QString& program = QStringLiteral(KQ_EDITOR_PATH)) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"KQ_DATA_DIR", "KQ_PROFILE", "DISPLAY", "WAYLAND_DISPLAY"}) {
        env.remove(QString::fromLatin1(name));
    }
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KQ_QUIT_AFTER_STARTUP"), QStringLiteral("1"));
    for (const QString& key : extra.keys()) {
        env.insert(key, extra.value(key));
    }
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(program, args);
    EditorRun run;
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = "the editor did not start or did not quit";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class EditorProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        // A bin/ folder in the starting folder, as ~/bin is on many systems, must not be taken for the
        // editor's pictures.
        ASSERT_TRUE(QDir(m_home.path()).mkpath(QStringLiteral("bin")));
    }
    QTemporaryDir m_home;
};

TEST_F(EditorProgramTest, StartsFromAFolderWithItsOwnBinFolder) {
    const EditorRun run = runEditor(m_home.path(), {});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(contains(run.err, "kq-editor: shown: data folder ")) << run.err;
    EXPECT_TRUE(contains(run.err, ", model 36")) << run.err;
    EXPECT_FALSE(contains(run.err, "message:")) << run.err;
}

TEST_F(EditorProgramTest, OpensTheFileNamedOnTheCommandLine) {
    const QString file = QStringLiteral(KQ_SOURCE_DIR "/templates/09330101.hex");
    const EditorRun run =
        runEditor(m_home.path(), {QStringLiteral("--profile"), QStringLiteral("macos"), file});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(contains(run.err, ", model 33")) << run.err;
    EXPECT_FALSE(contains(run.err, "message:")) << run.err;
}

TEST_F(EditorProgramTest, HelpAndVersionNeedNoDisplay) {
    QProcessEnvironment noPlatform;
    noPlatform.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")); // no display to reach
    for (const char* option : {"--help", "-h"}) {
        const EditorRun run = runEditor(m_home.path(), {QString::fromLatin1(option)}, noPlatform);
        EXPECT_EQ(run.exitCode, 0) << option << run.err;
        EXPECT_EQ(run.out.rfind("Usage: kq-editor [options] [FILE.hex]\n", 0), 0u) << run.out;
        EXPECT_EQ(run.err, "");
    }
    const EditorRun run = runEditor(m_home.path(), {QStringLiteral("--version")}, noPlatform);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "kq-editor v 3.24 (build 240306)\n" + std::string(kq::LICENCE_NOTICE));
    EXPECT_NE(run.out.find("GPL-3.0-or-later"), std::string::npos);
}

TEST_F(EditorProgramTest, WrongUsageIsOneLineAndAHint) {
    QProcessEnvironment noPlatform;
    noPlatform.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const EditorRun run =
        runEditor(m_home.path(), {QStringLiteral("--profile"), QStringLiteral("linux")}, noPlatform);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "kq-editor: Unknown profile 'linux' (windows or macos).\n"
                       "Run 'kq-editor --help' for the options.\n");
}

TEST_F(EditorProgramTest, DataFolderVariableOverridesAndAMissingPictureSaysWhereItLooked) {
    QProcessEnvironment data;
    data.insert(QStringLiteral("KQ_DATA_DIR"), m_home.path());
    const EditorRun run = runEditor(m_home.path(), {}, data);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        contains(run.err, "message: Missing or unreadable picture: " + m_home.path().toStdString() + "/bin/"))
        << run.err;
    EXPECT_TRUE(contains(run.err, "KQ_DATA_DIR")) << run.err;
}

// An installed copy whose data folder is missing (the data package removed, say) stops and names the
// folder it expected; it never falls back on the source tree it was built from.
TEST_F(EditorProgramTest, MissingInstalledDataFolderSaysWhereItLooked) {
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    const QString program = prefix.path() + QStringLiteral("/bin/kq-editor");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KQ_EDITOR_PATH), program));
    QProcessEnvironment none;
    const EditorRun run = runEditor(m_home.path(), {}, none, program);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const std::string installed = prefix.path().toStdString() + "/share/kq-editor/";
    EXPECT_TRUE(contains(run.err, "message: Missing or unreadable picture: " + installed + "bin/"))
        << run.err;
    EXPECT_TRUE(contains(run.err, "was looked for in:\n" + installed + "\n")) << run.err;
    EXPECT_FALSE(contains(run.err, KQ_SOURCE_DIR)) << run.err;
}

} // namespace
