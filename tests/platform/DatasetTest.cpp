/*
 * Runs data::Dataset against a live database through the DatabaseSuite fixture and checks the ways
 * a window uses it: whole tables in a chosen order, statements with named parameters, master and
 * detail datasets, and paged results read as a grid scrolls. Each test builds its datasets on
 * db->main(), sometimes with a second data::Connection acting as another desktop. It then drives
 * the state cycle Inactive, Browse, Insert or Edit and back, and compares what the dataset holds
 * with what the server holds. The hooks (beforePost, afterPost, afterScroll, onEditError) and the
 * signals (rowChanged, rowsReset, currentRowChanged, stateChanged) are checked with the order and
 * count of their calls. The last tests cover the search-condition helpers, KeysetPlan's choice
 * between paging by values and by offset, and RowStream's single pass over a result.
 */
#include "platform/core/Errors.h"
#include "platform/core/SilentAbort.h"
#include "platform/data/Dataset.h"
#include "tests/support/DatabaseSuite.h"
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Fixture whose SetUp empties and refills the two tables before every test, so writes made by one
// test never reach the next and the counts asserted below hold.
class DatasetTest : public DatabaseSuite
{
protected:
    // The seeded rows are three groups (keys 1 to 3) and four products: 10 and 11 in group 1, 20
    // in group 2, 30 in group 3. Product 11 has Quantidade 0, which the filter test depends on.
    void SetUp() override
    {
        db->main().execute(QStringLiteral("DELETE FROM grupo"));
        db->main().execute(QStringLiteral("DELETE FROM produto"));
        db->main().execute(
            QStringLiteral("INSERT INTO grupo (CodigoGrupo, Descricao) VALUES (1,'ARMACOES'),(2,'LENTES'),(3,'ACESSORIOS')"));
        db->main().execute(QStringLiteral(
            "INSERT INTO produto (CodigoProduto, Descricao, CodigoGrupo, Quantidade, PrecoVenda) VALUES "
            "(10,'ARMACAO PRETA',1,5,199.9),(11,'ARMACAO AZUL',1,0,150),(20,'LENTE CR39',2,12,90),(30,'ESTOJO',3,40,19.9)"));
    }
};

// With setOrderBy("Descricao") the three groups come back as ACESSORIOS, ARMACOES, LENTES, so the
// first row is ACESSORIOS and two next() calls reach LENTES.
TEST_F(DatasetTest, TableOpensWholeInOrderAndNavigates)
{
    data::Dataset grupo(&db->main(), QStringLiteral("tbGrupo"));
    grupo.setTableName(QStringLiteral("Grupo"));
    grupo.setOrderBy(QStringLiteral("Descricao"));
    // Setting the table and order does not open anything, and the state stays Inactive until
    // open().
    EXPECT_EQ(grupo.state(), data::DatasetState::Inactive);
    grupo.open();
    EXPECT_EQ(grupo.state(), data::DatasetState::Browse);
    ASSERT_EQ(grupo.recordCount(), 3);
    EXPECT_EQ(grupo.text("descricao"), QStringLiteral("ACESSORIOS")); // fields without regard to case
    EXPECT_TRUE(grupo.bof());
    grupo.next();
    grupo.next();
    EXPECT_EQ(grupo.text("Descricao"), QStringLiteral("LENTES"));
    // A next() on the last row only sets eof: the current row stays at index 2, the last of the
    // three zero-based rows.
    grupo.next();
    EXPECT_TRUE(grupo.eof());
    EXPECT_EQ(grupo.currentRow(), 2);
    grupo.first();
    // A partial locate matches the start of the value, so "arm" finds ARMACOES in spite of its
    // case, and the current row moves to it (key 1).
    EXPECT_TRUE(grupo.locate(QStringLiteral("Descricao"), QStringLiteral("arm"), /*partial=*/true));
    EXPECT_EQ(grupo.value("CodigoGrupo").toInt(), 1);
    // Without the partial flag a missing value returns false rather than throwing.
    EXPECT_FALSE(grupo.locate(QStringLiteral("Descricao"), QStringLiteral("XYZ")));
    EXPECT_THROW(grupo.value("NoSuchField"), ProgrammingError); // the program's fault, not the server's
}

