/*
 * Starts the built executable, feeds it its whole input, waits without a time limit and returns
 * its exit code and both output streams as text.
 */
#include "tallywick_process.h"

#include <QFileInfo>
#include <QProcess>

#include <sys/resource.h>

QString TallywickFolder() {
    return QFileInfo(QStringLiteral(TALLYWICK_EXECUTABLE)).absolutePath();
}

TRun RunTallywick(const QStringList& Arguments, const QByteArray& Input,
                  const QProcessEnvironment& Environment, quint64 AddressSpaceBytes) {
    QProcess process;
    process.setProcessEnvironment(Environment);
    // The modifier runs in the child before the executable starts, so the cap does not bind the
    // tests.
    if (AddressSpaceBytes > 0)
        process.setChildProcessModifier([AddressSpaceBytes] {
            const rlimit cap{AddressSpaceBytes, AddressSpaceBytes};
            setrlimit(RLIMIT_AS, &cap);
        });
    process.start(QStringLiteral(TALLYWICK_EXECUTABLE), Arguments);
    process.write(Input);
    // A child that reads standard input to its end would otherwise wait for more.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    const bool exited = process.exitStatus() == QProcess::NormalExit;
    return {exited ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
