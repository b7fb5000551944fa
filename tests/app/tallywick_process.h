// The built tallywick executable, run as a user runs it.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct TRun {
    int Exit = -1; // -1 when the program did not exit by itself
    QString Out;
    QString Err;
};

/// The folder of the built executable, which holds StdLib.tlw and the examples.
QString TallywickFolder();

/// The test's own environment with the home, settings, data and state folders in Folder, which
/// is made: what a run remembers stays there, never in the user's folders.
QProcessEnvironment TallywickEnvironment(const QString& Folder);
/// TallywickEnvironment in a temporary folder of this test process, the same for all its runs.
QProcessEnvironment TestEnvironment();

/// Runs tallywick with Arguments, Input on its standard input, in Environment, and waits for it
/// to end. A non-zero AddressSpaceBytes caps the memory it may map, so that its allocations fail
/// beyond it.
TRun RunTallywick(const QStringList& Arguments, const QByteArray& Input = {},
                  const QProcessEnvironment& Environment = TestEnvironment(),
                  quint64 AddressSpaceBytes = 0);
