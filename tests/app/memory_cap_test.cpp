// Allocations that fail anywhere, under a cap on the memory that the program may map: each ends
// in a clear message and an exit of its own, never a crash.
#include "tallywick_process.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// A million variables take some hundreds of megabytes in the engine's tables.
QByteArray ManyVariables(int Count) {
    QByteArray text;
    for (int i = 0; i < Count; ++i) text += "v" + QByteArray::number(i) + ":=1;";
    return text;
}
} // namespace

TEST(MemoryCap, EveryFailedAllocationEndsInAMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than any cap leaves";
#endif
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("many.tlw"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ManyVariables(1000000));
    file.close();
    // Without a cap, the program ends as it ends anywhere (a million statements in one sequence
    // are deeper than a run may go).
    const TRun free = RunTallywick({QStringLiteral("--batch"), path});
    ASSERT_NE(free.Exit, -1) << free.Err.toStdString();
    const QString result = free.Out.section(QLatin1Char('\n'), 0, 0);
    // The caps meet the run at different places: compiling, the run, the variable list, the
    // picture after the run; the larger ones may let it end as it ends without one. The toolkit
    // itself needs some 250 MB; a font library that runs out while it starts up cannot be helped.
    for (int megabytes = 300; megabytes <= 700; megabytes += 50) {
        SCOPED_TRACE(megabytes);
        const TRun run = RunTallywick({QStringLiteral("--batch"), path}, {}, TestEnvironment(),
                                      quint64(megabytes) << 20);
        ASSERT_NE(run.Exit, -1) << "ended by a signal: " << run.Err.toStdString();
        const bool ranOut = (run.Out + run.Err).contains(QLatin1String("Out of memory"));
        const bool asWithoutCap =
            run.Exit == free.Exit && run.Out.section(QLatin1Char('\n'), 0, 0) == result;
        EXPECT_TRUE(ranOut || asWithoutCap) << run.Exit << run.Err.toStdString();
        EXPECT_FALSE((run.Out + run.Err).contains(QLatin1String("bad_alloc")));
    }
}