// Runs one row through the whole write cycle: append and post, then edit and cancel, then edit
// stored by leaving the row, then remove. After each step the server is checked directly.
TEST_F(DatasetTest, AppendPostReadsBackTheKeyEditAndDeleteWriteByKey)
{
    data::Dataset grupo(&db->main(), QStringLiteral("tbGrupo"));
    grupo.setTableName(QStringLiteral("grupo"));
    int scrolls = 0;
    // afterScroll counts row moves. beforePost records the description each time a post starts, so
    // the list shows which saves actually reached it.
    grupo.afterScroll = [&scrolls](data::Dataset &) { ++scrolls; };
    QStringList posted;
    grupo.beforePost = [&posted](data::Dataset &d) { posted << d.text("Descricao"); };
    grupo.open();

    // No key is set before post. Post must read the generated key back into the row, so it ends up
    // above the seeded keys 1 to 3.
    grupo.append();
    EXPECT_EQ(grupo.state(), data::DatasetState::Insert);
    grupo.setValue(QStringLiteral("Descricao"), QStringLiteral("FOTOGRAFIA"));
    // "desconto" is a column of grupo written in lower case; field names are matched without
    // regard to case, as in the first test.
    grupo.setValue(QStringLiteral("desconto"), 2.5);
    grupo.post();
    EXPECT_EQ(grupo.state(), data::DatasetState::Browse);
    const int key = grupo.value("CodigoGrupo").toInt();
    EXPECT_GT(key, 3);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT Descricao FROM grupo WHERE CodigoGrupo = :k"),
                                {{QStringLiteral("k"), key}}).toString(),
              QStringLiteral("FOTOGRAFIA"));

    grupo.edit();
    grupo.setValue(QStringLiteral("Descricao"), QStringLiteral("FOTO E VIDEO"));
    EXPECT_TRUE(grupo.isModified());
    // Cancel in Edit puts back the values read from the server, so the typed description is lost
    // and nothing is written.
    grupo.cancel();
    EXPECT_EQ(grupo.text("Descricao"), QStringLiteral("FOTOGRAFIA"));

    grupo.edit();
    grupo.setValue(QStringLiteral("Descricao"), QStringLiteral("FOTO E VIDEO"));
    grupo.first(); // leaving the row stores it
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT Descricao FROM grupo WHERE CodigoGrupo = :k"),
                                {{QStringLiteral("k"), key}}).toString(),
              QStringLiteral("FOTO E VIDEO"));
    // Exactly two posts ran, the insert and the edit stored by first(). The cancelled edit never
    // reached beforePost.
    EXPECT_EQ(posted, (QStringList{QStringLiteral("FOTOGRAFIA"), QStringLiteral("FOTO E VIDEO")}));
    EXPECT_GT(scrolls, 0);

    // remove() deletes the row on the server by its key and drops it from the dataset, so both
    // counts return to the seeded 3.
    ASSERT_TRUE(grupo.locate(QStringLiteral("CodigoGrupo"), key));
    grupo.remove();
    EXPECT_EQ(grupo.recordCount(), 3);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM grupo")).toInt(), 3);
}

TEST_F(DatasetTest, AChangedRowSaysWhichFieldChanged)
{
    data::Dataset produto(&db->main(), QStringLiteral("tbProduto"));
    produto.setTableName(QStringLiteral("produto"));
    produto.setOrderBy(QStringLiteral("CodigoProduto"));
    produto.open();
    QStringList campos;
    // rowChanged carries a row index and a field name. An empty name stands for the whole row, and
    // the lambda keeps only the name.
    QObject::connect(&produto, &data::Dataset::rowChanged, [&campos](int, const QString &campo) { campos << campo; });
    produto.edit();
    produto.setValue(QStringLiteral("quantidade"), 7);      // changed: named as the table has it
    produto.setValue(QStringLiteral("Quantidade"), 7);      // the same again: no field
    produto.setValue(QStringLiteral("Descricao"), QString()); // emptied: changed
    produto.cancel();                                         // the whole row
    // Four emissions, one for each setValue and one for the cancel. Only the real changes name a
    // field, and they name it in the table's spelling, "Quantidade", not the spelling that was
    // passed in.
    EXPECT_EQ(campos, (QStringList{QStringLiteral("Quantidade"), QString(), QStringLiteral("Descricao"), QString()}));
}

TEST_F(DatasetTest, AnInsertCompletedAfterPostIsAllOrNothing)
{
    // Saved first for the key, then completed with it: when completing fails,
    // neither half stays and the row is still being inserted as typed.
    data::Dataset grupo(&db->main(), QStringLiteral("tbGrupo"));
    grupo.setTableName(QStringLiteral("grupo"));
    bool failCompletion = true;
    // afterPost runs after the insert has read back its key. It writes that key into desconto, and
    // on the first pass it then runs a statement on a missing table, which makes post() throw
    // DatabaseError.
    grupo.afterPost = [&failCompletion](data::Dataset &d) {
        d.connection()->execute(QStringLiteral("UPDATE grupo SET desconto = :k WHERE CodigoGrupo = :k"),
                                {{QStringLiteral("k"), d.value("CodigoGrupo")}});
        if (failCompletion)
            d.connection()->execute(QStringLiteral("UPDATE no_such_table SET x = 1"));
    };
    grupo.open();
    grupo.append();
    grupo.setValue(QStringLiteral("Descricao"), QStringLiteral("METADE"));
    EXPECT_THROW(grupo.post(), data::DatabaseError);
    // The count is still 3, so the insert itself was undone along with the completion. The dataset
    // is still in Insert with the typed text, and its key is null again, so the retry starts from
    // the row as typed.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM grupo")).toInt(), 3);
    EXPECT_EQ(grupo.state(), data::DatasetState::Insert);
    EXPECT_EQ(grupo.text("Descricao"), QStringLiteral("METADE"));
    EXPECT_TRUE(grupo.value("CodigoGrupo").isNull());

    // The retry succeeds, and desconto equal to the key shows that the afterPost hook saw the key
    // read back by this post.
    failCompletion = false;
    grupo.post();
    const QVariant key = grupo.value("CodigoGrupo");
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT desconto FROM grupo WHERE Descricao = 'METADE'")).toInt(), key.toInt());
}

