/*
 * Edits the word table on the shared record form and adds a rules list, a search box, sound
 * playback and recording. The rules come from a second, read-only view, and Form_Activate copies
 * them into the list as text that RuleOfItem later turns back into a number. A pick in that list
 * fills the three rule boxes, and a search replaces the query behind the whole form. Moving to
 * another row tries the word's sound, which decides whether the speaker picture shows. Recording
 * checks the word as a file name, finds or makes its file, then starts a separate program.
 */
#include "maintenance/frmWords.h"

#include "lesson/data/medialookup.h"
#include "lesson/data/schema.h"
#include "maintenance/talvo.h"
#include "platform/app.h"
#include "platform/failure.h"
#include "platform/keyorder.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>
#include <QSettings>

using platform::MsgBox;

// Q_INIT_RESOURCE may not be used inside a namespace, so this function stands outside the unnamed
// one below.
static void initStaffArt() { Q_INIT_RESOURCE(staff); }

namespace {

const RecordFormValues kWords{
    "Quintara Word Maintenance", "datWords", data::kWordDatabase, data::words::kTable, "Word Info", "words record ",
    "Are you sure you want to delete an words record?", "Delete words Record", "&Add New word", "&Exit",
};

// The whole number a text begins with (blanks first are skipped); 0 when it
// begins with no digit.
int leadingNumber(const QString& text)
{
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    int sign = 1;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        if (text[i] == QLatin1Char('-')) sign = -1;
        ++i;
    }
    qint64 n = 0;
    for (; i < text.size() && text[i].isDigit() && n < 1000000000; ++i) n = n * 10 + text[i].digitValue();
    // With no digit read n is still 0, so "abc" and a lone "-" both give 0, while "  -12x" gives
    // -12.
    return int(sign * n);
}

}  // namespace

frmWords::frmWords(QWidget* parent) : RecordForm(kWords, parent)
{
    // Must run before the speaker picture is loaded from ":/staff" below.
    initStaffArt();
    auto* boxes = new QWidget;
    ui.setupUi(boxes);
    setInside(boxes);
    auto* side = new QWidget(this);
    lists.setupUi(side);
    sideArea()->addWidget(side);
    ui.picSpeaker->setPixmap(QPixmap(QStringLiteral(":/staff/words_speaker.png")));
    cmdRecord = new QPushButton(QStringLiteral("&Record Word"), fraOutside);
    cmdRecord->setObjectName(QStringLiteral("cmdRecord"));
    cmdRecord->setAutoDefault(false);
    buttonColumn()->insertWidget(4, cmdRecord);

    // The rules list is read from a view of its own that never writes.
    datRules = new platform::DataControl(this);
    datRules->setObjectName(QStringLiteral("datRules"));
    datRules->setVisible(false);
    datRules->setDatabaseName(QString::fromLatin1(data::kWordDatabase), platform::Database::ReadOnly,
                              data::WordDatabaseTables());
    datRules->setRecordSource(QString::fromLatin1(data::rules::kTable));
    datRules->Refresh();

    namespace f = data::words;
    data()->bind(ui.txtWord, QString::fromLatin1(f::word));
    data()->bind(ui.txtLevel, QString::fromLatin1(f::level));
    data()->bind(ui.txtRule1, QString::fromLatin1(f::rule1));
    data()->bind(ui.txtRule2, QString::fromLatin1(f::rule2));
    data()->bind(ui.txtRule3, QString::fromLatin1(f::rule3));
    data()->bind(ui.chkUsable, QString::fromLatin1(f::usable));

    new platform::KeyOrder({ui.txtWord}, [this](int, int& k) { txtWord_KeyPress(k); }, this);
    // txtRule1 is not in this list, so it keeps its own selection behaviour on focus.
    for (QWidget* box : {ui.txtLevel, ui.txtRule2, ui.txtRule3}) box->installEventFilter(this);
    // A click picks its rule whether or not it changes the selection, so the
    // rule picked for the last word can be picked again for this one.
    connect(lists.lstRules, &QListWidget::itemSelectionChanged, this, [this] { platform::HandlerEdge([this] { lstRules_Click(); }); });
    // A click on an unselected rule already raises itemSelectionChanged; the flag limits this
    // second route to rules selected before the press, so one click runs the handler once.
    connect(lists.lstRules, &QListWidget::itemClicked, this, [this] {
        if (clickOnSelectedRule_) platform::HandlerEdge([this] { lstRules_Click(); });
    });
    // Mouse events of an item view arrive at its viewport, so the filter must sit there and not on
    // the list itself.
    lists.lstRules->viewport()->installEventFilter(this);
    connect(lists.txtSearch, &QLineEdit::textChanged, this, [this] { platform::HandlerEdge([this] { txtSearch_Change(); }); });
    connect(cmdRecord, &QPushButton::clicked, this, [this] { platform::HandlerEdge([this] { cmdRecord_Click(); }); });
    connect(ui.picSpeaker, &platform::ClickLabel::clicked, this, &frmWords::picSpeaker_Click);

    // The lesson lays a word out one letter box to a UTF-16 unit, in 14
    // boxes; a word that does not fit could never be spelled right.
    setChecks({
        {ui.txtWord,
         [this] {
             const qsizetype n = ui.txtWord->text().size();
             return n > 0 && n <= 13;
         },
         QStringLiteral("Word  must be entered or is too large")},
    });
    setAddFocus(ui.txtWord);
    setRowKey(ui.txtWord, f::word);
    setFocusOrder({lists.txtSearch, ui.txtWord, ui.txtLevel, ui.txtRule1, ui.txtRule2, ui.txtRule3, ui.chkUsable},
                  {cmdRecord, lists.lstRules, lists.chkVoice});
    openView();
}

