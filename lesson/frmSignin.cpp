/*
 * Signs a student in by a typed first name or a line of the list, then opens the spelling lesson
 * at the chosen level. The list, the Enter key, the level labels and Image6 all go through
 * Image2_Click, which sets gStudentID and gStudentName. Form_Activate fills cmbSignin and
 * lstStudentID from the same rows in the same order, so a row number links a name to its id.
 * datRavelkin switches to a lookup query for a typed name and back to the design query afterwards.
 * Starting a lesson hides this window and keeps it loaded.
 */
#include "lesson/frmSignin.h"

#include "lesson/data/schema.h"
#include "lesson/forms.h"
#include "lesson/frmBackdrop.h"
#include "lesson/talvo.h"
#include "platform/activation.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/mediaplayer.h"
#include "platform/msgbox.h"
#include "platform/textlimit.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

using namespace platform;
using talvo::gStudentID;
using talvo::gStudentName;

const char* const frmSignin::kDesignQuery = "select * from ravelkin order by FirstName";

namespace {

const QString kTitle = QStringLiteral("TALVO");
// The width of Ravelkin.FirstName that the staff window enforces.
constexpr int kFirstNameWidth = 25;

// A student id as both programs hold it: a signed 16-bit whole number.
short StudentIdFrom(const QVariant& value)
{
    // Blanks around the number are allowed: " 42 " gives 42. An empty value or "4x" fails with 13,
    // and 40000 fails with 6 instead of wrapping round to -25536.
    bool ok = false;
    const qlonglong n = value.toString().trimmed().toLongLong(&ok);
    if (!ok)
        throw Failure(13, QStringLiteral("Type mismatch: the student number \"%1\" is not a whole number.")
                              .arg(value.toString()));
    if (n < -32768 || n > 32767)
        throw Failure(6, QStringLiteral("Overflow: the student number %1 is too large for this program.").arg(n));
    return short(n);
}

const QString kBackground = QStringLiteral(":/startup/signin_background.png");

// The fonts' exact sizes (forms hold whole points only).
void SetExactFontSizes(Ui::frmSignin& ui)
{
    auto sized = [](QWidget* w, qreal pt) {
        QFont f = w->font();
        f.setPointSizeF(pt);
        w->setFont(f);
    };
    sized(ui.Label3, 13.5);
    sized(ui.txtNew, 14.25);
    sized(ui.lblName, 20.25);
    for (QWidget* w : {ui.lblLevel1, ui.lblLevel2a, ui.lblLevel3}) sized(w, 19.5);
}

}  // namespace