TEST_F(DatasetTest, AnEditOfARowChangedOrDeletedElsewhereIsKeptAndRefused)
{
    data::Dataset grupo(&db->main(), QStringLiteral("tbGrupo"));
    grupo.setTableName(QStringLiteral("grupo"));
    grupo.setOrderBy(QStringLiteral("CodigoGrupo"));
    // With setCheckUnchanged on, post compares the server's copy of the edited columns with the
    // values read before it writes. It raises RuleError with a different message for a changed row
    // and for a deleted row.
    grupo.setCheckUnchanged(true);
    grupo.open();
    // A second connection to the same database plays the other desktop. Its writes are committed
    // apart from grupo's.
    data::Connection other(QStringLiteral("other"), TestDatabase::settingsFor(db->mainName()));
    other.open();

    // Another desktop changed the description since it was read.
    grupo.edit();
    grupo.setValue(QStringLiteral("Descricao"), QStringLiteral("ARMACOES DE SOL"));
    other.execute(QStringLiteral("UPDATE grupo SET Descricao = 'ARMACOES RX' WHERE CodigoGrupo = 1"));
    try {
        grupo.post();
        ADD_FAILURE() << "the change of the other desktop was overwritten";
    } catch (const RuleError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Registro alterado por outro usuário"));
    }
    // A refused post leaves the dataset in Edit with the user's value, so the user can cancel or
    // try again.
    EXPECT_EQ(grupo.state(), data::DatasetState::Edit);
    EXPECT_EQ(grupo.text("Descricao"), QStringLiteral("ARMACOES DE SOL"));
    grupo.cancel();
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT Descricao FROM grupo WHERE CodigoGrupo = 1")).toString(), QStringLiteral("ARMACOES RX"));

    // A change to another column of the row does not stand in the way; a
    // change of the edited column does, whatever it wrote.
    grupo.next();
    grupo.edit();
    grupo.setValue(QStringLiteral("Descricao"), QStringLiteral("LENTES DE CONTATO"));
    // Only the edited column is compared. A change by the other desktop to desconto in the same
    // row lets the post through.
    other.execute(QStringLiteral("UPDATE grupo SET desconto = 7 WHERE CodigoGrupo = 2"));
    EXPECT_NO_THROW(grupo.post());
    grupo.edit();
    grupo.setValue(QStringLiteral("Descricao"), QStringLiteral("LENTES"));
    // The row now holds "LENTES DE CONTATO" from the previous post. The other desktop writes
    // "LENTES", the very value being posted, yet the post is still refused because the server
    // value no longer matches what was read.
    other.execute(QStringLiteral("UPDATE grupo SET Descricao = 'LENTES' WHERE CodigoGrupo = 2"));
    EXPECT_THROW(grupo.post(), RuleError);
    grupo.cancel();

    // Another desktop deleted the row.
    grupo.last();
    grupo.edit();
    grupo.setValue(QStringLiteral("Descricao"), QStringLiteral("NADA"));
    // The row is gone from the server, so the post finds nothing to update and reports the
    // deletion instead of succeeding silently.
    other.execute(QStringLiteral("DELETE FROM grupo WHERE CodigoGrupo = 3"));
    try {
        grupo.post();
        ADD_FAILURE() << "a save into a deleted row was taken for a success";
    } catch (const RuleError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Registro excluído por outro usuário"));
    }
    EXPECT_EQ(grupo.state(), data::DatasetState::Edit);
    grupo.cancel();
}

TEST_F(DatasetTest, CancelledInsertLeavesNothing)
{
    data::Dataset grupo(&db->main(), QStringLiteral("tbGrupo"));
    grupo.setTableName(QStringLiteral("grupo"));
    grupo.open();
    grupo.append();
    grupo.setValue(QStringLiteral("Descricao"), QStringLiteral("NUNCA"));
    // Cancel in Insert drops the appended row from the dataset and sends nothing, so both counts
    // stay at 3.
    grupo.cancel();
    EXPECT_EQ(grupo.recordCount(), 3);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM grupo")).toInt(), 3);
}

TEST_F(DatasetTest, QueryWithNamedParametersCalculatedFieldFilterAndSort)
{
    data::Dataset itens(&db->main(), QStringLiteral("qryProdutos"));
    // :texto and :minimo are named parameters. setParam binds them before open() runs the
    // statement.
    itens.setSql(QStringLiteral("SELECT CodigoProduto, Descricao, Quantidade, PrecoVenda FROM produto "
                                "WHERE Descricao LIKE :texto AND Quantidade >= :minimo ORDER BY CodigoProduto"));
    itens.setParam(QStringLiteral("texto"), QStringLiteral("ARM%"));
    itens.setParam(QStringLiteral("minimo"), 0);
    // The calculated field is computed for each row from the other fields. The first row, product
    // 10, gives 5 × 199.9.
    itens.addCalculatedField(QStringLiteral("Total"), QMetaType::fromType<double>(),
                             [](const data::RowRef &r) { return r.number("Quantidade") * r.number("PrecoVenda"); });
    itens.open();
    // "ARM%" with a minimum of 0 matches products 10 and 11, including 11 with Quantidade 0.
    ASSERT_EQ(itens.recordCount(), 2);
    EXPECT_DOUBLE_EQ(itens.number("Total"), 5 * 199.9);
    // updateTable comes from the statement's single FROM table, which is what makes this query
    // writable, unlike the grouped query further down.
    EXPECT_EQ(itens.updateTable(), QStringLiteral("produto"));

    // After sorting on Descricao the current row reads ARMACAO AZUL, which sorts before ARMACAO
    // PRETA.
    itens.setSort(QStringLiteral("Descricao"));
    EXPECT_EQ(itens.text("Descricao"), QStringLiteral("ARMACAO AZUL"));
    // The filter hides product 11 (Quantidade 0), leaving one row, and the current row moves to
    // the one left.
    itens.setFilter([](const data::RowRef &r) { return r.number("Quantidade") > 0; });
    ASSERT_EQ(itens.recordCount(), 1);
    EXPECT_EQ(itens.text("Descricao"), QStringLiteral("ARMACAO PRETA"));

    // Parameters are bound: a quote or a backslash finds what it says.
    itens.close();
    itens.setFilter(nullptr);
    itens.setParam(QStringLiteral("texto"), QStringLiteral("O'BRIEN\\%"));
    itens.open();
    EXPECT_EQ(itens.recordCount(), 0);
}

