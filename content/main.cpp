// tutor-content FOLDER [--password PASSWORD]
// Creates the two database files and the sample media in an empty folder.
#include "content/media.h"
#include "content/sample_data.h"
#include "content/schema_sql.h"
#include "lesson/data/catalogue.h"
#include "lesson/data/password.h"
#include "lesson/data/schema.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sodium.h>

#include <cstdio>
#include <functional>

namespace {

// Fills one folder in a single run: main checks the arguments and the folder, hashes the staff
// password, has CreateDatabase build both databases in a staging folder, has MakeMedia write
// pictures, music and sounds straight into the target, and renames the databases into place last.
// Errors travel between these steps as strings, an empty one meaning success, so each step runs
// only while the string is still empty. A wrong command line ends with 2, a failure while working
// with 1. Media written before a failure stay, and the next run skips them.
constexpr int kMaxPasswordLength = 8;  // what the login window lets staff type

void Err(const QString& text)
{
    std::fprintf(stderr, "tutor-content: %s\n", qPrintable(text));
}

void Usage()
{
    std::fprintf(stderr, "usage: tutor-content FOLDER [--password PASSWORD]\n");
}

// Names whose presence means the folder already holds a database.
QStringList DatabaseNames()
{
    // Two databases times four suffixes give eight names. SQLite's side files count as well, since
    // a journal or log left by an old database could be applied to a new one of the same name.
    QStringList names;
    for (const char* db : {data::kMainDatabase, data::kWordDatabase})
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            names << QLatin1String(db) + QLatin1String(suffix);
    return names;
}

// Gives the entry as the folder spells it, or an empty string. Listing and comparing without case
// finds a name in other capitals even where the file system tells them apart.
QString ExistingDatabaseFile(const QDir& folder)
{
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        for (const QString& n : DatabaseNames())
            if (e.compare(n, Qt::CaseInsensitive) == 0)
                return e;
    return {};
}

// Needs sodium_init to have run. The sizeof counts the closing zero, so 32 - 1 = 31 characters are
// drawn from, at indexes 0 to 30, each equally likely.
QString RandomPassword()
{
    // No look-alike characters, so that it can be read off the screen.
    static const char alphabet[] = "abcdefghjkmnpqrstuvwxyz23456789";
    QString p;
    for (int i = 0; i < kMaxPasswordLength; ++i)
        p += QLatin1Char(alphabet[randombytes_uniform(sizeof alphabet - 1)]);
    return p;
}

// Creates one database file at path with its tables and sample rows.
QString CreateDatabase(const QString& path, const QStringList& schema,
                       const std::function<QString(QSqlDatabase&)>& fill)
{
    // Qt keeps connections in one table by name, so the file name keeps the two databases apart.
    const QString connection = QStringLiteral("content-") + QFileInfo(path).fileName();
    QString error;
    {
        // The handle and its queries live in this inner block because removeDatabase below must
        // not run while any of them still exists.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery pragma(db);
            pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
            // Tables and rows share one transaction. The first failing statement ends the loop
            // with its text in error, and fill and commit are then passed over.
            db.transaction();
            for (const QString& statement : schema) {
                QSqlQuery q(db);
                if (!q.prepare(statement) || !q.exec()) {
                    error = q.lastError().text() + QStringLiteral(" in: ") + statement;
                    break;
                }
            }
            if (error.isEmpty())
                error = fill(db);
            if (error.isEmpty() && !db.commit())
                error = db.lastError().text();
            // The transaction is over after this, one way or the other, which the change of
            // journal mode needs: SQLite refuses it inside a transaction.
            if (!error.isEmpty())
                db.rollback();
            // The programs share the files through a write-ahead log.
            if (error.isEmpty() && (!pragma.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !pragma.next()
                                    || pragma.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0))
                error = QStringLiteral("cannot switch to write-ahead logging");
            pragma.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return error.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(path, error);
}

// The state of one media run. Plain files are written at once by file(), while speak() only queues
// jobs for a single Speak call at the end. Errors are gathered, so one bad file does not stop the
// others.
struct Media {
    QDir root;
    QDir sounds;
    QStringList errors;
    QList<content::SpeechJob> speech;
    // Counts what file() wrote; kept files and spoken sounds are not included.
    int written = 0;

    // Existing files are kept: the folder may hold recordings of its own.
    void file(const QDir& dir, const QString& name, const std::function<QByteArray()>& bytes)
    {
        // The content comes as a function so that a file already there costs no painting or
        // synthesis.
        if (content::ExistsNoCase(dir, name))
            return;
        const QString error = content::WriteFileAtomically(dir.filePath(name), bytes());
        error.isEmpty() ? void(++written) : void(errors << error);
    }
    void speak(const QDir& dir, const QString& name, const QString& text)
    {
        if (!content::ExistsNoCase(dir, name))
            speech.append({text, dir.filePath(name)});
    }
};

QString MakeMedia(const QDir& root)
{
    using namespace content;
    if (!root.mkpath(QLatin1String(data::kSoundsFolder)))
        return QStringLiteral("cannot create %1").arg(root.filePath(QLatin1String(data::kSoundsFolder)));
    Media m{root, QDir(root.filePath(QLatin1String(data::kSoundsFolder))), {}, {}};
    const QString wav = QLatin1String(data::kSoundExtension);
    // Samples per second, given both to the sample makers and to the wave header; if they
    // differed, the sounds would play at the wrong speed and pitch.
    constexpr int rate = 22050;

    m.file(root, QLatin1String(data::kMediaMarker), [] { return QByteArray("media marker\n"); });
    m.file(m.sounds, QLatin1String(data::kSoundBuzz) + wav, [] { return WaveFile(BuzzSamples(rate), rate); });
    m.file(m.sounds, QLatin1String(data::kSoundSplash) + wav, [] { return WaveFile(SplashSamples(rate), rate); });
    m.file(root, QLatin1String(data::kMusicFile), [] { return RiffMidi(TuneMidi()); });
    m.file(root, QLatin1String(data::kEndPicture), [] { return BmpBytes(EndPicture()); });

    // Capturing by reference is sound here because file() calls the function before it returns.
    for (const SampleRule& rule : SampleRules())
        m.file(root, data::RuleTextFileName(rule.number), [&] { return QByteArray(rule.text); });
    m.file(root, data::RuleTextFileName(data::ResultNoRuleBroken), [] {
        return QByteArray("No rule definition broken\n\nThe word was spelt wrong, but none of its rules\n"
                          "explains the mistake. Practise the word again.\n");
    });

    for (const SampleWord& w : SampleWords()) {
        const QString word = QString::fromLatin1(w.word);
        m.file(root, word + QLatin1String(data::kPictureBmp), [&] { return BmpBytes(WordPicture(word)); });
        m.speak(m.sounds, word + wav, word);
    }
    for (char c = 'a'; c <= 'z'; ++c)
        m.speak(m.sounds, data::LetterSoundName(QLatin1Char(c)) + wav, LetterName(c));
    for (const SpokenText& p : SpokenPrompts())
        m.speak(m.sounds, QLatin1String(p.name) + wav, QLatin1String(p.text));
    for (const SpokenText& v : BibleVerses())
        m.speak(m.sounds, QLatin1String(v.name) + wav, QLatin1String(v.text));
    // These go into the root folder, unlike the other spoken texts, which go into the sounds
    // folder.
    for (const SpokenText& p : PlayerPrompts())
        m.speak(root, QLatin1String(p.name) + wav, QLatin1String(p.text));
    for (const SampleStudent& s : SampleStudents()) {
        // Signed in by typing the first name, or chosen from the list as
        // "first last".
        const QString first = QString::fromLatin1(s.firstName);
        const QString hello = QStringLiteral("Hi %1! Let's spell some words.").arg(first);
        m.speak(m.sounds, data::GreetingSoundName(first) + wav, hello);
        m.speak(m.sounds, data::GreetingSoundName(first + QLatin1Char(' ') + QLatin1String(s.lastName)) + wav, hello);
    }

    // A sound replaced by a tone only brings a warning, but anything added to errors makes the
    // whole run fail.
    const int fallbacks = Speak(m.speech, m.errors);
    if (fallbacks > 0)
        Err(QStringLiteral("warning: espeak-ng could not speak %1 of %2 sounds; they are tones instead")
                .arg(fallbacks)
                .arg(m.speech.size()));
    if (!m.errors.isEmpty())
        return m.errors.join(QLatin1Char('\n'));
    std::printf("Media: %d files and %lld spoken sounds\n", m.written, static_cast<long long>(m.speech.size()));
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    // Pictures are painted without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString folderArg;
    QString password;
    // Tells an empty password from none: "--password=" is refused below, while leaving the option
    // out gets a random one.
    bool passwordGiven = false;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--password")) {
            if (i + 1 >= args.size()) {
                Err(QStringLiteral("--password needs a value"));
                Usage();
                return 2;
            }
            // The next argument is taken as it stands, even with a leading dash, and the index
            // moves past it so that it is not read as the folder.
            password = args.at(++i);
            passwordGiven = true;
        } else if (a.startsWith(QLatin1String("--password="))) {
            // 11 is the length of "--password=", so "--password=cat" gives "cat".
            password = a.mid(11);
            passwordGiven = true;
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            Err(QStringLiteral("unknown option %1").arg(a));
            Usage();
            return 2;
        } else if (folderArg.isEmpty()) {
            folderArg = a;
        } else {
            Err(QStringLiteral("only one folder may be given"));
            Usage();
            return 2;
        }
    }
    if (folderArg.isEmpty()) {
        Usage();
        return 2;
    }
    if (passwordGiven && (password.isEmpty() || password.size() > kMaxPasswordLength)) {
        Err(QStringLiteral("the password must have 1 to %1 characters").arg(kMaxPasswordLength));
        return 2;
    }

