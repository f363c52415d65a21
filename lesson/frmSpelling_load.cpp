// The lesson window's lifecycle and its word list: loading, activation, the
// level list or the personal list, where a lesson resumes, the next word,
// and the end of the list.
#include "lesson/frmSpelling.h"

#include "lesson/core/lesson_rules.h"
#include "lesson/core/lesson_score.h"
#include "lesson/core/talvo_state.h"
#include "lesson/data/medialookup.h"
#include "lesson/data/schema.h"
#include "lesson/forms.h"
#include "lesson/talvo.h"
#include "platform/activation.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/mediaplayer.h"
#include "platform/msgbox.h"

#include <QCloseEvent>
#include <QImageReader>

using namespace talvo;

// Q_INIT_RESOURCE declares an external function, so it has to stand in a function at global scope,
// outside any namespace.
static void InitLessonArt() { Q_INIT_RESOURCE(lesson); }

namespace {
const QString kTalvo = QStringLiteral("TALVO");
// The end of the list is not a flag but a value of gCurrentWord, so a database word equal to the
// marker would end the lesson.
bool IsEnd(const QString& word) { return word == QLatin1String(data::kEndMarker); }
}  // namespace

// Only builds the window; Form_Load starts the lesson. The last five members are references into
// vars, so assigning gSkipped here changes the state shared through SpellingState(). Members
// initialise in the order they are declared, so vars must be declared before them.
frmSpelling::frmSpelling(QWidget* parent)
    : QWidget(parent),
      vars(lesson::SpellingState()),
      usingpersonallist(vars.usingpersonallist),
      gSkipped(vars.gSkipped),
      gCheckingWord(vars.gCheckingWord),
      gHintClicks(vars.gHintClicks),
      gSoundOnOff(vars.gSoundOnOff)
{
    InitLessonArt();
    setupUi(this);
    // No control box: the stop picture or another window closes the lesson.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_DeleteOnClose, false);

    // The index is the letter's place in the word, from 0. There are 14 boxes, so a letter past
    // the fourteenth has none, and loops over a word must also stop at txtLetter.size().
    txtLetter = {txtLetter_0, txtLetter_1, txtLetter_2,  txtLetter_3,  txtLetter_4,
                 txtLetter_5, txtLetter_6, txtLetter_7,  txtLetter_8,  txtLetter_9,
                 txtLetter_10, txtLetter_11, txtLetter_12, txtLetter_13};
    Label1 = {Label1_0,  Label1_1,  Label1_2,  Label1_3,  Label1_4,  Label1_5,  Label1_6,
              Label1_7,  Label1_8,  Label1_9,  Label1_10, Label1_11, Label1_12, Label1_13,
              Label1_14, Label1_15, Label1_16, Label1_17, Label1_18, Label1_19, Label1_20,
              Label1_21, Label1_22, Label1_23, Label1_24, Label1_25};

    // Neither timer runs yet: EnableTimer1 starts the first, and SpriteSetup starts the second
    // after changing its interval to 150.
    Timer1 = new QTimer(this);
    Timer1->setInterval(2000);
    Timer2 = new QTimer(this);
    Timer2->setInterval(140);

    // Qt does not support exceptions leaving a slot, so each handler runs inside HandlerEdge. The
    // handler is captured by value because the returned function outlives this call.
    auto edge = [](auto handler) { return [handler] { platform::HandlerEdge(handler); }; };
    connect(Timer1, &QTimer::timeout, this, edge([this] { Timer1_Timer(); }));
    connect(Timer2, &QTimer::timeout, this, edge([this] { Timer2_Timer(); }));
    connect(imgCheck, &platform::ClickLabel::clicked, this, edge([this] { imgCheck_Click(); }));
    connect(Image5, &platform::ClickLabel::clicked, this, edge([this] { Image5_Click(); }));
    connect(Image4, &platform::ClickLabel::clicked, this, edge([this] { Image4_Click(); }));
    connect(lblSkip, &platform::ClickLabel::clicked, this, edge([this] { lblSkip_Click(); }));
    connect(Image6, &platform::ClickLabel::clicked, this, edge([this] { Image6_Click(); }));
    connect(imgBibleTalk2, &platform::ClickLabel::clicked, this, edge([this] { imgBibleTalk2_Click(); }));
    connect(picSpeaker, &platform::ClickLabel::clicked, this, edge([this] { picSpeaker_Click(); }));
    connect(imgWordPicture, &platform::ClickLabel::clicked, this, edge([this] { imgWordPicture_Click(); }));
    // i is copied into each handler, so every label keeps its own index after the loop has ended.
    for (int i = 0; i < int(Label1.size()); ++i)
        connect(Label1[i], &platform::ClickLabel::clicked, this, edge([this, i] { Label1_Click(i); }));
    InstallLetterEntry();

    // Must come before any activation: CheckForStudentInfo throws Failure 91 when datStudentInfo
    // is null.
    OpenDataViews();

    platform::ActivationTracker::track(this, [this] { platform::HandlerEdge([this] { Form_Activate(); }); },
                                       [this] { platform::HandlerEdge([this] { Form_Deactivate(); }); });
}