TEST_F(DatasetTest, DetailFollowsItsMaster)
{
    data::Dataset grupo(&db->main(), QStringLiteral("tbGrupo"));
    grupo.setTableName(QStringLiteral("grupo"));
    grupo.setOrderBy(QStringLiteral("CodigoGrupo"));
    data::Dataset produtos(&db->main(), QStringLiteral("tbReajuste"));
    produtos.setTableName(QStringLiteral("produto"));
    // setMaster links the detail to grupo's current CodigoGrupo. The table dataset is limited to
    // that group, and the SQL dataset gets the value through its :CodigoGrupo parameter.
    produtos.setMaster(&grupo, {QStringLiteral("CodigoGrupo")});
    data::Dataset total(&db->main(), QStringLiteral("QryTotal"));
    total.setSql(QStringLiteral("SELECT CodigoGrupo, SUM(Quantidade) Total FROM produto WHERE CodigoGrupo = :CodigoGrupo "
                                "GROUP BY CodigoGrupo"));
    total.setMaster(&grupo, {QStringLiteral("CodigoGrupo")});
    // The master is opened first, so the details find a current master row when they open.
    grupo.open();
    produtos.open();
    total.open();
    // Group 1 holds products 10 and 11 with quantities 5 and 0, so the sum is 5. Moving the master
    // to group 2 leaves product 20 alone, with a total of 12.
    EXPECT_EQ(produtos.recordCount(), 2);
    EXPECT_DOUBLE_EQ(total.number("Total"), 5);
    grupo.next();
    EXPECT_EQ(produtos.recordCount(), 1);
    EXPECT_EQ(produtos.text("Descricao"), QStringLiteral("LENTE CR39"));
    EXPECT_DOUBLE_EQ(total.number("Total"), 12);
    // A new detail row takes the master's link value.
    produtos.append();
    EXPECT_EQ(produtos.value("CodigoGrupo").toInt(), 2);
    produtos.cancel();
    // A GROUP BY statement yields no update table, and edit() on it throws DatabaseError.
    EXPECT_TRUE(total.updateTable().isEmpty()); // a grouped query is read-only
    EXPECT_THROW(total.edit(), data::DatabaseError);
}

TEST_F(DatasetTest, RowLockKeepsTwoDesktopsApart)
{
    data::Connection other(QStringLiteral("other"), TestDatabase::settingsFor(db->mainName()));
    other.open();
    data::Dataset mine(&db->main(), QStringLiteral("tbGrupo"));
    data::Dataset theirs(&other, QStringLiteral("tbGrupo"));
    int refusals = 0;
    // Both datasets read the same table with row locks. onEditError counts each refusal and
    // answers Abort, which makes edit() throw SilentAbort instead of the database error.
    for (data::Dataset *d : {&mine, &theirs}) {
        d->setTableName(QStringLiteral("grupo"));
        d->setRowLock(true);
        d->setOrderBy(QStringLiteral("CodigoGrupo"));
        d->onEditError = [&refusals](data::Dataset &, const data::DatabaseError &) {
            ++refusals;
            return data::EditErrorAction::Abort;
        };
        d->open();
    }
    // mine holds the lock on row 1, so theirs fails once on the same row and stays in Browse.
    mine.edit();
    EXPECT_THROW(theirs.edit(), SilentAbort);
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(theirs.state(), data::DatasetState::Browse);
    // The lock is per row: row 2 can be edited while row 1 is held.
    theirs.next(); // another row is free
    EXPECT_NO_THROW(theirs.edit());
    theirs.cancel();
    theirs.first();
    mine.setValue(QStringLiteral("Descricao"), QStringLiteral("ARMACOES E OCULOS"));
    mine.post();
    // mine's post releases row 1, so theirs can now lock it.
    EXPECT_NO_THROW(theirs.edit()); // released by the post
    theirs.cancel();
}

} // namespace

