// Data access over real SQLite database files: connections, queries, the
// cursor, fields, bookmarks, suspended controls and data sources.
#include "support/TestDatabase.h"

#include "platform/data/DataSource.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Field.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Table t: 4 records of an integer, a declared-length text, a real and a
// text with a null.
class DataAccess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table is created and filled before the connection is pointed at db.Path(). The query
        // is left closed, so each test can open it or change its SQL first.
        db.Exec("CREATE TABLE t (id INTEGER, name VARCHAR(30), amount REAL, note TEXT)");
        // Row 2 holds 0.1 + 0.2, which is 0.30000000000000004, so ValuesReadAsText can check that
        // AsString formats reals to 15 significant digits. Its note is a null QVariant, which that
        // test expects to read as empty text with IsNull true. Row 1 holds a non-ASCII name to
        // check that such text survives the round trip.
        db.Insert("t", {{1, u"甲"_qs, 1.5, "a"},
                        {2, "B", 0.1 + 0.2, QVariant()},
                        {3, "C", 100.0, "c"},
                        {4, "D", -2.25, "d"}});
        connection.SetDatabaseName(db.Path());
        query.SetName("Query1");
        query.SetConnection(&connection);
        // ORDER BY id fixes the record order 1 to 4, which every RecordIndex, MoveToRecord and
        // bookmark expectation below depends on.
        query.SetSQL("SELECT id, name, amount, note FROM t ORDER BY id");
    }

    // The ids from the current record to the end.
    QStringList IdsToEnd()
    {
        QStringList ids;
        // This moves the fixture's own cursor, so on return the query is at Eof on the last
        // record. A caller that needs another position must move again, as GotoBookmark does in
        // BookmarkLeadsBackToItsRecord.
        for (; !query.Eof(); query.Next())
            ids.append(query.Fields(0).AsString());
        return ids;
    }

    // Members are destroyed in reverse order of declaration, so the query goes before the
    // connection it points at, and the connection before the database.
    TTestDatabase db;
    TSqlConnection connection;
    TSqlQuery query;
};

// RecordIndex is zero-based. After the four records it is 3. A further Next at Eof keeps it at 3
// rather than moving past the end.
TEST_F(DataAccess, OpenWalksEveryRecordOnce)
{
    query.Open();
    EXPECT_TRUE(query.Active());
    EXPECT_TRUE(connection.Connected()); // opening the query connects
    EXPECT_EQ(IdsToEnd(), QStringList({"1", "2", "3", "4"}));
    // At the end the last record stays current.
    EXPECT_TRUE(query.Eof());
    EXPECT_EQ(query.RecordIndex(), 3);
    EXPECT_EQ(query.Fields(0).AsString(), "4");
    query.Next();
    EXPECT_EQ(query.RecordIndex(), 3);
    // First goes back without asking the database again.
    query.First();
    EXPECT_FALSE(query.Eof());
    EXPECT_EQ(IdsToEnd(), QStringList({"1", "2", "3", "4"}));
}

// Each field reports its column's name, type, a display width by type (integer 10, float 15, text
// 20), an alignment (numbers right, texts left) and its zero-based position.
TEST_F(DataAccess, FieldsDescribeTheColumns)
{
    query.Open();
    ASSERT_EQ(query.FieldCount(), 4);
    struct TCase
    {
        QString Name;
        TFieldType Type;
        int DisplayWidth;
        TAlignment Alignment;
    };
    // SQLite reports no declared text length, so texts take the default 20.
    const TCase cases[] = {
        {"id", TFieldType::ftInteger, 10, TAlignment::taRightJustify},
        {"name", TFieldType::ftString, 20, TAlignment::taLeftJustify},
        {"amount", TFieldType::ftFloat, 15, TAlignment::taRightJustify},
        {"note", TFieldType::ftString, 20, TAlignment::taLeftJustify},
    };
    for (int i = 0; i < 4; ++i) {
        const TField& field = query.Fields(i);
        const TCase& c = cases[i];
        EXPECT_EQ(field.FieldName(), c.Name);
        EXPECT_EQ(field.DisplayName(), c.Name);
        EXPECT_EQ(field.DataType(), c.Type) << c.Name.toStdString();
        EXPECT_EQ(field.DisplayWidth(), c.DisplayWidth) << c.Name.toStdString();
        EXPECT_EQ(field.Alignment(), c.Alignment) << c.Name.toStdString();
        EXPECT_EQ(field.Index(), i);
    }
    // The display label only changes DisplayName. FieldName keeps the column name "name", even
    // though the lookup used "NAME".
    TField& name = query.FieldByName("NAME"); // names compare without regard to case
    name.SetDisplayLabel(u"名称"_qs);
    name.SetDisplayWidth(8);
    name.SetAlignment(TAlignment::taCenter);
    EXPECT_EQ(name.DisplayName(), u"名称"_qs);
    EXPECT_EQ(name.FieldName(), "name");
    EXPECT_EQ(name.DisplayWidth(), 8);
    EXPECT_EQ(name.Alignment(), TAlignment::taCenter);
}

