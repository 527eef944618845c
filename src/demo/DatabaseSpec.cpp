/*
 * Turns a "DRIVER:DATABASE" text into a TDatabaseSpec and applies it to a TSqlConnection. Parse
 * cuts the text at its first colon. For QODBC, or when no '=' appears, the remainder becomes the
 * database name unchanged. Otherwise SplitPairs breaks the remainder into tokens, and Parse
 * assigns each one to a spec field or to the driver options. Any malformed piece throws
 * EConvertError through BadSpec, with the full text.
 */
#include "demo/DatabaseSpec.h"

#include "platform/Exceptions.h"
#include "platform/SqlConnection.h"

#include <QStringList>

namespace {

[[noreturn]] void BadSpec(const QString& text, const QString& why)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid database (%2); expected "
                                       "DRIVER:DATABASE, e.g. QSQLITE:/data/big.db")
                            .arg(text, why));
}

struct TPair
{
    QString Key;
    QString Value;
    bool HasValue = false; // a bare word is a driver flag
};

// Blank-separated key=value pairs or bare words; a value may be quoted as
// 'a b' with '' for a quote inside.
std::vector<TPair> SplitPairs(const QString& fullText, QStringView text)
{
    std::vector<TPair> pairs;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (true) {
        while (i < n && text[i].isSpace())
            ++i;
        if (i == n)
            break;
        const qsizetype keyStart = i;
        // The key scan stops at '=' or a blank, so a token that starts with '=' leaves an empty
        // key and is refused.
        while (i < n && text[i] != u'=' && !text[i].isSpace())
            ++i;
        TPair pair;
        pair.Key = text.mid(keyStart, i - keyStart).toString();
        if (pair.Key.isEmpty())
            BadSpec(fullText, QStringLiteral("'=' without a key"));
        // A key at the end of the text, or followed by a blank, is a bare word.
        if (i == n || text[i] != u'=') {
            pairs.push_back(pair);
            continue;
        }
        // Nothing need follow the '=': "user=" gives HasValue true with an empty Value.
        pair.HasValue = true;
        ++i; // '='
        if (i < n && text[i] == u'\'') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == u'\'') {
                    // A doubled quote adds one quote and stays inside the value. Examples: host='a
                    // b' gives "a b", and note='x''y' gives "x'y".
                    if (i + 1 < n && text[i + 1] == u'\'') {
                        pair.Value += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                pair.Value += text[i++];
            }
            // Reaching the end with the quote still open, as in password='abc, is refused.
            if (!closed)
                BadSpec(fullText, QStringLiteral("unclosed quote after %1=").arg(pair.Key));
        } else {
            while (i < n && !text[i].isSpace())
                pair.Value += text[i++];
        }
        pairs.push_back(pair);
    }
    return pairs;
}

} // namespace

TDatabaseSpec TDatabaseSpec::Parse(const QString& text)
{
    // Only the first colon separates, so a path with a drive letter, as in "QSQLITE:D:/x.db",
    // keeps it in the database name.
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        BadSpec(text, QStringLiteral("no driver name before ':'"));
    TDatabaseSpec spec;
    spec.DriverName = text.left(colon).trimmed();
    if (spec.DriverName.isEmpty())
        BadSpec(text, QStringLiteral("no driver name before ':'"));
    const QString rest = text.mid(colon + 1).trimmed();
    // Blanks around the driver and the remainder are trimmed before the checks, so "QSQLITE:   "
    // counts as empty.
    if (rest.isEmpty())
        BadSpec(text, QStringLiteral("no database after ':'"));
    // ODBC connection strings are key=value lists of their own.
    if (spec.DriverName.compare(QLatin1String("QODBC"), Qt::CaseInsensitive) == 0 ||
        !rest.contains(u'=')) {
        // QODBC connection strings, and texts with no '=' such as file paths, are stored as they
        // are.
        spec.DatabaseName = rest;
        return spec;
    }
    QStringList options;
    for (const TPair& pair : SplitPairs(text, rest)) {
        // Matching is on the lowered key, so DBNAME and dbname are the same setting.
        const QString key = pair.Key.toLower();
        const bool setting = key == QLatin1String("dbname") || key == QLatin1String("database") ||
                             key == QLatin1String("host") || key == QLatin1String("hostname") ||
                             key == QLatin1String("port") || key == QLatin1String("user") ||
                             key == QLatin1String("username") || key == QLatin1String("password");
        // A setting key needs a value; other bare words pass through as flags.
        if (!pair.HasValue) {
            if (setting)
                BadSpec(text, QStringLiteral("%1 needs a value").arg(pair.Key));
            options << pair.Key;
            continue;
        }
        if (key == QLatin1String("dbname") || key == QLatin1String("database")) {
            spec.DatabaseName = pair.Value;
        } else if (key == QLatin1String("host") || key == QLatin1String("hostname")) {
            spec.HostName = pair.Value;
        } else if (key == QLatin1String("port")) {
            bool ok = false;
            // The value must parse fully as an int in 1..65535. "5432" is accepted, but "0",
            // "65536" and "54a" are not.
            spec.Port = pair.Value.toInt(&ok);
            if (!ok || spec.Port <= 0 || spec.Port > 65535)
                BadSpec(text, QStringLiteral("port '%1' is not a port number").arg(pair.Value));
        } else if (key == QLatin1String("user") || key == QLatin1String("username")) {
            spec.UserName = pair.Value;
        } else if (key == QLatin1String("password")) {
            spec.Password = pair.Value;
        } else {
            // Unrecognised pairs are joined again as key=value, with the key's original case. A
            // quoted value is stored without its quotes.
            options << pair.Key + u'=' + pair.Value;
        }
    }
    // Pair syntax without a database key is refused, even if other settings are present.
    if (spec.DatabaseName.isEmpty())
        BadSpec(text, QStringLiteral("no dbname="));
    // Example: dbname=r sslmode=require QSQLITE_OPEN_READONLY yields
    // "sslmode=require;QSQLITE_OPEN_READONLY".
    spec.ConnectOptions = options.join(u';');
    return spec;
}

void TDatabaseSpec::ApplyTo(TSqlConnection& connection) const
{
    // All seven fields are copied, empty ones included, starting with the driver.
    connection.SetDriverName(DriverName);
    connection.SetDatabaseName(DatabaseName);
    connection.SetHostName(HostName);
    connection.SetPort(Port);
    connection.SetUserName(UserName);
    connection.SetPassword(Password);
    connection.SetConnectOptions(ConnectOptions);
}