namespace {

TEST_F(DatasetTest, ACodeSearchFindsTheRowsOfItsLikeStatement)
{
    // The extra codes share leading digits (1, 10, 100, 1000, 12.5, 120, 1299, 130, 19), so exact
    // and prefix searches have to tell them apart.
    db->main().execute(QStringLiteral("INSERT INTO produto (CodigoProduto, Descricao) VALUES (100, 'CEM'), (1000, 'MIL'), (12.5, 'MEIO'), "
                                      "(1, 'UM'), (19, 'DEZENOVE'), (120, 'CENTO E VINTE'), (1299, 'MIL E TANTO'), (130, 'CENTO E TRINTA')"));
    // Runs a WHERE condition with its parameters and returns the matching codes in code order, so
    // two conditions can be compared as lists.
    auto codes = [this](const QString &condition, const QVariantMap &params) {
        QStringList found;
        QSqlQuery q = db->main().execute(QStringLiteral("SELECT CodigoProduto FROM produto WHERE %1 ORDER BY CodigoProduto").arg(condition),
                                         params);
        while (q.next())
            found << q.value(0).toString();
        return found;
    };
    // codeSearch must find the same rows as LIKE with the typed text unchanged. codePrefixSearch
    // must find the same rows as LIKE with the text passed through likeText plus a trailing '%'.
    // The texts include wildcards, a leading zero, a decimal and letters.
    for (const char *typed : {"10", "100", "010", "1%", "12.5", "abc", "1_0", "1", "12", "13"}) {
        const QString t = QLatin1String(typed);
        const data::CodeSearch exact = data::codeSearch(QStringLiteral("CodigoProduto"), t);
        EXPECT_EQ(codes(exact.condition, exact.params),
                  codes(QStringLiteral("CodigoProduto LIKE(:texto)"), {{QStringLiteral("texto"), t}})) << typed;
        const data::CodeSearch prefix = data::codePrefixSearch(QStringLiteral("CodigoProduto"), t);
        EXPECT_EQ(codes(prefix.condition, prefix.params),
                  codes(QStringLiteral("CodigoProduto LIKE(:texto)"), {{QStringLiteral("texto"), data::likeText(t) + QLatin1Char('%')}}))
            << typed << " as a prefix";
    }
    // The contains-search over the description's index finds what LIKE '%typed%' finds.
    db->main().execute(QStringLiteral("INSERT INTO produto (CodigoProduto, Descricao) VALUES (2, NULL), (3, ''), (4, '  '), (5, '50% OFF'), "
                                      "(6, 'A_B'), (7, 'barra \\\\ invertida')"));
    // containsSearch must agree with LIKE of '%', likeText of the text, '%', including for empty
    // text, a space, wildcards, a backslash and lower case.
    for (const char *typed : {"E", "CEM", "", " ", "%", "_", "\\", "cem", "xyz"}) {
        const QString t = QLatin1String(typed);
        const data::CodeSearch contains = data::containsSearch(QStringLiteral("Descricao"), t);
        EXPECT_EQ(codes(contains.condition, contains.params),
                  codes(QStringLiteral("Descricao LIKE(:texto)"), {{QStringLiteral("texto"), QLatin1Char('%') + data::likeText(t) + QLatin1Char('%')}}))
            << typed << " contained";
    }
    // For a plain number codeSearch builds an equality, and the prefix search for "12" builds a
    // condition without LIKE.
    EXPECT_EQ(data::codeSearch(QStringLiteral("c"), QStringLiteral("100")).condition, QStringLiteral("c = :texto"));
    EXPECT_FALSE(data::codePrefixSearch(QStringLiteral("c"), QStringLiteral("12")).condition.contains(QStringLiteral("LIKE")));
}

TEST_F(DatasetTest, ASearchRunAgainTellsItsObserversOnceAndOneThatFailsLeavesThemTheDatasetClosed)
{
    db->main().execute(QStringLiteral("INSERT INTO produto (CodigoProduto, Descricao, CodigoGrupo) VALUES (12,'ARMACAO ROSA',1),(13,'ARMACAO VERDE',1),(14,'ARMACAO OURO',1)"));
    data::Dataset produtos(&db->main(), QStringLiteral("qryProduto"));
    // A page size of 2 means group 1's five products arrive in three pages. Only fetchAll brings
    // in the rows after the first page.
    produtos.setPageSize(2);
    // Two columns of one name in other cases: the first is the one found, however it is spelled.
    const QString byGroup = QStringLiteral("SELECT CodigoProduto, CONCAT('*', Descricao) AS descricao, Descricao FROM produto "
                                           "WHERE CodigoGrupo = :g ORDER BY CodigoProduto");
    // The spies count the signals of each reopen. They are cleared before every search so the
    // counts belong to that search alone.
    QSignalSpy resets(&produtos, &data::Dataset::rowsReset), moves(&produtos, &data::Dataset::currentRowChanged),
        states(&produtos, &data::Dataset::stateChanged);
    struct Search
    {
        int group;
        QStringList codes;
        int stateChanges;
    };
    // Every reopen emits one reset and one move to row 0. stateChanged fires only on the first
    // search, from Inactive to Browse, because later reopens stay in Browse.
    for (const Search &search : {Search{1, {"10", "11", "12", "13", "14"}, 1}, Search{2, {"20"}, 0}, Search{1, {"10", "11", "12", "13", "14"}, 0}}) {
        resets.clear();
        moves.clear();
        states.clear();
        produtos.reopen(byGroup, {{QStringLiteral("g"), search.group}});
        EXPECT_EQ(resets.size(), 1) << search.group;
        ASSERT_EQ(moves.size(), 1) << search.group;
        EXPECT_EQ(moves.first().first().toInt(), 0);
        EXPECT_EQ(states.size(), search.stateChanges) << search.group;
        // The statement has a starred "descricao" alias before the real Descricao. Both spellings
        // find the first one, so both texts start with '*'.
        EXPECT_EQ(produtos.text("Descricao"), produtos.text("DESCRICAO"));
        EXPECT_TRUE(produtos.text("Descricao").startsWith(QLatin1Char('*')));
        produtos.fetchAll(); // the pages after the first, by the last row's values
        QStringList codes;
        for (produtos.first(); !produtos.eof(); produtos.next())
            codes << produtos.text("CodigoProduto");
        EXPECT_EQ(codes, search.codes) << search.group;
    }
    resets.clear();
    moves.clear();
    states.clear();
    // A failing reopen leaves the dataset closed, and its observers get one reset, one state
    // change and a move to row -1, so a bound grid shows nothing.
    EXPECT_THROW(produtos.reopen(QStringLiteral("SELECT * FROM sem_tabela"), {}), data::DatabaseError);
    EXPECT_FALSE(produtos.isOpen());
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(states.size(), 1);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves.first().first().toInt(), -1);
}

} // namespace