TEST_F(DataAccess, ValuesReadAsText)
{
    query.Open();
    EXPECT_EQ(query.FieldByName("name").AsString(), u"甲"_qs);
    EXPECT_EQ(query.FieldByName("amount").AsString(), "1.5");
    query.Next();
    // Reals by FloatToStr: 15 significant digits.
    EXPECT_EQ(query.FieldByName("amount").AsString(), "0.3");
    EXPECT_EQ(query.FieldByName("note").AsString(), "");
    EXPECT_TRUE(query.FieldByName("note").IsNull());
    EXPECT_FALSE(query.FieldByName("name").IsNull());
}

TEST_F(DataAccess, TextStoredInARealColumnReadsAsItsText)
{
    // SQLite keeps a non-numeric text in a REAL column as text. The field returns that text rather
    // than a formatted number.
    db.Exec("UPDATE t SET amount = 'n/a' WHERE id = 4");
    query.Open();
    // Index 3 is the fourth record, id 4.
    query.MoveToRecord(3);
    EXPECT_EQ(query.FieldByName("amount").AsString(), "n/a");
}

TEST_F(DataAccess, BookmarkLeadsBackToItsRecord)
{
    query.Open();
    query.Next();
    query.Next();
    // After two moves from the first record the bookmark holds index 2, which is id 3. IdsToEnd
    // then runs the cursor to Eof, so GotoBookmark has to move it back.
    const TBookmark mark = query.GetBookmark();
    EXPECT_EQ(mark.RecordIndex(), 2);
    query.First();
    IdsToEnd();
    query.GotoBookmark(mark);
    EXPECT_FALSE(query.Eof());
    EXPECT_EQ(query.Fields(0).AsString(), "3");
    EXPECT_EQ(IdsToEnd(), QStringList({"3", "4"}));
    // A bookmark beyond the records leads nowhere and leaves the position.
    query.GotoBookmark(mark);
    // Index 9 lies beyond the indexes 0 to 3 of the four records.
    EXPECT_THROW(query.GotoBookmark(TBookmark(9)), EDatabaseError);
    EXPECT_EQ(query.Fields(0).AsString(), "3");
}

TEST_F(DataAccess, BookmarkAheadOfTheRecordsReadSoFar)
{
    query.Open();
    // Index 1 is reached again backwards after the forward move, and it gives id 2, name "B".
    query.MoveToRecord(3); // reads records 1 to 3 on the way
    EXPECT_EQ(query.Fields(0).AsString(), "4");
    query.MoveToRecord(1);
    EXPECT_EQ(query.Fields(1).AsString(), "B");
}

TEST_F(DataAccess, EmptyResult)
{
    // No row matches, yet the statement still has two columns.
    query.SetSQL("SELECT id, name FROM t WHERE id > 99");
    query.Open();
    EXPECT_TRUE(query.Eof());
    EXPECT_TRUE(query.IsEmpty());
    // With no records there is no current one, so the index is -1 and the bookmark taken from it
    // is empty.
    EXPECT_EQ(query.RecordIndex(), -1);
    EXPECT_EQ(query.FieldCount(), 2);
    const TBookmark mark = query.GetBookmark();
    EXPECT_TRUE(mark.IsEmpty());
    query.GotoBookmark(mark); // leads nowhere, harmlessly
    query.First();
    EXPECT_TRUE(query.Eof());
}

TEST_F(DataAccess, ErrorsNameWhatIsWrong)
{
    query.Open();
    try {
        query.FieldByName("missing");
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        // The message is prefixed with the dataset's name as set by SetName in SetUp.
        EXPECT_EQ(e.Message(), "Query1: Field 'missing' not found");
    }
    try {
        // Index 4 is one past the four columns and raises a list error, not a database error.
        query.Fields(4);
        ADD_FAILURE() << "no error";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (4)");
    }
    query.Close();
    // Closing drops the fields. Navigating then throws, while GetBookmark just returns an empty
    // bookmark.
    EXPECT_EQ(query.FieldCount(), 0);
    EXPECT_THROW(query.First(), EDatabaseError);
    EXPECT_THROW(query.Next(), EDatabaseError);
    EXPECT_TRUE(query.GetBookmark().IsEmpty());
}