// Does the slow first-time work ahead of need. A throwaway copy of the form is drawn into an image
// to fill the font and pixmap caches, then the real window is built but not shown. The copy needs
// the same exact font sizes as the window, or the glyphs made would be of the wrong size.
std::unique_ptr<frmSignin> frmSignin::Prepare()
{
    forms::EnsureArt();
    {
        QWidget stage;
        Ui::frmSignin ui;
        ui.setupUi(&stage);
        SetExactFontSizes(ui);
        // Every label drawn once, shown or not: each font's glyphs are made.
        for (QWidget* w : stage.findChildren<QWidget*>()) w->setVisible(true);
        QImage canvas(stage.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&canvas);
        p.drawPixmap(0, 0, QPixmap(kBackground));  // kept by the pixmap cache for the window
        stage.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    auto window = std::make_unique<frmSignin>();
    window->ensurePolished();
    window->create();  // made now, mapped when it shows
    return window;
}

void frmSignin::RefreshPrepared()
{
    // The constructor has already tried to open the list. This tries again only if that left no
    // recordset; one that did open is kept.
    if (!datRavelkin.Recordset) ResumeNext({[this] { datRavelkin.Refresh(); }});
}

void frmSignin::DataView::Refresh()
{
    // Dropped first, so a failed open leaves Recordset null, which callers test for. The
    // connection is kept from one refresh to the next: a new RecordSource or Parameters takes
    // effect here, but a new DatabaseName needs Close first.
    Recordset.reset();
    if (!Database) Database = platform::Database::open(DatabaseName, platform::Database::ReadWrite, Tables);
    Recordset = platform::RecordView::openDynaset(Database, RecordSource, Parameters);
}

void frmSignin::DataView::Close()
{
    Recordset.reset();
    Database.reset();
}

frmSignin::frmSignin(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    forms::EnsureArt();
    setupUi(this);
    setFixedSize(614, 432);
    setWindowIcon(QIcon(forms::StartupPictures::pixmap(QStringLiteral(":/startup/talvo_icon.png"))));
    background_ = QPixmap(kBackground);
    SetExactFontSizes(*this);

    MediaPlayer1 = new MediaPlayer(this);
    MediaPlayer1->setPlayCount(2);
    MediaPlayer1->setVolume(-500);
    MediaPlayer2 = new MediaPlayer(this);
    MediaPlayer2->setPlayCount(1);
    MediaPlayer2->setVolume(-500);
    pichpointcur = QCursor(QPixmap(QStringLiteral(":/startup/hand_pointer.png")), 9, 1);

    txtNew->installEventFilter(this);
    // A line chosen by the mouse, the arrow keys or its first letter runs the
    // click handler once per change of the chosen line; a click on the line
    // already chosen runs it too.
    cmbSignin->viewport()->installEventFilter(this);
    // choiceRanInPress_ keeps one click from running the handler twice. A click on a new line
    // clears the flag at the press, runs the handler here and sets the flag, so itemClicked skips
    // its own run. A click on the line already chosen changes no selection, the flag stays false,
    // and itemClicked runs the handler.
    connect(cmbSignin, &QListWidget::itemSelectionChanged, this, [this] {
        if (cmbSignin->selectedItems().isEmpty()) return;  // a fill or a cleared choice
        choiceRanInPress_ = true;
        HandlerEdge([this] { cmbSignin_Click(); });
    });
    connect(cmbSignin, &QListWidget::itemClicked, this, [this] {
        if (!choiceRanInPress_) HandlerEdge([this] { cmbSignin_Click(); });
        choiceRanInPress_ = false;
    });
    connect(lblLevel1, &ClickLabel::clicked, this, [this] { HandlerEdge([this] { lblLevel1_Click(); }); });
    connect(lblLevel2a, &ClickLabel::clicked, this, [this] { HandlerEdge([this] { lblLevel2a_Click(); }); });
    connect(lblLevel3, &ClickLabel::clicked, this, [this] { HandlerEdge([this] { lblLevel3_Click(); }); });
    connect(Image6, &ClickLabel::clicked, this, [this] { HandlerEdge([this] { Image6_Click(); }); });
    connect(lblHelp, &ClickLabel::clicked, this, [this] { HandlerEdge([this] { lblHelp_Click(); }); });
    connect(Image1, &ClickLabel::clicked, this, [this] { HandlerEdge([this] { Image1_Click(); }); });

    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());

    // The data view is open with its design query before the first activation.
    datRavelkin.DatabaseName = QString::fromLatin1(data::kMainDatabase);
    datRavelkin.Tables = data::MainDatabaseTables();
    datRavelkin.RecordSource = QString::fromLatin1(kDesignQuery);
    ResumeNext({[this] { datRavelkin.Refresh(); }});

    ActivationTracker::track(this, [this] { Form_Activate(); });
}

frmSignin::~frmSignin() { ActivationTracker::untrack(this); }

void frmSignin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 255));
    p.drawPixmap(0, 0, background_);
}

void frmSignin::closeEvent(QCloseEvent* event)
{
    // Closed by the system: the unload runs as usual.
    event->ignore();
    // The close event is refused because UnloadSignin does the hiding and deleting itself, after
    // Form_Unload has run.
    forms::UnloadSignin();
}

bool frmSignin::eventFilter(QObject* watched, QEvent* event)
{
    // A choice made by keyboard sets the flag with no click to reset it. Without this line, a
    // following click on that same line would be ignored.
    if (watched == cmbSignin->viewport() && event->type() == QEvent::MouseButtonPress) choiceRanInPress_ = false;
    if (watched == txtNew && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Zero means the key is not reported. Arrow keys and Shift carry no text and stay 0, while
        // "a" gives 97.
        int ascii = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            ascii = 13;
        else if (key->key() == Qt::Key_Backspace)
            ascii = 8;
        else if (!key->text().isEmpty())
            ascii = key->text().at(0).unicode();
        // Runs before the key reaches the box, which then takes it as usual.
        if (ascii) HandlerEdge([this, ascii] { txtNew_KeyPress(ascii); });
    }
    return QWidget::eventFilter(watched, event);
}

void frmSignin::SetLevelsEnabled(bool on)
{
    lblLevel1->setEnabled(on);
    lblLevel2a->setEnabled(on);
    lblLevel3->setEnabled(on);
}

