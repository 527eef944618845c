#pragma once
// What a server fixture's script (postgres.sh, cups.sh) left for the tests:
// the shell assignments of STATE/NAME.env in the build folder, read as
// key=value lines. A test that needs the server fails with Error() when the
// file is missing, so a server that did not start never passes silently.
#include <QFile>
#include <QMap>
#include <QString>

class TServerSettings
{
public:
    // NAME: "postgres" or "cups"; what: the server's name in messages.
    static TServerSettings Load(const QString& name, const QString& what)
    {
        TServerSettings settings;
        const QString path = QStringLiteral(VORLET_SERVERS_DIR "/%1.env").arg(name);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            settings.error_ = QStringLiteral("%1 is not running: %2 is missing. The test "
                                             "servers.%3.start starts it (see its output); "
                                             "run the tests through ctest")
                                  .arg(what, path, name);
            return settings;
        }
        for (const QByteArray& line : file.readAll().split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq > 0)
                settings.values_.insert(QString::fromUtf8(line.left(eq)),
                                        QString::fromUtf8(line.mid(eq + 1)));
        }
        return settings;
    }

    bool Ready() const { return error_.isEmpty(); }
    const QString& Error() const { return error_; }
    QString Value(const QString& key) const { return values_.value(key); }

private:
    QString error_;
    QMap<QString, QString> values_;
};
