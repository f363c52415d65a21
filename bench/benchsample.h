#pragma once
// The sample folder a benchmark fills: made by the content tool, by
// default the one of the same build tree, in a temporary folder.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace bench {

// Makes the sample files in folder with the tool named by argv[1], or the
// build tree's own; false (and a message) when the tool fails.
inline bool MakeSample(int argc, char** argv, const QString& folder)
{
    const QString tool = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QDir(QCoreApplication::applicationDirPath()).filePath("../content/tutor-content");
    QProcess make;
    make.start(tool, {folder, "--password", "bench"});
    if (make.waitForFinished(120000) && make.exitStatus() == QProcess::NormalExit && make.exitCode() == 0) return true;
    std::fprintf(stderr, "could not run the content tool '%s'\n%s", qPrintable(tool),
                 make.readAllStandardError().constData());
    return false;
}

// Runs one statement of a benchmark's setup; false (and a message) when it fails.
inline bool exec(QSqlQuery& q, const QString& sql)
{
    if (q.exec(sql)) return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
    return false;
}

}  // namespace bench