#include "platform/ui/DatasetModel.h"
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {

TEST_F(DatasetTest, APagedSearchShowsItsFirstPageAndReadsTheRestAsTheGridScrolls)
{
    // 450 matches with repeated descriptions, so that pages must not overlap.
    db->main().execute(QStringLiteral("INSERT INTO produto (CodigoProduto, Descricao, PrecoVenda) "
                                      "SELECT 1000 + seq, CONCAT('OCULOS ', LPAD(seq DIV 3, 3, '0')), seq FROM seq_1_to_450"));
    // Ordering by Descricao alone leaves ties of three rows each. The expected list adds controle
    // as a tiebreak, and the shown rows must match it exactly, so the pages must break ties the
    // same way.
    const QString sql = QStringLiteral("SELECT CodigoProduto, Descricao, PrecoVenda, controle FROM produto "
                                       "WHERE Descricao LIKE(:texto) ORDER BY Descricao");
    QStringList expected;
    QSqlQuery all = db->main().execute(sql + QStringLiteral(", controle"), {{QStringLiteral("texto"), QStringLiteral("OCULOS%")}});
    while (all.next())
        expected << all.value(0).toString();
    ASSERT_EQ(expected.size(), 450);

    data::Dataset lista(&db->main(), QStringLiteral("qryProduto"));
    lista.setSql(sql);
    // 200 rows per page: open() reads the first 200 of the 450, and canFetchMore stays true.
    lista.setPageSize(200);
    lista.setParam(QStringLiteral("texto"), QStringLiteral("OCULOS%"));
    lista.open();
    EXPECT_EQ(lista.recordCount(), 200);
    EXPECT_TRUE(lista.canFetchMore());

    QTableView grid;
    grid.resize(400, 300);
    ui::bindGrid(&grid, &lista);
    grid.show();
    // Each scroll to the bottom lets the grid's model ask for the next page. Three pages (200, 200
    // and 50) are enough, and the loop is capped so a dataset that never finishes cannot hang the
    // test.
    for (int i = 0; i < 20 && lista.canFetchMore(); ++i) {
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(lista.canFetchMore());
    ASSERT_EQ(grid.model()->rowCount(), 450);
    QStringList shown;
    for (int r = 0; r < lista.recordCount(); ++r)
        shown << lista.valueAt(r, QStringLiteral("CodigoProduto")).toString();
    EXPECT_EQ(shown, expected);

    // The last row by keyboard, a locate past the first page, a refresh that
    // keeps a row of a later page.
    lista.close();
    lista.open();
    grid.setFocus();
    // Ctrl+End has to read every remaining page to reach the last row, so the count becomes 450
    // and both the grid and the dataset stand on row 449.
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(lista.recordCount(), 450);
    EXPECT_EQ(lista.text("CodigoProduto"), expected.last());
    EXPECT_EQ(grid.currentIndex().row(), 449);
    lista.close();
    lista.open();
    // A locate past the first page reads pages until it finds row 420. refresh() then comes back
    // to the same product, not to the first row.
    ASSERT_TRUE(lista.locate(QStringLiteral("CodigoProduto"), expected.at(420).toInt()));
    EXPECT_EQ(lista.currentRow(), 420);
    lista.refresh();
    EXPECT_EQ(lista.text("CodigoProduto"), expected.at(420));

    // Rows written while pages are still unread: none is lost, none shown twice.
    data::Dataset escrita(&db->main(), QStringLiteral("tbProduto"));
    escrita.setSql(QStringLiteral("SELECT * FROM produto WHERE Descricao LIKE(:texto) ORDER BY Descricao"));
    // Pages of 100 leave most rows unread while the writes below move, delete and add rows on both
    // sides of what has been read.
    escrita.setPageSize(100);
    escrita.setParam(QStringLiteral("texto"), QStringLiteral("OCULOS%"));
    escrita.open();
    escrita.moveTo(10);
    escrita.edit();
    escrita.setValue(QStringLiteral("Descricao"), QStringLiteral("OCULOS 999")); // now sorts among the unread rows
    escrita.post();
    escrita.moveTo(20);
    escrita.remove();
    escrita.moveTo(30);
    escrita.edit();
    escrita.setValue(QStringLiteral("PrecoVenda"), 1.5); // stays where it is
    escrita.post();
    // The new row sorts among the rows already read, near the start of the order.
    escrita.append();
    escrita.setValue(QStringLiteral("CodigoProduto"), 5000);
    escrita.setValue(QStringLiteral("Descricao"), QStringLiteral("OCULOS 000 NOVO"));
    escrita.post();
    // last() reads every remaining page, so read holds the whole result as the dataset saw it.
    escrita.last();
    QStringList read;
    for (int r = 0; r < escrita.recordCount(); ++r)
        read << escrita.valueAt(r, QStringLiteral("CodigoProduto")).toString();
    QStringList onServer;
    QSqlQuery now = db->main().execute(QStringLiteral("SELECT CodigoProduto FROM produto WHERE Descricao LIKE 'OCULOS%'"));
    while (now.next())
        onServer << now.value(0).toString();
    // Equal sizes and equal sorted lists mean no row was lost and none was shown twice.
    EXPECT_EQ(read.size(), onServer.size());
    read.sort();
    onServer.sort();
    EXPECT_EQ(read, onServer);
    // Removes the rows this test added above the seeded codes.
    db->main().execute(QStringLiteral("DELETE FROM produto WHERE CodigoProduto > 1000"));
}

} // namespace

namespace {

// A window's datasets are its members and go before its grids (children,
// deleted later): a grid asked for its rows meanwhile finds none.
TEST_F(DatasetTest, AGridOutlivingItsDatasetShowsNothing)
{
    QTableView grade;
    auto *produtos = new data::Dataset(&db->main(), QStringLiteral("tbProduto"));
    produtos->setTableName(QStringLiteral("produto"));
    // The table dataset is opened without an order, and the grid shows all four seeded products.
    produtos->open();
    // The map gives the Descricao column a heading for the grid.
    ui::bindGrid(&grade, produtos, {{QStringLiteral("Descricao"), QStringLiteral("Descrição")}});
    ASSERT_EQ(grade.model()->rowCount(), 4);
    grade.setCurrentIndex(grade.model()->index(1, 0));
    // The grid and its model outlive the dataset they were bound to. From then on the model
    // reports no rows, no data and refuses edits.
    delete produtos;
    EXPECT_EQ(grade.model()->rowCount(), 0);
    EXPECT_FALSE(grade.model()->index(1, 0).data().isValid());
    // Clears the current index so the selection no longer refers to a row that is gone.
    grade.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    EXPECT_FALSE(grade.model()->setData(grade.model()->index(0, 0), QStringLiteral("X"), Qt::EditRole));
}

} // namespace

#include "platform/data/Keyset.h"
#include "platform/data/RowStream.h"

namespace {

TEST(KeysetPlanTest, OrdersOfResultColumnsPageByValuesOthersByOffset)
{
    // The names of the result columns. columns() returns the indexes of the ORDER BY terms among
    // them when paging can go by the last row's values, and an empty list when it must go by
    // offset.
    const QStringList campos{QStringLiteral("CodigoProduto"), QStringLiteral("Descricao"), QStringLiteral("Preco")};
    const struct
    {
        const char *sql;
        // Cases that page by values name result columns directly, with a table prefix, backquotes,
        // a position, or ASC/DESC. An expression, a column not in the result, a position past the
        // result, or no ORDER BY fall back to offset.
        QVector<int> columns; // empty: by offset
    } cases[] = {
        {"SELECT * FROM produto p WHERE x LIKE(:t) ORDER BY p.Descricao, `CodigoProduto`", {1, 0}},
        {"SELECT * FROM produto ORDER BY Preco DESC, 1", {2, 0}},
        {"SELECT * FROM produto ORDER BY Descricao asc, CodigoProduto", {1, 0}},
        {"SELECT * FROM produto ORDER BY UPPER(Descricao)", {}},    // an expression
        {"SELECT * FROM produto ORDER BY Grupo, CodigoProduto", {}}, // not in the result
        {"SELECT * FROM produto ORDER BY 4", {}},
        {"SELECT * FROM produto", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(data::KeysetPlan(QString::fromLatin1(c.sql), campos).columns(), c.columns) << c.sql;
    // Two result columns whose names differ only in case make the plan invalid.
    EXPECT_FALSE(data::KeysetPlan(QStringLiteral("SELECT a.x, b.x FROM a, b ORDER BY 1"), {QStringLiteral("x"), QStringLiteral("X")}).isValid())
        << "two columns of one name cannot be read from a derived table";
}

// Pages read after the last row's values, in every order the statements use
// (repeated values, NULLs, descending terms), hold the rows of the whole
// statement in its order, each once.
TEST_F(DatasetTest, PagesAfterTheLastRowsValuesHoldTheWholeResultInOrder)
{
    // 97 rows on top of the 4 seeded give 101. Every fourth description is NULL, descriptions
    // repeat in six values, and every fifth price is NULL, so the orders below meet ties and NULLs
    // in both directions.
    db->main().execute(QStringLiteral("INSERT INTO produto (CodigoProduto, Descricao, CodigoGrupo, PrecoVenda) "
                                      "SELECT 100 + seq, IF(seq % 4 = 0, NULL, CONCAT('ITEM ', seq % 6)), seq % 3, "
                                      "IF(seq % 5 = 0, NULL, seq % 7) FROM seq_1_to_97"));
    // For each order, a dataset read whole is compared with one read in pages of 7. statement()
    // returns the paged statement with its order completed by the key, and re-running it gives the
    // reference row order.
    for (const char *ordem : {"Descricao", "Descricao DESC", "PrecoVenda DESC, Descricao", "CodigoGrupo, PrecoVenda, Descricao DESC"}) {
        const QString sql = QStringLiteral("SELECT CodigoProduto, Descricao, CodigoGrupo, PrecoVenda FROM produto ORDER BY %1").arg(QLatin1String(ordem));
        data::Dataset inteiro(&db->main(), QStringLiteral("inteiro"));
        inteiro.setSql(sql);
        inteiro.setKeyFields({QStringLiteral("CodigoProduto")});
        inteiro.open();
        data::Dataset paginado(&db->main(), QStringLiteral("paginado"));
        paginado.setSql(sql);
        paginado.setKeyFields({QStringLiteral("CodigoProduto")});
        paginado.setPageSize(7);
        paginado.open();
        // fetchAll is followed by fetchMore until nothing is left, so the comparison covers every
        // page.
        paginado.fetchAll();
        while (paginado.canFetchMore())
            paginado.fetchMore();
        data::Dataset completo(&db->main(), QStringLiteral("completo"));
        completo.setSql(paginado.statement()); // the order completed by the key
        completo.open();
        ASSERT_EQ(paginado.recordCount(), completo.recordCount()) << ordem;
        for (int r = 0; r < completo.recordCount(); ++r)
            ASSERT_EQ(paginado.valueAt(r, QStringLiteral("CodigoProduto")), completo.valueAt(r, QStringLiteral("CodigoProduto")))
                << ordem << " row " << r;
        EXPECT_EQ(completo.recordCount(), inteiro.recordCount());
    }
    // Page by page, as a grid scrolls.
    data::Dataset rolado(&db->main(), QStringLiteral("rolado"));
    rolado.setSql(QStringLiteral("SELECT CodigoProduto, Descricao FROM produto ORDER BY Descricao DESC"));
    rolado.setKeyFields({QStringLiteral("CodigoProduto")});
    rolado.setPageSize(10);
    rolado.open();
    while (rolado.canFetchMore())
        rolado.fetchMore();
    QSet<int> codigos;
    for (int r = 0; r < rolado.recordCount(); ++r)
        codigos.insert(rolado.valueAt(r, QStringLiteral("CodigoProduto")).toInt());
    EXPECT_EQ(rolado.recordCount(), 101);
    EXPECT_EQ(codigos.size(), 101);
}

// A pass over a result as the server sends it: values written into the
// statement by the driver's quoting (no value escapes its literal), a
// missing value refused, a broken pass raised rather than taken for the end.
TEST_F(DatasetTest, ARowStreamReadsWhatTheStatementSelectsAndRaisesABrokenPass)
{
    // Quotes, a backslash, a comment marker and a semicolon. The value is stored through a bound
    // parameter and must come back unchanged.
    const QString maldoso = QStringLiteral("O'Brien \\' OR 1=1 -- ; \"x\"");
    db->main().execute(QStringLiteral("UPDATE produto SET Descricao = :d WHERE CodigoProduto = 30"), {{QStringLiteral("d"), maldoso}});
    // The ':naoE' inside the string literal is not a parameter. Only :d and :c are filled in, and
    // the result has product 11 and product 30 with the stored value.
    data::RowStream fluxo(db->main(), QStringLiteral("SELECT CodigoProduto, ':naoE' AS texto, Descricao FROM produto "
                                                     "WHERE Descricao = :d OR CodigoProduto = :c ORDER BY CodigoProduto"),
                          {{QStringLiteral("d"), maldoso}, {QStringLiteral("c"), 11}});
    QStringList lidos;
    while (fluxo.next())
        lidos << fluxo.row().text(QStringLiteral("codigoproduto")) + QLatin1Char('|') + fluxo.row().text(QStringLiteral("Texto"))
                     + QLatin1Char('|') + fluxo.row().text(QStringLiteral("Descricao"));
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("11|:naoE|ARMACAO AZUL"), QStringLiteral("30|:naoE|") + maldoso}));
    // After the last row the stream has let go of the connection, so the next statement on it
    // runs.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM produto")).toInt(), 4) << "the connection is free again";

    // A parameter with no value in the map is refused with ProgrammingError instead of being sent.
    EXPECT_THROW(data::RowStream(db->main(), QStringLiteral("SELECT * FROM produto WHERE CodigoProduto = :c")), ProgrammingError);

    // The values of every kind of column as a dataset reads them.
    db->main().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS tipos_fluxo (d DATE, dt DATETIME, v DECIMAL(12,2), q DOUBLE, "
                                      "t VARCHAR(20) CHARACTER SET latin1, n INT, u INT UNSIGNED, g BIGINT, b BLOB)"));
    db->main().execute(QStringLiteral("INSERT INTO tipos_fluxo VALUES ('2030-06-01', '2030-06-01 13:45:07', 1234.5, 0.1, 'ÓCULOS ÇÃ', -7, 7, "
                                      "9000000000, 'bytes'), (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
    data::Dataset tipos(&db->main(), QStringLiteral("tipos"));
    tipos.setSql(QStringLiteral("SELECT * FROM tipos_fluxo"));
    tipos.open();
    data::RowStream tiposLidos(db->main(), QStringLiteral("SELECT * FROM tipos_fluxo"));
    for (int r = 0; r < tipos.recordCount(); ++r) {
        ASSERT_TRUE(tiposLidos.next());
        for (const data::FieldInfo &f : tipos.fields()) {
            const QVariant esperado = tipos.valueAt(r, f.name);
            const QVariant lido = tiposLidos.row().value(f.name);
            EXPECT_EQ(lido.isNull(), esperado.isNull()) << f.name.toStdString();
            EXPECT_EQ(lido.toString(), esperado.toString()) << f.name.toStdString();
            if (!esperado.isNull()) {
                EXPECT_EQ(lido.metaType(), esperado.metaType()) << f.name.toStdString();
            }
        }
    }
    // The stream ends after the same number of rows as the dataset.
    EXPECT_FALSE(tiposLidos.next());

    data::Connection desk(QStringLiteral("desk"), TestDatabase::settingsFor(db->mainName()));
    desk.open();
    // A connection of its own, so killing its session from main leaves the other tests' connection
    // working.
    const qint64 sessao = desk.sessionId();
    data::RowStream longo(desk, QStringLiteral("SELECT seq, REPEAT('x', 500) AS r FROM seq_1_to_2000000"));
    ASSERT_TRUE(longo.next());
    // The stream is killed mid-result. next() must throw DatabaseError rather than return false,
    // and rowsRead below the full count shows the pass stopped early.
    db->main().execute(QStringLiteral("KILL %1").arg(sessao));
    EXPECT_THROW(
        {
            while (longo.next()) {
            }
        },
        data::DatabaseError);
    EXPECT_LT(longo.rowsRead(), 2000000);
}

} // namespace