// The tracked callbacks hold a bare this, so they must be withdrawn before the window goes.
frmSpelling::~frmSpelling() { platform::ActivationTracker::untrack(this); }

void frmSpelling::OpenDataViews()
{
    // The word database is only read; the main database holds progress and
    // attempt rows.
    wordsDb = platform::Database::open(QString::fromLatin1(data::kWordDatabase), platform::Database::ReadOnly,
                                       data::WordDatabaseTables());
    mainDb = platform::Database::open(QString::fromLatin1(data::kMainDatabase), platform::Database::ReadWrite,
                                      data::MainDatabaseTables());
    // Two views of one table keep separate positions: getexactword seeks in datExactWords without
    // disturbing datWords, which BuildLevelList later replaces with the sorted level list.
    datWords = platform::RecordView::openTable(wordsDb, QString::fromLatin1(data::words::kTable), true);
    datExactWords = platform::RecordView::openTable(wordsDb, QString::fromLatin1(data::words::kTable), true);
    datRules = platform::RecordView::openTable(wordsDb, QString::fromLatin1(data::rules::kTable), true);
    datStudentInfo = platform::RecordView::openTable(mainDb, QString::fromLatin1(data::StudentSubject::kTable));
    DatStudent = platform::RecordView::openTable(mainDb, QString::fromLatin1(data::StudentResults::kTable));
}

// With a stage of 800 x 600, a window of 1024 x 768 puts it at (112, 84). A window only 700 wide
// would give -50; qMax turns that into 0 so the left edge stays in view.
void frmSpelling::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The lesson is laid out for 800 x 600; a larger screen keeps it centred.
    stage->move(qMax(0, (width() - stage->width()) / 2), qMax(0, (height() - stage->height()) / 2));
}

// The unload is skipped when Form_Unload has already run, or when forms holds another window or
// none; the event is accepted either way.
void frmSpelling::closeEvent(QCloseEvent* event)
{
    // Closed by the system (there is no close box): unload as usual.
    if (!unloaded_ && forms::SpellingLoaded() && forms::Spelling() == this) forms::UnloadSpelling();
    event->accept();
}

void frmSpelling::Say(const QString& sound, long flags) { PlayWaveSound(sound, flags, false); }

// QTimer::start on a running timer begins its interval again, so repeated calls would keep putting
// the tick off. The test leaves a running countdown alone.
void frmSpelling::EnableTimer1()
{
    if (!Timer1->isActive()) Timer1->start();
}

// The text is read back from the bar instead of being taken from value, so both show what the bar
// really holds.
void frmSpelling::SetProgressValue(int value)
{
    ProgressBar1->setValue(value);
    txtValue->setText(QString::number(ProgressBar1->value()));
}

void frmSpelling::StartMusic()
{
    platform::MediaPlayer* music = MediaPlayer1();
    if (!music) return;
    music->Stop();
    music->setFileName(QStringLiteral("sound1.rmi"));
    music->setVolume(-2100);
    music->Play();
}

void frmSpelling::Form_Load()
{
    // Started before the window shows: a sound started later would cut off
    // the first word, which the activation says.
    Say(QStringLiteral("dummy"), 1);
    // Showing the window activates it at once: the whole activation runs
    // inside this step, before the rest of the load.
    showMaximized();
    // If this runs the activation, activated_ is set and the direct call two lines below is
    // skipped; otherwise that call does the work. Either way the first word is in place before the
    // load goes on.
    platform::ActivationTracker::activateNow(this);
    const QPointer<frmSpelling> self(this);
    if (!activated_) platform::HandlerEdge([this] { Form_Activate(); });
    if (Closed(self)) return;

    gSoundOnOff = true;
    O1->hide();
    m1->hide();
    lblStudentName->setText(gStudentName);
    // Read after the activation, which falls back to Level1 when the student has no personal list,
    // so the label shows the level really in use.
    lblLevel->setText(QString::number(gLevel));
    handPointer_ = SigninPointer();
    setCursor(handPointer_);
    // Comes last because the canvas takes the window's present size and raises itself above the
    // other children.
    SpriteSetup();
}

