/*
 * Gives the executable an environment with folders of its own, runs it to its end as a child
 * process and collects the exit code and both output streams. The default environment is built
 * once per test process, so runs that use it share their folders and what earlier runs left there.
 */
#include "tallywick_process.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <utility>

QString TallywickFolder() {
    return QFileInfo(QStringLiteral(TALLYWICK_EXECUTABLE)).absolutePath();
}

QProcessEnvironment TallywickEnvironment(const QString& Folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const std::pair<const char*, const char*> places[] = {{"HOME", "home"},
                                                          {"XDG_CONFIG_HOME", "config"},
                                                          {"XDG_DATA_HOME", "data"},
                                                          {"XDG_STATE_HOME", "state"}};
    for (const auto& [variable, name] : places) {
        const QString path = QDir(Folder).filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        environment.insert(QString::fromLatin1(variable), path);
    }
    return environment;
}

QProcessEnvironment TestEnvironment() {
    // Static, so that the folder outlives the call; it must come before the environment, which is
    // built from its path.
    static const QTemporaryDir folder;
    static const QProcessEnvironment environment = TallywickEnvironment(folder.path());
    return environment;
}

TRun RunTallywick(const QStringList& Arguments, const QByteArray& Input,
                  const QProcessEnvironment& Environment, quint64 AddressSpaceBytes) {
    QProcess process;
    process.setProcessEnvironment(Environment);
    if (AddressSpaceBytes > 0)
        process.setChildProcessModifier([AddressSpaceBytes] {
            // Runs in the child before the executable is loaded, so the test process keeps its own
            // limit.
            const rlimit cap{AddressSpaceBytes, AddressSpaceBytes};
            setrlimit(RLIMIT_AS, &cap);
        });
    process.start(QStringLiteral(TALLYWICK_EXECUTABLE), Arguments);
    process.write(Input);
    // Ends the input: a program that reads to the end would otherwise block, and the wait below
    // has no time limit.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    const bool exited = process.exitStatus() == QProcess::NormalExit;
    return {exited ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
