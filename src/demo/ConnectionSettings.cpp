/*
 * Parses a "DRIVER:DATABASE" text into TConnectionSettings and copies those settings onto a
 * TSqlConnection. Parse splits at the first colon. It then either keeps the rest whole as the
 * database name or hands it to SplitPairs, which tokenises blank-separated keys, key=value pairs
 * and quoted values. Parse sorts each pair into a setting field or into the connect options. Every
 * malformed input ends in BadSettings, which throws EConvertError quoting the whole text.
 */
#include "demo/ConnectionSettings.h"

#include "platform/core/Exceptions.h"
#include "platform/data/SqlConnection.h"

#include <QStringList>

namespace {

[[noreturn]] void BadSettings(const QString& text, const QString& why)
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
        // A key ends at '=', a blank or the end of the text, so "=x" yields an empty key and is
        // rejected.
        while (i < n && text[i] != u'=' && !text[i].isSpace())
            ++i;
        TPair pair;
        pair.Key = text.mid(keyStart, i - keyStart).toString();
        if (pair.Key.isEmpty())
            BadSettings(fullText, QStringLiteral("'=' without a key"));
        // No '=' follows, so the token is a bare word, kept with HasValue false.
        if (i == n || text[i] != u'=') {
            pairs.push_back(pair);
            continue;
        }
        pair.HasValue = true;
        ++i; // '='
        if (i < n && text[i] == u'\'') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == u'\'') {
                    // Inside quotes, '' is one literal quote and any other quote closes the value.
                    // Example: password='it''s ok' gives the Value "it's ok".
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
            if (!closed)
                BadSettings(fullText, QStringLiteral("unclosed quote after %1=").arg(pair.Key));
        } else {
            // An unquoted value runs to the next blank, so a=b=c gives the Value "b=c".
            while (i < n && !text[i].isSpace())
                pair.Value += text[i++];
        }
        pairs.push_back(pair);
    }
    return pairs;
}

} // namespace

TConnectionSettings TConnectionSettings::Parse(const QString& text)
{
    // Only the first colon splits, so "QSQLITE:C:/db/x.db" gives the driver QSQLITE and the
    // database "C:/db/x.db".
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        BadSettings(text, QStringLiteral("no driver name before ':'"));
    TConnectionSettings settings;
    settings.DriverName = text.left(colon).trimmed();
    if (settings.DriverName.isEmpty())
        BadSettings(text, QStringLiteral("no driver name before ':'"));
    const QString rest = text.mid(colon + 1).trimmed();
    if (rest.isEmpty())
        BadSettings(text, QStringLiteral("no database after ':'"));
    // ODBC connection strings are key=value lists of their own.
    if (settings.DriverName.compare(QLatin1String("QODBC"), Qt::CaseInsensitive) == 0 ||
        !rest.contains(u'=')) {
        // QODBC text, or any text with no '=', is taken whole as the database name, such as an
        // SQLite path; no quote handling happens on this path.
        settings.DatabaseName = rest;
        return settings;
    }
    QStringList options;
    for (const TPair& pair : SplitPairs(text, rest)) {
        // Keys compare case-insensitively, but an unrecognised key keeps its own case in the
        // options.
        const QString key = pair.Key.toLower();
        const bool setting = key == QLatin1String("dbname") || key == QLatin1String("database") ||
                             key == QLatin1String("host") || key == QLatin1String("hostname") ||
                             key == QLatin1String("port") || key == QLatin1String("user") ||
                             key == QLatin1String("username") || key == QLatin1String("password");
        // A bare word that names a setting, such as "port" alone, is an error. Any other bare word
        // becomes a flag option.
        if (!pair.HasValue) {
            if (setting)
                BadSettings(text, QStringLiteral("%1 needs a value").arg(pair.Key));
            options << pair.Key;
            continue;
        }
        // A repeated setting key keeps its last value, while repeated options are all kept.
        if (key == QLatin1String("dbname") || key == QLatin1String("database")) {
            settings.DatabaseName = pair.Value;
        } else if (key == QLatin1String("host") || key == QLatin1String("hostname")) {
            settings.HostName = pair.Value;
        } else if (key == QLatin1String("port")) {
            bool ok = false;
            settings.Port = pair.Value.toInt(&ok);
            // toInt must parse the whole value, and the result must lie in 1..65535, so "0",
            // "70000" and "5432x" are all refused.
            if (!ok || settings.Port <= 0 || settings.Port > 65535)
                BadSettings(text, QStringLiteral("port '%1' is not a port number").arg(pair.Value));
        } else if (key == QLatin1String("user") || key == QLatin1String("username")) {
            settings.UserName = pair.Value;
        } else if (key == QLatin1String("password")) {
            settings.Password = pair.Value;
        } else {
            options << pair.Key + u'=' + pair.Value;
        }
    }
    // Pairs without dbname or database are refused, even when host and user are set.
    if (settings.DatabaseName.isEmpty())
        BadSettings(text, QStringLiteral("no dbname="));
    // Example: dbname=r connect_timeout=5 QSQLITE_OPEN_READONLY gives
    // "connect_timeout=5;QSQLITE_OPEN_READONLY".
    settings.ConnectOptions = options.join(u';');
    return settings;
}

void TConnectionSettings::ApplyTo(TSqlConnection& connection) const
{
    // Every field is set, so an empty HostName or a Port of -1 also overwrites what the connection
    // held.
    connection.SetDriverName(DriverName);
    connection.SetDatabaseName(DatabaseName);
    connection.SetHostName(HostName);
    connection.SetPort(Port);
    connection.SetUserName(UserName);
    connection.SetPassword(Password);
    connection.SetConnectOptions(ConnectOptions);
}