// The order matters: the progress row is found first, since the list resumes from its position;
// the inputs are cleared next, since that also resets the rules; only then is a list opened and
// its first word presented.
void frmSpelling::Form_Activate()
{
    // A window can be activated many times; without the flag each return would zero the counts and
    // load the list again.
    if (activated_ || unloaded_) return;  // once per load
    activated_ = true;

    gSkipped = 0;
    gHintClicks = 0;
    gTickCount = 0;
    StartMusic();
    ProgressBar1->setMinimum(0);
    txtMin->setText(QString::number(ProgressBar1->minimum() + 1));
    gCorrectCount = 0;
    gIncorrectCount = 0;
    // Leaves the student's row current in datStudentInfo, with its position already set to 0 if
    // the level changed. ResumeList depends on both.
    CheckForStudentInfo();
    usingpersonallist = false;
    const QPointer<frmSpelling> self(this);
    ClearTextInput();
    // Each yield may let another window take over and close this one.
    if (Closed(self)) return;

    if (gLevel == data::LevelPersonal) {
        Image7->show();
        // Sets usingpersonallist if the student has rows, and in that case also loads the first
        // word, so BuildLevelList is then not called.
        checkforpersonallist();
        if (!usingpersonallist) {
            platform::MsgBox(QStringLiteral("No personal list found for you "), platform::vbOKOnly, kTalvo);
            gLevel = data::Level1;
        }
    } else {
        Image7->hide();
    }
    if (Closed(self)) return;

    // False means the level had no words and the end of the lesson has already been handled. True
    // can also mean the window closed meanwhile, which the next test catches.
    if (!usingpersonallist && !BuildLevelList()) return;
    if (Closed(self)) return;

    // buildrules has filled this box for a found word. A personal word missing from the word
    // database never reaches buildrules, so the word still in hand is shown here.
    txtData1->setText(gCurrentWord);
    imgWordPicture_Click();
    if (Closed(self)) return;
    // GetWordAndRules has already asked for the timer on a level list. The first personal word
    // comes through getexactword, which does not, so it is asked for here.
    EnableTimer1();
}

bool frmSpelling::BuildLevelList()
{
    // The stored position is a count of rows, so it only means the same word next time if the
    // order is fixed; hence the ORDER BY. A row whose usable is NULL fails the comparison and is
    // left out too.
    datWords = platform::RecordView::openDynaset(
        wordsDb,
        QStringLiteral("SELECT * FROM words WHERE usable <> ? AND level = ? ORDER BY word COLLATE NOCASE"),
        {0, int(gLevel)}, true);
    if (datWords->Bof() && datWords->Eof()) {
        const QPointer<frmSpelling> self(this);
        platform::MsgBox(QStringLiteral("no words found for this level ") + QString::number(gLevel),
                         platform::vbOKOnly, kTalvo);
        // With the marker in hand, UpdateStudentInfo takes its finished branch, and a later click
        // on the check retries the end if its save failed.
        gCurrentWord = QString::fromLatin1(data::kEndMarker);
        if (!Closed(self)) EndLesson();
        return false;
    }
    // The count is taken after a visit to the last row. The MoveFirst below must follow, because
    // ResumeList moves on from the current row.
    datWords->MoveLast();
    const int n = datWords->RecordCount();
    ProgressBar1->setMaximum(n);
    txtMax->setText(QString::number(ProgressBar1->maximum()));
    datWords->MoveFirst();
    ResumeList(*datWords, n, true);
    if (unloaded_) return true;
    GetWordAndRules();
    return true;
}

// Expects the list on its first row and the student's row current in datStudentInfo. When Forward
// is chosen for a stored position of 5, Move(5) goes from the first row to the sixth and the bar
// is set to 5. levelList is false for a personal list, whose bar is left alone in the other two
// cases.
void frmSpelling::ResumeList(platform::RecordView& list, int count, bool levelList)
{
    if (!datStudentInfo) throw platform::Failure(91, QStringLiteral("The progress record is closed"));
    const QVariant cp = datStudentInfo->field(QString::fromLatin1(data::StudentSubject::CurrentPosition));
    switch (lesson::ResumeFor(cp, count)) {
    case lesson::Resume::Forward:
        list.Move(cp.toInt());
        SetProgressValue(cp.toInt());
        break;
    case lesson::Resume::Restart:
        // The stored position reached the size of the list: start it over.
        SaveProgressRow(false, [this] {
            datStudentInfo->setField(QString::fromLatin1(data::StudentSubject::CurrentPosition), 0);
        });
        list.MoveFirst();
        if (levelList) {
            ProgressBar1->setMinimum(0);
            ProgressBar1->setValue(1);
            txtMin->setText(QStringLiteral("1"));
            txtValue->setText(QStringLiteral("1"));
        }
        break;
    case lesson::Resume::First:
        list.MoveFirst();
        if (levelList) ProgressBar1->setMinimum(0);
        break;
    }
}