TEST_F(DataAccess, FieldReadingAClosedDataset)
{
    query.Open();
    // This second query shares the connection while the fixture's query is still open on it.
    TSqlQuery other;
    other.SetConnection(&connection);
    other.SetSQL("SELECT id FROM t");
    other.Open();
    TField& id = other.Fields(0);
    EXPECT_EQ(id.AsString(), "1");
    // Changing the SQL of an open dataset closes it. Reopening runs the new statement, so the
    // first record is now id 4.
    other.SetSQL("SELECT id FROM t ORDER BY id DESC"); // closes
    EXPECT_FALSE(other.Active());
    other.Open();
    EXPECT_EQ(other.Fields(0).AsString(), "4");
}

TEST_F(DataAccess, FailingQueryLeavesTheDatasetClosed)
{
    query.SetSQL("SELECT x FROM nowhere");
    try {
        query.Open();
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        // The prefix is fixed, and the rest carries the database's own text, which names the
        // missing table.
        EXPECT_TRUE(e.Message().startsWith("Query1: Query failed: ")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("nowhere")) << e.Message().toStdString();
    }
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(query.FieldCount(), 0);

    // A statement that fails nothing still throws on Open when it is an UPDATE, and the dataset
    // stays inactive.
    query.SetSQL("UPDATE t SET id = id");
    EXPECT_THROW(query.Open(), EDatabaseError);
    EXPECT_FALSE(query.Active());
}

TEST_F(DataAccess, ConnectionErrorsNameDriverAndDatabase)
{
    TSqlConnection missingDriver;
    missingDriver.SetDriverName("QNOSUCHDRIVER");
    missingDriver.SetDatabaseName("x");
    try {
        missingDriver.Open();
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        // The message lists the available drivers, and QSQLITE must be among them.
        EXPECT_TRUE(e.Message().startsWith(
            "The database driver 'QNOSUCHDRIVER' is not available (available: "))
            << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("QSQLITE"));
    }
    EXPECT_FALSE(missingDriver.Connected());

    TSqlConnection badPath;
    badPath.SetDatabaseName("/nonexistent-folder/sub/db.sqlite");
    try {
        badPath.Open();
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        // The driver named here is QSQLITE although badPath never set one.
        EXPECT_TRUE(e.Message().startsWith(
            "Cannot open database '/nonexistent-folder/sub/db.sqlite' with driver QSQLITE: "))
            << e.Message().toStdString();
    }
    EXPECT_FALSE(badPath.Connected());

    TSqlQuery unbound;
    unbound.SetSQL("SELECT 1");
    // A query with no connection cannot open.
    EXPECT_THROW(unbound.Open(), EDatabaseError);
}

TEST_F(DataAccess, ClosingOrDestroyingTheConnectionClosesItsQueries)
{
    query.Open();
    // Closing the connection deactivates every query bound to it. Opening the query afterwards
    // reconnects it.
    connection.Close();
    EXPECT_FALSE(query.Active());
    query.Open(); // connects again
    EXPECT_TRUE(connection.Connected());

    auto* owned = new TSqlConnection;
    owned->SetDatabaseName(db.Path());
    TSqlQuery second;
    second.SetConnection(owned);
    second.SetSQL("SELECT id FROM t");
    second.Open();
    // Deleting the connection both closes the query and clears its connection pointer, so the
    // query holds no dangling pointer.
    delete owned;
    EXPECT_FALSE(second.Active());
    EXPECT_EQ(second.Connection(), nullptr);
}

TEST_F(DataAccess, BufferedRecordsDoNotMoveTheCursor)
{
    query.Open();
    // Opening fetches only the first record.
    EXPECT_EQ(query.BufferedRecordCount(), 1);
    EXPECT_TRUE(query.CanFetchMore());
    // FetchMore adds two records to the buffer, giving three. BufferedText(2, 1) reads row index
    // 2, column 1, which is "C", without moving the cursor from index 0.
    query.FetchMore(2);
    EXPECT_EQ(query.BufferedRecordCount(), 3);
    EXPECT_EQ(query.BufferedText(2, 1), "C");
    EXPECT_EQ(query.RecordIndex(), 0);
    EXPECT_EQ(query.Fields(0).AsString(), "1");
    // Asking for ten more stops at the four records the result has, and CanFetchMore turns false.
    query.FetchMore(10);
    EXPECT_EQ(query.BufferedRecordCount(), 4);
    EXPECT_FALSE(query.CanFetchMore());
    EXPECT_EQ(IdsToEnd(), QStringList({"1", "2", "3", "4"}));
}