void frmSignin::Form_Load()
{
    ResumeNext({
        [] { forms::Backdrop()->lblLoading->hide(); },
        [this] {
            // This return leaves the current step, not Form_Load: a later sign-in skips the splash
            // and the sounds but still hides Image6 and shows the window.
            if (!talvo::gFirstSignin) return;
            ResumeNext({
                [] { talvo::gFirstSignin = false; },
                [] { forms::UnloadSplash(); },
                [this] { MediaPlayer1->setFileName(QStringLiteral("sound1.rmi")); },
                [this] { MediaPlayer1->setVolume(-1350); },
                [this] { MediaPlayer1->Play(); },
                [this] { MediaPlayer2->setFileName(QStringLiteral("spellwel.wav")); },
                [this] { MediaPlayer2->Play(); },
            });
        },
        [this] { Image6->hide(); },
        [this] {
            show();
            ActivationTracker::activateNow(this);
        },
    });
}

void frmSignin::Form_Activate()
{
    ResumeNext({
        [this] { setCursor(pichpointcur); },
        [this] {
            // Without a recordset the lists are cleared and stay empty, so the student count below
            // is 0 and the message about missing students appears.
            if (!datRavelkin.Recordset) throw Failure(91, QStringLiteral("The student list is not open."));
            datRavelkin.Recordset->MoveFirst();
        },
        [this] { lstStudentID->clear(); },
        [this] { cmbSignin->clear(); },
        [this] {
            if (!datRavelkin.Recordset) return;
            RecordView& rs = *datRavelkin.Recordset;
            // The lists take the rows in one go each: one insertion per row
            // would cost more than reading them. A failing read keeps the
            // rows read before it, as one insertion at a time would.
            static const QString first = QString::fromLatin1(data::Ravelkin::FirstName);
            static const QString last = QString::fromLatin1(data::Ravelkin::LastName);
            static const QString id = QString::fromLatin1(data::Ravelkin::StudentID);
            QStringList names, ids;
            const auto fill = [&] {
                cmbSignin->addItems(names);
                lstStudentID->addItems(ids);
            };
            // Rows are gathered in two parallel lists. If reading an id fails after its name was
            // taken, names is one longer than ids; the range check in Image2_Click covers such a
            // row.
            try {
                while (!rs.Eof()) {
                    names.append(rs.field(first).toString() + QLatin1Char(' ') + rs.field(last).toString());
                    ids.append(rs.field(id).toString());
                    rs.MoveNext();
                }
            } catch (...) {
                fill();
                throw;
            }
            fill();
        },
        [this] {
            if (cmbSignin->count() == 0) {
                MsgBox(QStringLiteral("MSG: 0002 No students are set up yet"), vbOKOnly, kTitle);
                // This line has no partner in lstStudentID. Choosing it gives row 0 against a
                // count of 0, which ends in NotSetUp.
                cmbSignin->addItem(QStringLiteral("Special"));
            }
        },
        [this] {
            // With no line chosen after a fill, picking even the first one counts as a change of
            // selection and runs the click handler.
            cmbSignin->setCurrentRow(-1);
            cmbSignin->clearSelection();
        },
    });
}

void frmSignin::ToDesignQuery()
{
    datRavelkin.RecordSource = QString::fromLatin1(kDesignQuery);
    // The design query has no placeholder, so the name bound for a lookup must not stay behind.
    datRavelkin.Parameters.clear();
    datRavelkin.Refresh();
}

void frmSignin::NotSetUp()
{
    gStudentID = 0;
    MsgBox(QStringLiteral("Student is not Set up Yet.  Please add them to the Student Database (orlendy.mdb)"), vbOKOnly,
           kTitle);
}