    // Everything is checked before anything is written.
    const QFileInfo folderInfo(folderArg);
    if (folderInfo.exists() && !folderInfo.isDir()) {
        Err(QStringLiteral("%1 is not a folder").arg(folderArg));
        return 1;
    }
    QDir folder(folderInfo.absoluteFilePath());
    if (folderInfo.exists()) {
        const QString existing = ExistingDatabaseFile(folder);
        if (!existing.isEmpty()) {
            Err(QStringLiteral("%1 already holds %2; nothing was changed").arg(folder.path(), existing));
            return 1;
        }
    }
    // Returns 1 when already started, so only a negative value is a failure. It must come before
    // the random password and the hash.
    if (sodium_init() < 0) {
        Err(QStringLiteral("libsodium cannot start"));
        return 1;
    }
    if (!passwordGiven)
        password = RandomPassword();
    // Done before the folder is created, so a failure here leaves the disk untouched. Only the
    // hash goes to the database.
    const QString hash = data::HashPassword(password);
    if (hash.isEmpty()) {
        Err(QStringLiteral("cannot hash the password (out of memory?)"));
        return 1;
    }
    if (!QDir().mkpath(folder.path())) {
        Err(QStringLiteral("cannot create %1").arg(folder.path()));
        return 1;
    }

    // Both files are made under a staging folder and moved in at the end, so
    // a failed run leaves no database file behind.
    QTemporaryDir staging(folder.filePath(QStringLiteral(".tutor-content-XXXXXX")));
    // Staging lies inside the target so that the final renames stay within one file system. Its
    // destructor deletes whatever is left in it on every return below.
    if (!staging.isValid()) {
        Err(QStringLiteral("cannot write in %1: %2").arg(folder.path(), staging.errorString()));
        return 1;
    }
    const QString mainStaged = staging.filePath(QLatin1String(data::kMainDatabase));
    const QString wordsStaged = staging.filePath(QLatin1String(data::kWordDatabase));
    QString error = CreateDatabase(mainStaged, content::MainDatabaseSchema(),
                                   [&](QSqlDatabase& db) { return content::FillMainDatabase(db, hash); });
    if (error.isEmpty())
        error = CreateDatabase(wordsStaged, content::WordDatabaseSchema(), content::FillWordDatabase);
    if (error.isEmpty())
        error = MakeMedia(folder);
    if (!error.isEmpty()) {
        Err(error);
        return 1;
    }

