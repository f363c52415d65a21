/*
 * Puts the lesson program's process-wide state into a known condition for one test. The
 * constructor sets the clock, the database timeout, the application path and the sound observer
 * first, so that the student row and the sign-in window come after them. The destructor unloads
 * the windows before it resets these settings. Because the state is global, two benches must not
 * be alive at once.
 */
#include "lessonbench.h"

#include "lesson/core/lesson_state.h"
#include "lesson/core/talvo_state.h"
#include "lesson/forms.h"
#include "lesson/frmSignin.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/waveout.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace testsupport {

LessonBench::LessonBench(const QString& firstName)
{
    platform::Clock::useTestClock(true);
    platform::Clock::setAdvanceOnYield(1000);
    platform::Database::setBusyTimeout(50);
    platform::SetAppPathForTest(folder.path());
    platform::WaveOut::setObserver(
        [this](const QString& path, unsigned) { sounds.append(QFileInfo(path).completeBaseName().toLower()); });
    {
        Sql main(folder.file(QStringLiteral("orlendy.mdb")));
        main.run(QStringLiteral("INSERT INTO Ravelkin (FirstName, Middle, LastName, Age, Grade) VALUES (?, ' ', ' ', 6, '1')"),
                 {firstName});
        // The row just inserted has the highest StudentID as long as the numbers ascend.
        student = main.value(QStringLiteral("SELECT max(StudentID) FROM Ravelkin")).toInt();
    }
    talvo::gStudentID = short(student);
    talvo::gStudentName = firstName;
    talvo::gCurrentWord.clear();
    talvo::gBibleMode = false;
    talvo::gLetterSelected = false;
    talvo::gSelectedLetter.clear();
    lesson::SpellingState().gCheckingWord = false;
    // The lesson borrows the sign-in window's players and shows it again at
    // the close; a level choice has hidden it.
    forms::Signin()->hide();
    QCoreApplication::processEvents();
}

LessonBench::~LessonBench()
{
    forms::UnloadSpelling();
    forms::UnloadSignin();
    forms::UnloadBackdrop();
    // Carries out pending deleteLater() calls now, while the test clock and path still apply.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The observer holds this bench's address, so it must go before sounds does.
    platform::WaveOut::setObserver({});
    platform::WaveOut::stop();
    platform::Clock::useTestClock(false);
    platform::Database::setBusyTimeout(platform::Database::kDefaultBusyTimeoutMs);
    platform::SetAppPathForTest(QString());
}

}  // namespace testsupport