// Rules are appended without clearing the list first, so a second call would show each of them
// twice.
void frmWords::Form_Activate()
{
    // Each step may fail (an empty table); the next still runs.
    platform::ResumeNext({
        [this] {
            data()->MoveLast();
            data()->MoveFirst();
        },
        [this] {
            // Ends on the first row, which is where the loop in the next step must start.
            datRules->MoveLast();
            datRules->MoveFirst();
        },
        [this] {
            const platform::RecordView* rules = datRules->Recordset();
            while (!rules->Eof()) {
                // The number, then a comma: RuleOfItem depends on this layout, so change the two
                // together.
                lists.lstRules->addItem(rules->field(QString::fromLatin1(data::rules::Rule)).toString()
                                        + QStringLiteral(", ")
                                        + rules->field(QString::fromLatin1(data::rules::Definition)).toString());
                datRules->MoveNext();
            }
        },
    });
}

void frmWords::data_Reposition()
{
    showPosition();
    const QString word = ui.txtWord->text();
    // For a word of fewer than two characters no sound is tried and the speaker picture stays as
    // it was.
    if (word.size() < 2) return;
    // Called even when the voice box is clear, because the picture's visibility is taken from
    // gSoundFound straight afterwards.
    talvo::PlayWaveSound(word, 1, lists.chkVoice->isChecked());
    ui.picSpeaker->setVisible(talvo::gSoundFound);
}

void frmWords::afterAdd()
{
    ui.chkUsable->setChecked(true);
    // A new row has no word yet, so there is no sound to offer.
    ui.picSpeaker->setVisible(false);
    ui.txtWord->setFocus();
}

void frmWords::txtWord_KeyPress(int& /*KeyAscii*/)
{
    // Looks at the text before the key lands, and lets the key through.
    const qsizetype n = ui.txtWord->text().size();
    // The length leaves out the key being typed: at the eighth letter n is 7 and the level becomes
    // 3, replacing whatever stood there. Above 13 only the message appears and the level is left
    // alone.
    if (n > 13) MsgBox(QStringLiteral("Word must be between 2 and 13 characters long)"), platform::vbOKOnly);
    else if (n > 6) ui.txtLevel->setText(QStringLiteral("3"));
}

// Reads a rule number of one or two digits from the front of a list entry: "5, ..." has its comma
// at index 1 and gives 5, while "12, ..." is cut to "12" and gives 12.
int frmWords::RuleOfItem(const QString& item)
{
    return leadingNumber(item.size() > 1 && item[1] == QLatin1Char(',') ? item.left(1) : item.left(2));
}

// Puts the picked rule into the first free box, then removes duplicates and closes the gap. When
// all three boxes hold numbers other than 0, the pick changes none of them.
void frmWords::lstRules_Click()
{
    const QListWidgetItem* picked = lists.lstRules->currentItem();
    // The selection signal also comes when a selection is cleared, and the current item may then
    // be unselected.
    if (!picked || !picked->isSelected()) return;
    QLineEdit* const rule[3] = {ui.txtRule1, ui.txtRule2, ui.txtRule3};
    for (QLineEdit* box : rule)
        if (box->text().isEmpty()) box->setText(QStringLiteral("0"));
    const int number = RuleOfItem(picked->text());
    // A box whose text is no number counts as 0 and takes the pick.
    for (QLineEdit* box : rule) {
        if (leadingNumber(box->text()) == 0) {
            box->setText(QString::number(number));
            break;
        }
    }
    // A repeat in the second box is overwritten by the third: 4, 0, 7 with 4 picked becomes 4, 4,
    // 7 and then 4, 7, 0.
    if (rule[0]->text() == rule[1]->text()) {
        rule[1]->setText(rule[2]->text());
        rule[2]->setText(QStringLiteral("0"));
    }
    // A repeat that landed in the third box is dropped: 5, 7, 0 with 5 picked becomes 5, 7, 5 and
    // then 5, 7, 0. The next line does the same for a repeat of the second box.
    if (rule[0]->text() == rule[2]->text()) rule[2]->setText(QStringLiteral("0"));
    if (rule[1]->text() == rule[2]->text()) rule[2]->setText(QStringLiteral("0"));
}

