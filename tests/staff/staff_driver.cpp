// A staff-side driver for the kill and classroom tests: runs the personal-
// list editor's own store buttons on a data folder, over and over, and (in
// the classroom mode) edits and deletes attempt rows as the results grid
// does, through record views; or deletes every row of the main window's
// results grid at once.
//
//   staff_driver FOLDER all|one            stores until killed, alternating
//                                          two lists; prints "stored N"
//   staff_driver FOLDER delete             selects every row of the first
//                                          student's results grid, prints
//                                          "ready N", deletes them with the
//                                          grid's Delete, prints "deleted N"
//   staff_driver FOLDER classroom SECONDS  stores, edits and deletes for that
//                                          long; prints what it did
#include "maintenance/frmAssignList.h"
#include "maintenance/frmMain.h"
#include "platform/datagrid.h"
#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/recordview.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

namespace {

// The two lists the drivers alternate; the tests know them by these names.
QStringList List(int which, int words)
{
    QStringList list;
    for (int i = 1; i <= words; ++i)
        list << QStringLiteral("%1%2").arg(which == 0 ? "alpha" : "beta").arg(i, 3, 10, QLatin1Char('0'));
    return list;
}

void Fill(frmAssignList& w, const QStringList& words)
{
    w.lstPersonal->clear();
    w.lstPersonal->addItems(words);  // already in order
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: staff_driver FOLDER all|one|classroom [SECONDS]\n");
        return 2;
    }
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));
    const QString mode = QString::fromLatin1(argv[2]);
    int shown = 0;
    platform::SetMsgBoxResponder([&](const QString& prompt, int, const QString&) {
        ++shown;
        std::fprintf(stdout, "box %s\n", qPrintable(prompt));
        std::fflush(stdout);
        return int(platform::vbOK);
    });

    if (mode == QLatin1String("delete")) {
        frmMain main;
        main.Form_Load();
        main.show();
        auto* grid = main.control<platform::DataGrid>("DBGrid1");
        grid->selectAll();
        std::fprintf(stdout, "ready %d\n", grid->model()->rowCount());
        std::fflush(stdout);
        QElapsedTimer took;
        took.start();
        grid->DeleteSelectedRows();
        std::fprintf(stdout, "deleted %d in %lld ms\n", grid->model()->rowCount(), took.elapsed());
        std::fflush(stdout);
        return 0;
    }

    frmAssignList w;
    w.show();
    if (w.cmbStudentName->count() == 0) {
        std::fprintf(stderr, "no students\n");
        return 2;
    }

    if (mode == QLatin1String("all") || mode == QLatin1String("one")) {
        std::fprintf(stdout, "ready\n");
        std::fflush(stdout);
        for (long n = 0;; ++n) {
            Fill(w, List(int(n % 2), 40));
            if (mode == QLatin1String("all")) w.Command2->click();
            else w.Command1->click();
            std::fprintf(stdout, "stored %ld\n", n);
            std::fflush(stdout);
        }
    }

    // Classroom: the lists for everybody, and the grid's cell edits and
    // deletes on the attempt rows of the students named "Grid".
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 10;
    auto db = platform::Database::open(QStringLiteral("orlendy.mdb"));
    long stores = 0, edits = 0, deletes = 0, failures = 0;
    QElapsedTimer clock;
    clock.start();
    for (long n = 0; clock.elapsed() < seconds * 1000L; ++n) {
        Fill(w, List(int(n % 2), 30));
        w.Command2->click();
        ++stores;
        try {
            auto grid = platform::RecordView::openDynaset(
                db, QStringLiteral("SELECT * FROM StudentResults WHERE StudentID IN "
                                   "(SELECT StudentID FROM Ravelkin WHERE FirstName = ?) ORDER BY Data1"),
                {QStringLiteral("Grid")});
            if (!grid->Eof()) {
                grid->Edit();
                grid->setField(QStringLiteral("Data2"), QStringLiteral("edit%1").arg(n));
                grid->Update();
                ++edits;
                if (n % 10 == 0) {
                    grid->Delete();
                    ++deletes;
                }
            }
        } catch (const platform::DbError& e) {
            ++failures;
            std::fprintf(stdout, "failure %s\n", qPrintable(e.description()));
        }
        // A busy teacher, not a loop that never lets go of the file.
        QThread::msleep(5);
    }
    std::fprintf(stdout, "stores %ld edits %ld deletes %ld failures %ld shown %d\n", stores, edits, deletes, failures,
                 shown);
    std::fflush(stdout);
    return 0;
}
