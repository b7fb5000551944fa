#include "tallywick_process.h"

#include <QFileInfo>
#include <QProcess>

QString TallywickFolder() {
    return QFileInfo(QStringLiteral(TALLYWICK_EXECUTABLE)).absolutePath();
}

TRun RunTallywick(const QStringList& Arguments, const QByteArray& Input,
                  const QProcessEnvironment& Environment) {
    QProcess process;
    process.setProcessEnvironment(Environment);
    process.start(QStringLiteral(TALLYWICK_EXECUTABLE), Arguments);
    process.write(Input);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    const bool exited = process.exitStatus() == QProcess::NormalExit;
    return {exited ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