    // Looks again because making the media takes time, in which another program may have put a
    // database here.
    const QString existing = ExistingDatabaseFile(folder);
    if (!existing.isEmpty()) {
        Err(QStringLiteral("%1 appeared in %2 meanwhile; no database file was written").arg(existing, folder.path()));
        return 1;
    }
    const QString mainFinal = folder.filePath(QLatin1String(data::kMainDatabase));
    const QString wordsFinal = folder.filePath(QLatin1String(data::kWordDatabase));
    // QFile::rename does not replace an existing file, so a database that appears even after the
    // check above is kept.
    if (!QFile::rename(mainStaged, mainFinal)) {
        Err(QStringLiteral("cannot create %1").arg(mainFinal));
        return 1;
    }
    if (!QFile::rename(wordsStaged, wordsFinal)) {
        // The two databases belong together: with the first left alone, the next run would refuse
        // the folder as already filled.
        QFile::remove(mainFinal);
        Err(QStringLiteral("cannot create %1").arg(wordsFinal));
        return 1;
    }

    std::printf("Created %s and %s in %s\n", data::kMainDatabase, data::kWordDatabase, qPrintable(folder.path()));
    if (!passwordGiven) {
        // Shown this once only; the file holds its hash.
        std::printf("Staff user \"%s\", password: %s\n", content::kStaffUser, qPrintable(password));
    } else {
        std::printf("Staff user \"%s\" with the given password\n", content::kStaffUser);
    }
    return 0;
}