// Settles who is signing in and returns true only for a student with a nonzero id. Typed text of
// two or more characters wins over the list; a single character is ignored and the chosen line is
// used. Callers open the lesson only on true.
bool frmSignin::Image2_Click()
{
    const QString typed = txtNew->text();
    if (typed.length() > 1) {
        // Whatever happens, the list goes back to every student.
        struct BackToDesign {
            frmSignin* w;
            ~BackToDesign()
            {
                // This destructor can run while another failure is on its way out, and an
                // exception leaving it would terminate the program.
                try {
                    w->ToDesignQuery();
                } catch (...) {
                    // the next list fill reports nothing either; the rows read so far stay
                }
            }
        } restore{this};

        // Folded here, over every student: no index may name our function,
        // and a school's few thousand names take about a millisecond.
        datRavelkin.RecordSource = QStringLiteral("select * from Ravelkin where casefold(FirstName) = casefold(?)");
        // The name is bound to the placeholder, so one like O'Neil needs no quoting. Letter case
        // is folded on both sides: "anna" finds "Anna".
        datRavelkin.Parameters = {typed};
        datRavelkin.Refresh();
        // An unknown name is added as a new student. The lookup then runs again, because the id is
        // not set when the row is added and has to be read back from the table.
        if (datRavelkin.Recordset->Eof()) {
            UpdateStudentInfoFirstTime();
            datRavelkin.Refresh();
        }
        // Taken after the last Refresh, since each one replaces the recordset. The guard replaces
        // it once more when this block ends, so id and name are copied out before then.
        RecordView& rs = *datRavelkin.Recordset;
        if (rs.Eof()) {
            NotSetUp();
            return false;
        }
        // Converted into a local first, so an unusable id throws before either global changes.
        const short id = StudentIdFrom(rs.field(data::Ravelkin::StudentID));
        gStudentID = id;
        gStudentName = rs.field(data::Ravelkin::FirstName).toString();
    } else {
        // A list can keep a current item after its selection is cleared, so the item must also be
        // selected to count as a choice.
        const int row = cmbSignin->currentItem() && cmbSignin->currentItem()->isSelected() ? cmbSignin->currentRow() : -1;
        if (row < 0 || row >= lstStudentID->count()) {
            NotSetUp();
            return false;
        }
        gStudentID = StudentIdFrom(lstStudentID->item(row)->text());
        gStudentName = cmbSignin->item(row)->text();
    }

    lblName->setText(gStudentName);
    SetLevelsEnabled(true);
    if (gStudentID != 0) {
        checkforpersonallist();
        // Greets when the name changes. Picking Anna from the list plays her greeting; a level
        // label then comes through here again, finds the same name, and BeginSpelling plays the
        // greeting itself.
        if (gStudentName != laststudentname) {
            laststudentname = gStudentName;
            PlayGreeting();
        }
        // The sprite rests while a student is signed in; Form_Unload starts it again.
        forms::Backdrop()->tmrBounce->stop();
        return true;
    }
    NotSetUp();
    return false;
}

void frmSignin::PlayGreeting()
{
    QString name = gStudentName;
    // Removes one blank at the end, such as the separator left by an empty last name: "Anna "
    // becomes "Anna" and the sound asked for is "Annahi".
    if (name.endsWith(QLatin1Char(' '))) name.chop(1);
    talvo::PlayWaveSound(name + QStringLiteral("hi"), 0, false);
}

void frmSignin::UpdateStudentInfoFirstTime()
{
    RecordView& rs = *datRavelkin.Recordset;
    const QString name = txtNew->text();
    // Opens a pending row that must end in Update or CancelUpdate. The recordset is the lookup
    // that found nothing, and the fields besides the name get starting values: blanks, grade 1 and
    // age 6.
    rs.AddNew();
    try {
        // SQLite would keep a longer text; the field holds 25 characters,
        // whatever their width in UTF-16.
        if (platform::CharacterCount(name) > kFirstNameWidth)
            throw DbError(3163, QStringLiteral("The name \"%1\" is too long: a first name holds at most %2 letters.")
                                    .arg(name, QString::number(kFirstNameWidth)));
        rs.setField(data::Ravelkin::FirstName, name);
        rs.setField(data::Ravelkin::LastName, QStringLiteral(" "));
        rs.setField(data::Ravelkin::Middle, QStringLiteral(" "));
        rs.setField(data::Ravelkin::Grade, QStringLiteral("1"));
        rs.setField(data::Ravelkin::Age, 6);
        rs.Update();
    } catch (...) {
        // A failure while cancelling is dropped, so the caller sees the error that stopped the
        // insert. A name of 26 characters, for instance, reports 3163.
        try {
            rs.CancelUpdate();
        } catch (...) {
        }
        throw;
    }
}