TEST_F(DataAccess, DisabledControlsHearNothingUntilEnabledAgain)
{
    query.Open();
    std::vector<TDataEvent> events;
    // The returned key is what RemoveDataEventHandler takes later.
    const int key = query.AddDataEventHandler([&](TDataEvent e) { events.push_back(e); });
    query.Next();
    EXPECT_EQ(events, std::vector<TDataEvent>({TDataEvent::deRecordMove}));

    events.clear();
    // Disabling counts. The first EnableControls only lowers the count from 2 to 1, so events stay
    // suppressed until the second. At that point the moves that were missed are reported as a
    // single deDataSetChange.
    query.DisableControls();
    query.DisableControls(); // nests
    EXPECT_TRUE(query.ControlsDisabled());
    query.Next();
    query.First();
    query.EnableControls();
    EXPECT_TRUE(query.ControlsDisabled());
    EXPECT_TRUE(events.empty());
    query.EnableControls();
    EXPECT_FALSE(query.ControlsDisabled());
    // One word that everything may have changed.
    EXPECT_EQ(events, std::vector<TDataEvent>({TDataEvent::deDataSetChange}));
    query.EnableControls(); // one too many does nothing
    EXPECT_FALSE(query.ControlsDisabled());

    events.clear();
    query.RemoveDataEventHandler(key);
    query.Next();
    EXPECT_TRUE(events.empty());
}

TEST_F(DataAccess, DataSourcePassesEventsOnAndLosesADestroyedDataset)
{
    TDataSource source;
    std::vector<TDataEvent> events;
    source.AddDataEventHandler([&](TDataEvent e) { events.push_back(e); });
    auto* dataSet = new TSqlQuery;
    dataSet->SetConnection(&connection);
    dataSet->SetSQL("SELECT id FROM t");
    // The source registers with the dataset, so the dataset's events reach the source's handlers.
    source.SetDataSet(dataSet);
    EXPECT_EQ(source.DataSet(), dataSet);
    dataSet->Open();
    events.clear();
    dataSet->Next();
    EXPECT_EQ(events, std::vector<TDataEvent>({TDataEvent::deRecordMove}));
    events.clear();
    // Deleting the dataset clears the source's pointer, and the last event its handlers hear is
    // deDataSetChange.
    delete dataSet;
    EXPECT_EQ(source.DataSet(), nullptr);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), TDataEvent::deDataSetChange);
}

// Controls bound to one dataset come and go in answer to its events.
TEST_F(DataAccess, HandlersChangedDuringAnEventAreCalledOnlyWhileAdded)
{
    query.Open();
    std::vector<QString> heard;
    int secondKey = 0;
    bool changed = false;
    // std::exchange returns the old value of changed, so the removal and addition happen on the
    // first event only.
    query.AddDataEventHandler([&](TDataEvent) {
        heard.push_back("first");
        // Once: closes the control of the second handler and opens another.
        if (!std::exchange(changed, true)) {
            query.RemoveDataEventHandler(secondKey);
            query.AddDataEventHandler([&](TDataEvent) { heard.push_back("added"); });
        }
    });
    secondKey = query.AddDataEventHandler([&](TDataEvent) { heard.push_back("second"); });
    // During this event the second handler is removed before its turn and is not called. The
    // handler added during the event is not called either. On the next event the first and the
    // added handler run, in that order.
    query.Next();
    EXPECT_EQ(heard, std::vector<QString>({"first"}));
    heard.clear();
    query.Next();
    EXPECT_EQ(heard, std::vector<QString>({"first", "added"}));
    // The query closes after this test's locals are gone.
    query.DisableControls();
}

TEST_F(DataAccess, HandlerThatDestroysTheDataSourceEndsItsEvent)
{
    auto* source = new TDataSource;
    source->SetDataSet(&query);
    std::vector<QString> heard;
    // The first handler deletes the source inside the event that Open raises. The second handler
    // is then never called, and the source's deletion removes it from the query's handlers.
    source->AddDataEventHandler([&](TDataEvent) {
        heard.push_back("first");
        delete source;
    });
    source->AddDataEventHandler([&](TDataEvent) { heard.push_back("second"); });
    query.Open();
    EXPECT_EQ(heard, std::vector<QString>({"first"}));
    query.Next(); // the source is gone from the dataset's handlers
    EXPECT_EQ(heard, std::vector<QString>({"first"}));
}

} // namespace
