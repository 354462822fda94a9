#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <string>

namespace kq::test {

// What one run of the built kqtool produced.
struct KqtoolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built kqtool with the given arguments and standard input, under the given profile variable
// (empty: none).
inline KqtoolRun runKqtool(const QStringList& args, const QByteArray& input = {},
                           const QString& profile = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("KQ_PROFILE");
    if (!profile.isEmpty()) {
        env.insert("KQ_PROFILE", profile);
    }
    process.setProcessEnvironment(env);
    process.start(QString::fromUtf8(KQTOOL_PATH), args);
    KqtoolRun run;
    if (!process.waitForStarted(10000)) {
        run.err = "kqtool did not start";
        return run;
    }
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

inline void writeFile(const QString& path, const std::string& text) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.data(), static_cast<qint64>(text.size()));
}

inline std::string readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll().toStdString();
}

} // namespace kq::test