void frmSignin::checkforpersonallist()
{
    // The student list's own connection serves; a new one at every sign-in
    // costs more than the query.
    std::shared_ptr<platform::Database> gDatabase = datRavelkin.Database;
    // Opens a connection only when the student list has none. Image6, which starts a lesson at
    // level 4, is then shown if the student has at least one row in StudentsPersonalList.
    if (!gDatabase)
        gDatabase = platform::Database::open(QString::fromLatin1(data::kMainDatabase), platform::Database::ReadWrite,
                                             data::MainDatabaseTables());
    auto gPersonalListRS = RecordView::openDynaset(
        gDatabase, QStringLiteral("select * from StudentsPersonalList where StudentID = ?"), {int(gStudentID)});
    if (gPersonalListRS->Eof() || gPersonalListRS->Bof())
        Image6->hide();
    else
        Image6->show();
    // The query goes before the connection. Resetting gDatabase gives up this method's share
    // alone; datRavelkin keeps its own.
    gPersonalListRS.reset();
    gDatabase.reset();
}

void frmSignin::cmbSignin_Click()
{
    SetLevelsEnabled(true);
    // Must come before Image2_Click, which would otherwise prefer a name left in the box to the
    // line just chosen.
    txtNew->clear();
    Image2_Click();
}

void frmSignin::txtNew_KeyPress(int KeyAscii)
{
    // The length is the one before this key takes effect. Typing "An" gives 0 at the A, so the
    // levels stay off, and 1 at the n, which turns them on.
    const int length = txtNew->text().length();
    if (KeyAscii == 13 && length > 1) {
        Image2_Click();
        return;
    }
    SetLevelsEnabled(length >= 1);
}

void frmSignin::lblLevel1_Click()
{
    talvo::gLevel = 1;
    BeginSpelling();
}

void frmSignin::lblLevel2a_Click()
{
    talvo::gLevel = 2;
    BeginSpelling();
}

void frmSignin::lblLevel3_Click()
{
    talvo::gLevel = 3;
    BeginSpelling();
}

void frmSignin::BeginSpelling()
{
    // Signing in comes first, so a failure leaves the window open with its text and sounds
    // untouched. After that the box is cleared and the levels are turned off, ready for the next
    // student when the window returns.
    if (!Image2_Click()) return;
    PlayGreeting();
    MediaPlayer2->Stop();
    MediaPlayer1->Stop();
    txtNew->clear();
    SetLevelsEnabled(false);
    Image6->hide();
    hide();
    OpenLessonWindow();
}

void frmSignin::Image6_Click()
{
    // Level 4 stands for the personal list. Unlike BeginSpelling, this path plays no second
    // greeting.
    talvo::gLevel = 4;
    if (!Image2_Click()) return;
    MediaPlayer2->Stop();
    MediaPlayer1->Stop();
    txtNew->clear();
    hide();
    OpenLessonWindow();
}

void frmSignin::OpenLessonWindow()
{
    // The lesson window shows itself; its close brings this window back.
    forms::Spelling();
}

void frmSignin::lblHelp_Click()
{
    MediaPlayer1->Stop();
    // Enabled levels mean a name has been entered or chosen, so the help prompt differs from the
    // one played at the start.
    const QString prompt = lblLevel1->isEnabled() ? QStringLiteral("pleasech.wav") : QStringLiteral("spellwel.wav");
    MediaPlayer2->setFileName(prompt);
    // An empty FileName after setting it is taken as a file not found. The sounds folder beside
    // the program is tried next, and if that fails too, help stays silent.
    if (MediaPlayer2->FileName().isEmpty())
        MediaPlayer2->setFileName(AppPath() + QStringLiteral("/sounds/") + prompt);
    if (MediaPlayer2->FileName().isEmpty()) return;
    MediaPlayer2->Play();
}

void frmSignin::Image1_Click()
{
    MediaPlayer1->Stop();
    // From here on this window is waiting to be deleted, so the lines below use no member of it.
    forms::UnloadSignin();
    forms::Backdrop()->lblLoading->hide();
    DoEvents();
    forms::Backdrop()->show();
    // With the sign-in window gone, this unload normally leaves nothing on the screen, and
    // EndIfNoWindowLeft ends the program after the backdrop's wait.
    forms::UnloadBackdrop();
}

void frmSignin::Form_Unload()
{
    // The window is deleted later, from the event loop, so the database is closed here and not
    // left open until then. Backdrop() loads the backdrop if it is gone, which is why this window
    // has to be unloaded first.
    ResumeNext({
        [this] { MediaPlayer2->Stop(); },
        [] { forms::Backdrop()->tmrBounce->start(); },
        [this] { datRavelkin.Close(); },
    });
}