// Opens the student's list and, if it has rows, leaves usingpersonallist true and the first word
// loaded. With no rows the flag stays false and Form_Activate falls back to a level list.
void frmSpelling::checkforpersonallist()
{
    gPersonalListRS.reset();
    // The window's connection to the main file serves.
    gDatabase = mainDb;
    if (!gDatabase)
        gDatabase = platform::Database::open(QString::fromLatin1(data::kMainDatabase), platform::Database::ReadWrite,
                                             data::MainDatabaseTables());
    // Rows come in the order they were saved.
    gPersonalListRS = platform::RecordView::openDynaset(
        gDatabase, QStringLiteral("SELECT * FROM StudentsPersonalList WHERE StudentID = ? ORDER BY rowid"),
        {int(gStudentID)});
    usingpersonallist = false;
    if (gPersonalListRS->Eof() || gPersonalListRS->Bof()) return;

    gPersonalListRS->MoveLast();
    gPersonalListRS->MoveFirst();
    const int n = gPersonalListRS->RecordCount();
    // A list of one word leaves the bar's maximum and its text as they were.
    if (n > 1) {
        ProgressBar1->setMaximum(n);
        txtMax->setText(QString::number(ProgressBar1->maximum()));
    }
    usingpersonallist = true;
    ResumeList(*gPersonalListRS, n, false);
    // Read without moving first: the row ResumeList chose is the word in hand, and GetWordAndRules
    // moves on from it later.
    getexactword(gPersonalListRS->field(QString::fromLatin1(data::StudentsPersonalList::word)).toString());
}

void frmSpelling::SetRules(const QVariant& r1, const QVariant& r2, const QVariant& r3)
{
    gRule1 = lesson::RuleText(r1);
    gRule2 = lesson::RuleText(r2);
    gRule3 = lesson::RuleText(r3);
}

// On a level list of A, B and C, the first call takes A and leaves the view on B; the fourth finds
// the end and puts the marker in gCurrentWord. A personal list ends when the move passes its last
// row. Once the marker is in hand, further calls change nothing.
void frmSpelling::GetWordAndRules()
{
    if (IsEnd(gCurrentWord)) return;

    if (usingpersonallist) {
        // The personal list's current row is the word in hand: move, then read.
        gPersonalListRS->MoveNext();
        if (gPersonalListRS->Eof() || gPersonalListRS->Bof())
            gCurrentWord = QString::fromLatin1(data::kEndMarker);
        else
            getexactword(gPersonalListRS->field(QString::fromLatin1(data::StudentsPersonalList::word)).toString());
        return;
    }

    // The level list's current row is the next word to fetch: read, then move.
    if (!datWords || datWords->Eof()) {
        gCurrentWord = QString::fromLatin1(data::kEndMarker);
        return;
    }
    EnableTimer1();
    gCurrentWord = datWords->field(QString::fromLatin1(data::words::word)).toString();
    SetRules(datWords->field(QString::fromLatin1(data::words::rule1)),
             datWords->field(QString::fromLatin1(data::words::rule2)),
             datWords->field(QString::fromLatin1(data::words::rule3)));
    buildrules();
    datWords->MoveNext();
    txtData2->clear();
    txtData3->clear();
}

// Looks the word up by primary key and takes its text and rules from the word table, not from the
// personal list. If it is missing, gCurrentWord keeps its old value and the rules become "0", so
// callers cannot take a new word for granted.
void frmSpelling::getexactword(const QString& word)
{
    if (!datExactWords) return;  // the window has closed
    datExactWords->setIndex(QString::fromLatin1(data::kIndexPrimaryKey));
    datExactWords->Seek(QStringLiteral("="), {word});
    if (datExactWords->NoMatch()) {
        // The previous word stays in hand; a skip moves on.
        platform::MsgBox(QStringLiteral("Could not find personal spelling word in word database "),
                         platform::vbOKOnly, kTalvo);
        gRule1 = gRule2 = gRule3 = QStringLiteral("0");
        return;
    }
    gCurrentWord = datExactWords->field(QString::fromLatin1(data::words::word)).toString();
    SetRules(datExactWords->field(QString::fromLatin1(data::words::rule1)),
             datExactWords->field(QString::fromLatin1(data::words::rule2)),
             datExactWords->field(QString::fromLatin1(data::words::rule3)));
    buildrules();
}

