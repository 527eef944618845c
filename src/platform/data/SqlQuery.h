#pragma once
// A dataset holding the result of one SQL query on a TSqlConnection.
//
// Records are read from the database as the cursor first reaches them and
// kept, as text, in a compact buffer: going back (First, a bookmark) costs
// no second query, and a result is read from the database only once however
// often it is walked. The buffer takes the records' characters (UTF-16) plus
// four bytes a cell and eight a record, in chunks of 2 MB that are never
// moved, and lives until the query is closed. Values read as text: reals by
// FloatToStr (15 significant digits), null as "".
#include "platform/data/DataSet.h"

#include <QString>
#include <memory>

class TSqlConnection;

class TSqlQuery : public TDataSet
{
public:
    explicit TSqlQuery(TComponent* owner = nullptr);
    ~TSqlQuery() override;

    QString ClassName() const override { return QStringLiteral("TSqlQuery"); }

    TSqlConnection* Connection() const { return connection_; }
    // Closes the query; opening it later connects the connection if needed.
    void SetConnection(TSqlConnection* connection);
    const QString& SQL() const { return sql_; }
    // Closes the query; the new text runs at the next Open.
    void SetSQL(const QString& sql);

    int BufferedRecordCount() const override;
    QString BufferedText(int recordIndex, int fieldIndex) const override;
    bool CanFetchMore() const override;
    void FetchMore(int count) override;

    // Bytes the record buffer holds, for memory budgets.
    std::size_t BufferByteSize() const;

protected:
    void Notification(TComponent* component, TOperation operation) override;

    void InternalOpen() override;
    void InternalClose() override;
    bool InternalMoveTo(int index) override;
    QString CurrentText(int fieldIndex) const override;
    bool CurrentIsNull(int fieldIndex) const override;

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
    TSqlConnection* connection_ = nullptr;
    QString sql_;
};