void frmWords::txtSearch_Change()
{
    const QString text = lists.txtSearch->text();
    // Text holding an apostrophe leaves the current view and its row as they are.
    if (text.contains(QLatin1Char('\''))) return;
    // The view starts at the first word not before the text and runs on to the end, so "ca" also
    // keeps "dog" but drops "bat". Table and column names are put in by arg, since a bound value
    // cannot stand for a name.
    data()->setRecordSource(QStringLiteral("SELECT * FROM %1 WHERE %2 >= ? ORDER BY %2")
                                .arg(QString::fromLatin1(data::words::kTable), QString::fromLatin1(data::words::word)),
                            {text});
    if (!data()->Refresh()) return;
    // With no rows there is nothing to move to, and the moves could fail.
    if (data()->Recordset()->RecordCount() > 0) {
        data()->MoveLast();
        data()->MoveFirst();
    }
}

// Returns the message to show, or an empty string when the word may be used. A single dot passes,
// but ".." is refused anywhere in the word, as are control characters.
QString frmWords::SoundFileRefusal(const QString& word)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    bool bad = word.contains(QLatin1String(".."));
    for (const QChar c : word)
        if (forbidden.contains(c) || c.unicode() < 32 || c.unicode() == 127) bad = true;
    if (!bad) return {};
    return QStringLiteral("The word \"%1\" cannot name its sound file: a word to record may not hold \"..\", "
                          "a drive or folder, or any of the characters / \\ : * ? \" < > |.")
        .arg(word);
}

// A program named in the settings wins, then one beside the application; failing both, the bare
// name is left for the system's search path.
QString frmWords::RecorderProgram()
{
    const QString named = QSettings(QStringLiteral("Kestomar"), QStringLiteral("Kestomar"))
                              .value(QStringLiteral("recorder/program"))
                              .toString();
    if (!named.isEmpty()) return named;
    const QString beside = QDir(platform::AppPath()).filePath(QStringLiteral("tutor-recorder"));
    return QFileInfo::exists(beside) ? beside : QStringLiteral("tutor-recorder");
}

void frmWords::cmdRecord_Click()
{
    const QString word = ui.txtWord->text();
    // Checked before anything is changed, so a refused word leaves the usable box and the disk
    // untouched.
    const QString refusal = SoundFileRefusal(word);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, platform::vbOKOnly);
        return;
    }
    if (!ui.chkUsable->isChecked()) ui.chkUsable->setChecked(true);
    const QString spelt = word + QStringLiteral(".wav");
    // A file already there, in any letter case, is not touched, and it is
    // the one recorded into, since it is the one the lookups find; else a
    // new one is made empty.
    const QString existing = QFileInfo::exists(spelt) ? spelt : data::FindFileNoCase(QString(), spelt);
    const QString file = existing.isEmpty() ? spelt : existing;
    if (existing.isEmpty()) {
        QFile made(file);
        // NewOnly makes the open fail if the file has appeared since the lookup, so an existing
        // recording is never emptied here.
        if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw platform::Failure(75, QStringLiteral("The sound file \"%1\" cannot be created: %2")
                                            .arg(file, made.errorString()));
        // Closed before the recorder starts, so that this program no longer holds the file open.
        made.close();
    }
    // An argument list, never a shell; the recorder runs on by itself.
    const QString program = RecorderProgram();
    if (!QProcess::startDetached(program, {QDir::current().absoluteFilePath(file)}, QDir::currentPath()))
        throw platform::Failure(53, QStringLiteral("The sound recorder \"%1\" cannot be started.").arg(program));
}

// Passes true where data_Reposition passes the voice box's state, so a click does not depend on
// that box.
void frmWords::picSpeaker_Click() { talvo::PlayWaveSound(ui.txtWord->text(), 1, true); }

bool frmWords::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lists.lstRules->viewport()) {
        // The press is seen before the list changes its selection, so isSelected still tells the
        // old state. The second press of a double click arrives as its own event type and needs
        // the same treatment.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            const QListWidgetItem* item = lists.lstRules->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            clickOnSelectedRule_ = item && item->isSelected();
        }
        return RecordForm::eventFilter(watched, event);
    }
    // txtLevel_GotFocus, txtRule2_GotFocus, txtRule3_GotFocus: the first
    // character is selected, so typing replaces it. The box takes the focus
    // first, since it selects by itself as it does.
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            // The filter is taken off while the event is sent again; otherwise sendEvent would
            // come back here without end.
            box->removeEventFilter(this);
            QCoreApplication::sendEvent(box, event);
            box->installEventFilter(this);
            // Must follow the box's own focus handling, which could otherwise replace this
            // selection.
            box->setSelection(0, 1);
            // The box has already had the event, so it is stopped here and not delivered twice.
            return true;
        }
    }
    return RecordForm::eventFilter(watched, event);
}
