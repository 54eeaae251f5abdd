// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the scrambled connection files of an installation with the keys of its program folder
// (pelor.key, or the built-in defaults when there is none), and makes new keys.
//
//   pelor-scramble [--home DIR] new-key [--force]
//   pelor-scramble [--home DIR] conn [--print]      connection string on standard input
//   pelor-scramble [--home DIR] password [--keyword] password (then keyword) on standard input
//
// Secrets are read from standard input, never from the command line, so that they stay out
// of the process list and the shell history.
#include "core/ConnFiles.h"
#include "core/ConnString.h"
#include "core/Scramble.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>
#include <optional>
#include <termios.h>
#include <unistd.h>

namespace {

// Reads a secret from standard input and gives it out scrambled under the keys of the program
// folder, or writes new keys there. main settles the folder, then hands over to one command, whose
// return value is the exit code: 0 for done, 1 for a failure; a wrong call ends with 2. Prompts
// and messages share the stderr stream returned here, so scrambled lines on standard output can be
// redirected without them. conn and password load the keys first and stop before asking for a
// secret when that fails.
QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// One line of standard input; without echo when it is a terminal.
std::optional<QString> readSecret(const QString& prompt)
{
    const bool tty = isatty(STDIN_FILENO);
    termios saved{};
    if (tty) {
        err() << prompt << Qt::flush;
        if (tcgetattr(STDIN_FILENO, &saved) == 0) {
            // Only a copy is changed, so saved keeps the settings to restore after the read.
            // TCSAFLUSH also drops whatever was typed before the echo went off.
            termios quiet = saved;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
    }
    // One stream for all calls, because it reads ahead: with piped input a new stream for the
    // keyword would miss a line already in the buffer of the first.
    static QTextStream in(stdin);
    QString line;
    const bool got = in.readLineInto(&line);
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The user's Enter was not echoed, so the line is ended here.
        err() << Qt::endl;
    }
    // End of input gives no value, while an empty line gives an empty string; password() relies on
    // the difference.
    if (!got)
        return std::nullopt;
    // A carriage return left at the end would become part of the secret.
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

// QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure on
// the way leaves an existing file as it was.
bool writeOwnerOnly(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Set before the first byte is written, so the content does not pass through a file with wider
    // permissions.
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    return f.write(bytes) == bytes.size() && f.commit();
}

int newKey(const QString& home, bool force)
{
    const QString path = QDir(home).filePath(QLatin1String(pelor::kScrambleKeyFile));
    if (QFileInfo::exists(path) && !force) {
        err() << path << " exists; files scrambled with it could no longer be read. "
              << "Use --force to replace it." << Qt::endl;
        return 1;
    }
    if (!pelor::SaveScrambleKeys(home, pelor::GenerateScrambleKeys())) {
        err() << "cannot write " << path << Qt::endl;
        return 1;
    }
    err() << "wrote " << path << " (owner only); scramble the connection files again." << Qt::endl;
    return 0;
}

// Reports the failure itself, so callers just return 1 on an empty result.
std::optional<pelor::ScrambleKeys> keysOf(const QString& home)
{
    const auto keys = pelor::LoadScrambleKeys(home);
    if (!keys)
        err() << QDir(home).filePath(QLatin1String(pelor::kScrambleKeyFile))
              << " cannot be read, lacks Key or KeywordPrefix, or holds a key that leaves the"
              << " text unchanged" << Qt::endl;
    return keys;
}

int conn(const QString& home, bool print)
{
    const auto keys = keysOf(home);
    if (!keys)
        return 1;
    const auto text = readSecret(QStringLiteral("connection string: "));
    // A line of blanks counts as nothing given, but text that passes is scrambled untrimmed.
    if (!text || text->trimmed().isEmpty()) {
        err() << "no connection string given" << Qt::endl;
        return 1;
    }
    // Checked while the text is still readable; once scrambled, a mistyped provider could not be
    // seen in the file.
    if (!pelor::DetectDbKind(*text)) {
        err() << "the connection string names no known provider" << Qt::endl;
        return 1;
    }
    const QByteArray line = pelor::EncodeText(text->toUtf8(), keys->key).toLatin1() + '\n';
    // Printing ends here, leaving the file and its permissions untouched.
    if (print) {
        fwrite(line.constData(), 1, size_t(line.size()), stdout);
        return 0;
    }
    const QString path = QDir(home).filePath(QStringLiteral("PelorDbConf.ini"));
    if (!writeOwnerOnly(path, line)) {
        err() << "cannot write " << path << Qt::endl;
        return 1;
    }
    err() << "wrote " << path << " (owner only)" << Qt::endl;
    // The file has been written by now, so this is a note and the exit code stays 0.
    if (!pelor::ConnFilesScrambled(home))
        err() << "note: 设置.ini in " << home << " does not set [数据库密码加密] 数据库密码加密=有效,"
              << " so the client reads the file as plain text" << Qt::endl;
    return 0;
}

int password(const QString& home, bool withKeyword)
{
    const auto keys = keysOf(home);
    if (!keys)
        return 1;
    const auto pass = readSecret(QStringLiteral("password: "));
    // Only end of input is refused: an empty line passes as an empty password, unlike an empty
    // keyword below.
    if (!pass) {
        err() << "no password given" << Qt::endl;
        return 1;
    }
    QTextStream out(stdout);
    if (!withKeyword) {
        out << "PASSWORD=" << pelor::EncodeText(pass->toUtf8(), keys->key) << Qt::endl;
        return 0;
    }
    const auto keyword = readSecret(QStringLiteral("keyword: "));
    if (!keyword || keyword->isEmpty()) {
        err() << "no keyword given" << Qt::endl;
        return 1;
    }
    const QByteArray k = keyword->toUtf8();
    // The key for the password is the prefix followed by the keyword. It is tested before anything
    // is printed, so a refused keyword leaves no half result on standard output.
    if (!pelor::ScrambleKeyChangesText(keys->keywordPrefix + k)) {
        err() << "with this keyword the password would come out unchanged; choose another"
              << Qt::endl;
        return 1;
    }
    // With prefix P and keyword abc, the password is scrambled under Pabc and abc itself under the
    // main key. A reader therefore has to recover KEYWORD first to build the key for PASSWORD. The
    // two lines belong together and come from one run.
    out << "PASSWORD=" << pelor::EncodeText(pass->toUtf8(), keys->keywordPrefix + k) << Qt::endl;
    out << "KEYWORD=" << pelor::EncodeText(k, keys->key) << Qt::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelor-scramble"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Scrambles the connection files of a Pelor program folder.\n\n"
        "Commands:\n"
        "  new-key            write new random keys to pelor.key\n"
        "  conn               read a connection string from standard input and write it\n"
        "                     scrambled to PelorDbConf.ini\n"
        "  password           read a password from standard input and print the\n"
        "                     PASSWORD= line of dbset.ini (sixth line)\n\n"
        "The keys are those of pelor.key in the program folder, or the built-in defaults\n"
        "when there is none."));
    parser.addHelpOption();
    const QCommandLineOption homeOpt(
        QStringLiteral("home"),
        QStringLiteral("The program folder (default: $PELOR_HOME, else the current folder)."),
        QStringLiteral("dir"));
    const QCommandLineOption forceOpt(QStringLiteral("force"),
                                      QStringLiteral("new-key: replace an existing key file."));
    const QCommandLineOption printOpt(QStringLiteral("print"),
                                      QStringLiteral("conn: print the scrambled text instead."));
    const QCommandLineOption keywordOpt(
        QStringLiteral("keyword"),
        QStringLiteral("password: also read a keyword and print the KEYWORD= line."));
    parser.addOptions({homeOpt, forceOpt, printOpt, keywordOpt});
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("new-key, conn or password"));
    // Ends the program itself for --help and for options it does not know.
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    // Exactly one argument is accepted, so "password abc" shows the help instead of taking abc as
    // the password.
    if (args.size() != 1) {
        err() << parser.helpText();
        return 2;
    }
    QString home = parser.value(homeOpt);
    if (home.isEmpty())
        home = qEnvironmentVariableIsSet("PELOR_HOME") ? qEnvironmentVariable("PELOR_HOME")
                                                       : QDir::currentPath();
    // Checked once for all commands, before any secret is asked for.
    if (!QFileInfo(home).isDir()) {
        err() << home << " is not a folder" << Qt::endl;
        return 1;
    }
    const QString command = args.first();
    if (command == QLatin1String("new-key"))
        return newKey(home, parser.isSet(forceOpt));
    if (command == QLatin1String("conn"))
        return conn(home, parser.isSet(printOpt));
    if (command == QLatin1String("password"))
        return password(home, parser.isSet(keywordOpt));
    err() << "unknown command " << command << Qt::endl << parser.helpText();
    return 2;
}