// gCurrentWord and the three rules must already belong to the same word, because InferRules reads
// them together and its answer replaces all three.
void frmSpelling::buildrules()
{
    txtData1->setText(gCurrentWord);
    Picture3->hide();
    txtValue->setText(QString::number(ProgressBar1->value()));
    // A word of 5 letters shows boxes 0 to 4 and hides 5 to 13.
    for (int i = 0; i < int(txtLetter.size()); ++i) txtLetter[i]->setVisible(i < gCurrentWord.size());

    const lesson::WordRules rules = lesson::InferRules(gCurrentWord, {gRule1, gRule2, gRule3});
    gRule1 = rules.rule1;
    gRule2 = rules.rule2;
    gRule3 = rules.rule3;
}

// Must run before the next word is fetched, since it sets the rules to "0" and empties txtData1.
// gCurrentWord is not touched. It ends by letting waiting events run, so callers test Closed
// afterwards.
void frmSpelling::ClearTextInput()
{
    for (QLineEdit* box : txtLetter) {
        // isHidden tells whether the box itself was hidden, whatever the state of its parents, so
        // it also works before the window is on screen.
        if (box->isHidden()) continue;
        box->setFocus();
        box->clear();
        box->repaint();
    }
    txtData1->clear();
    txtData2->clear();
    txtData3->clear();
    txtLetter[0]->setFocus();
    txtLetter[0]->setCursorPosition(0);
    txtLetter[0]->repaint();
    gRule1 = gRule2 = gRule3 = QStringLiteral("0");
    platform::DoEvents();
}

void frmSpelling::EndLesson()
{
    Timer1->stop();
    // A save that fails is reported and the end stops there: the lesson
    // controls stay usable, and the check, the skip or the stop tries the
    // save again. The report's box is a wait: the window may close in it.
    const QPointer<frmSpelling> self(this);
    const bool saved = platform::HandlerEdge([this] { UpdateStudentInfo(); });
    if (Closed(self) || !saved) return;
    // Set only after a good save; imgCheck_Click reads it to decide whether the end still has to
    // be retried.
    endSaved_ = true;

    // If END.bmp is missing or unreadable the pixmap stays null, which clears the last word's
    // picture.
    QPixmap end;
    const QString path = data::FindFileNoCase(QString(), QStringLiteral("END.bmp"));
    if (!path.isEmpty()) {
        QImageReader reader(path);
        // The format is taken from the file's data, not from its extension.
        reader.setDecideFormatFromContent(true);
        end = QPixmap::fromImage(reader.read());
    }
    imgWordPicture->setPixmap(end);
    imgWordPicture->show();
    Image5->hide();
    Say(QStringLiteral("finishl"), 1);
    imgCheck->setEnabled(false);
    Image4->setEnabled(false);
    lblSkip->setEnabled(false);
    for (QLineEdit* box : txtLetter)
        if (!box->isHidden()) box->hide();
}

// This lesson's counts are dropped, so the next lesson resumes from the position last stored.
void frmSpelling::Form_Deactivate()
{
    // Another window of the program took over: close without saving.
    if (!unloaded_) forms::UnloadSpelling();
}

void frmSpelling::Form_Unload()
{
    if (unloaded_) return;
    // Set before the steps run: showing the sign-in window can deactivate this one, and
    // Form_Deactivate would otherwise ask for a second unload.
    unloaded_ = true;
    // Each step stands alone so that one failure does not keep the sign-in window from being
    // shown. Once the views are reset, late callers meet null: getexactword returns, while the
    // progress methods throw Failure 91.
    platform::ResumeNext({
        [] { gCurrentWord.clear(); },
        [this] { Timer1->stop(); },
        [this] {
            gCorrectCount = 0;
            gIncorrectCount = 0;
            gSkipped = 0;
        },
        [this] { datStudentInfo.reset(); },
        [this] { datExactWords.reset(); },
        [this] { DatStudent.reset(); },
        [this] { Timer2->stop(); },
        [] {
            if (platform::MediaPlayer* music = MediaPlayer1()) music->Play();
        },
        [] { ShowSignin(); },
    });
}

void frmSpelling::ReturnToSignin()
{
    platform::ResumeNext({
        [] {
            if (platform::MediaPlayer* music = MediaPlayer1()) music->Play();
        },
        [] { ShowSignin(); },
    });
}
