/*
 * Tests the report engine against one shared test database: group headers and footers, page
 * breaks, sums, counts and computed totals, page numbers, hidden rows, landscape preview and PDF
 * output, CSV export, a suggested file name, incremental paging, streaming saves, and database
 * errors while paging. The fixture fills the tables once per suite, and productReport() builds a
 * fresh product report for each test. A Dataset is given its SQL and opened before the Report lays
 * it out. Report::layout produces a whole Document at once. PagedDocument takes ownership of its
 * Dataset and lays pages out on demand, and the eager Document serves as the reference for
 * comparing its pages.
 */
#include "platform/report/Columns.h"
#include "platform/report/Csv.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/DatabaseSuite.h"
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace report;

// Fixture whose rows are written once in SetUpTestSuite and are read by every test. Some tests add
// tables of their own and drop them again.
class ReportTest : public DatabaseSuite
{
protected:
    // Runs once before the suite's first test, so each test sees the same two groups and 42
    // products.
    static void SetUpTestSuite()
    {
        db = new TestDatabase;
        // Two groups, 40 rows in the second so that it runs onto a second page.
        db->main().execute(QStringLiteral("INSERT INTO grupo (CodigoGrupo, Descricao) VALUES (1,'ARMACOES'),(2,'LENTES')"));
        // Group 1 gets two products priced 100.5 and 1000. The 1000 row is the one the detail hook
        // paints red and the one the hidden-row test drops. The group sums to 1100.50, shown as
        // "1.100,50".
        db->main().execute(QStringLiteral("INSERT INTO produto (CodigoProduto, Descricao, CodigoGrupo, Quantidade, PrecoVenda) "
                                          "VALUES (1,'ARMACAO A',1,2,100.5),(2,'ARMACAO B',1,1,1000)"));
        // Adds codes 100 to 139, all in group 2 and priced 10, so group 2 sums to 400.
        // Descriptions are padded to two digits ("LENTE 00" to "LENTE 39") so that ORDER BY
        // Descricao matches the insertion order.
        for (int i = 0; i < 40; ++i)
            db->main().execute(QStringLiteral("INSERT INTO produto (CodigoProduto, Descricao, CodigoGrupo, Quantidade, PrecoVenda) "
                                              "VALUES (:c, :d, 2, 1, 10)"),
                               {{QStringLiteral("c"), 100 + i}, {QStringLiteral("d"), QStringLiteral("LENTE %1").arg(i, 2, 10, QLatin1Char('0'))}});
    }

    // A product list by group: page header with page x of y, a group sum, a
    // summary with the count and the grand sum.
    Report productReport()
    {
        // Each call returns a new Report, so a test can change bands or the page on its copy
        // without affecting other tests.
        Report r(QStringLiteral("Produtos por Grupo"));
        r.setPage(QPageSize::A4, QPageLayout::Portrait);
        Band &header = r.band(BandKind::PageHeader);
        header.height = 12;
        // Item rectangles are given as {x, y, width, height} within the band. The page number,
        // page count and date sit on two rows inside the 12-high header, at y 0 and y 6.
        header.items << Report::text(QStringLiteral("OTICA TESTE"), {0, 0, 120, 6}, 12, true)
                     << Report::system(ItemKind::PageNumber, {150, 0, 20, 6}, QStringLiteral("Página : "))
                     << Report::system(ItemKind::PageCount, {170, 0, 20, 6}, QStringLiteral("de "))
                     << Report::system(ItemKind::Date, {150, 6, 40, 6}, QStringLiteral("Data : "));
        Band &columns = r.band(BandKind::ColumnHeader);
        columns.height = 6;
        columns.items << Report::text(QStringLiteral("Descrição"), {0, 0, 100, 6}, 9, true)
                      << Report::text(QStringLiteral("Preço"), {150, 0, 40, 6}, 9, true, Qt::AlignRight);
        // The group breaks whenever the value returned by the key function changes between
        // consecutive rows, so the dataset must be ordered by CodigoGrupo.
        Group &g = r.addGroup(QStringLiteral("grupo"), [](const Context &c) { return c.row.value(QStringLiteral("CodigoGrupo")); });
        g.header.height = 7;
        // The "0000" format pads the code, so group 1 is printed as "0001".
        g.header.items << Report::field(QStringLiteral("CodigoGrupo"), {0, 0, 60, 7}, QStringLiteral("0000"));
        // The prefix is set on the field item after it is created, giving a header text of "Grupo
        // => 0001".
        g.header.items.last().text = QStringLiteral("Grupo => ");
        g.footer.height = 7;
        g.footer.items << Report::text(QStringLiteral("Sub-Total => "), {100, 0, 40, 7})
                       << Report::sum(QStringLiteral("subtotal"), QStringLiteral("PrecoVenda"), {150, 0, 40, 7});
        Band &detail = r.band(BandKind::Detail);
        detail.height = 6;
        detail.items << Report::field(QStringLiteral("Descricao"), {0, 0, 100, 6})
                     << Report::field(QStringLiteral("PrecoVenda"), {150, 0, 40, 6}, QStringLiteral("#,##0.00"), Qt::AlignRight);
        // The hook runs for every detail row before it is placed and can change how that row
        // prints. Here only rows priced at 1000 or more turn red, which is only "ARMACAO B".
        detail.beforePrint = [](const Context &c, BandPrint &p) {
            if (c.row.number(QStringLiteral("PrecoVenda")) >= 1000)
                p.setColor(QStringLiteral("PrecoVenda"), Qt::red);
        };
        Band &summary = r.band(BandKind::Summary);
        summary.height = 8;
        // The count, the sum and the expression each have a name, and the expression reads the
        // other two through c.value. With all 42 rows, 1500.50 / 42 = 35.726…, printed as "35,73".
        summary.items << Report::count(QStringLiteral("quantidade"), {0, 0, 80, 8}, QStringLiteral("Total de Itens : "))
                      << Report::sum(QStringLiteral("total"), QStringLiteral("PrecoVenda"), {150, 0, 40, 8})
                      << Report::expression(QStringLiteral("media"),
                                            [](const Context &c) {
                                                const double n = c.value(QStringLiteral("quantidade")).toDouble();
                                                // Guards against a zero count, so an empty dataset
                                                // shows "0,00" instead of dividing by zero.
                                                return n > 0 ? c.value(QStringLiteral("total")).toDouble() / n : 0.0;
                                            },
                                            {100, 0, 40, 8}, QStringLiteral("#,##0.00"), Qt::AlignRight);
        return r;
    }
};

TEST_F(ReportTest, GroupsPageBreaksSumsAndPageNumbers)
{
    // The date item reads this fixed clock, so the expected date text on each page header stays
    // the same between runs.
    sys::FixedClock clock(QDateTime(QDate(2026, 12, 11), QTime(9, 30)));
    data::Dataset produtos(&db->main(), QStringLiteral("qry"));
    produtos.setSql(QStringLiteral("SELECT CodigoGrupo, Descricao, PrecoVenda FROM produto ORDER BY CodigoGrupo, Descricao"));
    produtos.open();
    // Group 1 (2 rows) and group 2 (40 rows) are laid out on A4 portrait.
    const Document doc = productReport().layout(produtos);

    ASSERT_EQ(doc.pages.size(), 2);
    for (int p = 0; p < 2; ++p) {
        const Page &page = doc.pages.at(p);
        // Both pages repeat the page header. The page count item shows the final total ("de 2") on
        // page 1 as well, so the count is known before page 1 is finished.
        EXPECT_EQ(page.texts(BandKind::PageHeader),
                  (QStringList{QStringLiteral("OTICA TESTE"), QStringLiteral("Página : %1").arg(p + 1), QStringLiteral("de 2"),
                               QStringLiteral("Data : 11/12/2026")}));
        EXPECT_TRUE(page.find(QStringLiteral("Descrição"))) << "column header on page " << p + 1;
    }
    const Page &first = doc.pages.first();
    // Both group headers start on page 1 because group 2 begins there.
    EXPECT_EQ(first.texts(BandKind::GroupHeader), (QStringList{QStringLiteral("Grupo => 0001"), QStringLiteral("Grupo => 0002")}));
    // Group 1's footer is on page 1: 100.50 + 1000.00 = 1100.50, formatted with "#,##0.00" as
    // "1.100,50".
    EXPECT_EQ(first.texts(BandKind::GroupFooter), (QStringList{QStringLiteral("Sub-Total => "), QStringLiteral("1.100,50")}));
    // The expensive line is red; money is right-aligned.
    const Placed *expensive = first.find(QStringLiteral("1.000,00"));
    ASSERT_TRUE(expensive);
    EXPECT_EQ(expensive->color, QColor(Qt::red));
    EXPECT_TRUE(expensive->alignment & Qt::AlignRight);
    // Cheaper rows keep the default black colour, which shows the hook changes only the row it is
    // called for.
    EXPECT_EQ(first.find(QStringLiteral("100,50"))->color, QColor(Qt::black));

    const Page &second = doc.pages.last();
    // The group going on from the first page repeats its header.
    EXPECT_EQ(second.texts(BandKind::GroupHeader), QStringList{QStringLiteral("Grupo => 0002 (continuação)")});
    // Group 2's footer sums all 40 rows, 40 × 10 = 400, including the rows already printed on page
    // 1.
    EXPECT_EQ(second.texts(BandKind::GroupFooter), (QStringList{QStringLiteral("Sub-Total => "), QStringLiteral("400,00")}));
    // Summary: the count of 42, then the average 1500.50 / 42 ≈ 35.73, then the grand sum 1100.50
    // + 400.00. The order follows the items' positions on the band: x 0, then 100, then 150.
    EXPECT_EQ(second.texts(BandKind::Summary),
              (QStringList{QStringLiteral("Total de Itens : 42"), QStringLiteral("35,73"), QStringLiteral("1.500,50")}));
    // Nothing is placed below the printable area.
    const double bottom = doc.layout.paintRect(QPageLayout::Millimeter).bottom();
    // Uses a 0.01 tolerance so floating-point rounding at the page edge does not fail the check.
    for (const Page &page : doc.pages)
        for (const Placed &item : page.items)
            EXPECT_LE(item.rect.bottom(), bottom + 0.01) << qPrintable(item.text);
    // Detail rows continue on the second page below its headers.
    const QStringList secondDetail = second.texts(BandKind::Detail);
    ASSERT_FALSE(secondDetail.isEmpty());
    // The first detail row on page 2 must sit lower on the page than the repeated column header.
    EXPECT_GT(second.find(secondDetail.first())->rect.top(), second.find(QStringLiteral("Descrição"))->rect.top());
}

TEST_F(ReportTest, EmptyReportHasHeadersAndAZeroSummaryAndHiddenBands)
{
    // The product codes used are all positive, so the WHERE clause matches no rows.
    data::Dataset nada(&db->main(), QStringLiteral("qry"));
    nada.setSql(QStringLiteral("SELECT CodigoGrupo, Descricao, PrecoVenda FROM produto WHERE CodigoProduto < 0"));
    nada.open();
    Document doc = productReport().layout(nada);
    // Even with no rows, a page is produced, carrying the headers and the summary.
    ASSERT_EQ(doc.pages.size(), 1);
    // With no rows, no group ever starts, so no group header is printed.
    EXPECT_TRUE(doc.pages.first().texts(BandKind::GroupHeader).isEmpty());
    EXPECT_EQ(doc.pages.first().texts(BandKind::Summary),
              (QStringList{QStringLiteral("Total de Itens : 0"), QStringLiteral("0,00"), QStringLiteral("0,00")}));

    // A before-print hook that hides rows keeps them out of the sums too.
    data::Dataset produtos(&db->main(), QStringLiteral("qry2"));
    produtos.setSql(QStringLiteral("SELECT CodigoGrupo, Descricao, PrecoVenda FROM produto WHERE CodigoGrupo = 1"));
    produtos.open();
    Report r = productReport();
    // Replaces the colouring hook with one that sets print to false for rows priced at 1000 or
    // more.
    r.band(BandKind::Detail).beforePrint = [](const Context &c, BandPrint &p) {
        p.print = c.row.number(QStringLiteral("PrecoVenda")) < 1000;
    };
    doc = r.layout(produtos);
    // Only "ARMACAO A" is left in the detail band. The count of 1 on the next line shows the
    // hidden row is also left out of the totals.
    EXPECT_EQ(doc.pages.first().texts(BandKind::Detail), (QStringList{QStringLiteral("ARMACAO A"), QStringLiteral("100,50")}));
    EXPECT_TRUE(doc.pages.first().find(QStringLiteral("Total de Itens : 1")));
}

TEST_F(ReportTest, LandscapeLetterPreviewAndPdf)
{
    data::Dataset produtos(&db->main(), QStringLiteral("qry"));
    produtos.setSql(QStringLiteral("SELECT CodigoGrupo, Descricao, PrecoVenda FROM produto ORDER BY CodigoGrupo, Descricao"));
    produtos.open();
    Report r = productReport();
    // Overrides the A4 portrait page set by productReport() before the layout runs.
    r.setPage(QPageSize::Letter, QPageLayout::Landscape);
    const Document doc = r.layout(produtos);
    EXPECT_GT(doc.pageSizeMm().width(), doc.pageSizeMm().height());
    ASSERT_EQ(doc.pages.size(), 2);

    // Renders page 0 at scale 1.0. A landscape page must give an image wider than it is tall.
    const QImage image = pageImage(doc, 0, 1.0);
    EXPECT_GT(image.width(), image.height());
    EXPECT_LT(image.pixelColor(image.width() / 2, image.height() / 2).lightness(), 256);

    ScriptedMessages messages;
    QTemporaryDir dir;
    // The file name the save dialog will return when the preview's PDF button is clicked.
    messages.nextFileName = dir.filePath(QStringLiteral("produtos.pdf"));
    // The handler is registered under the dialog's class name and drives the dialog when preview()
    // opens it. It checks page navigation, saves a PDF and closes the dialog.
    messages.handlers.insert(QStringLiteral("PreviewDialog"), [](QDialog &d) {
        auto &p = static_cast<PreviewDialog &>(d);
        EXPECT_EQ(p.currentPage(), 0);
        // The last-page button jumps from page 0 to page 1. The previous-page button then returns
        // to page 0.
        d.findChild<QPushButton *>(QStringLiteral("btnUltima"))->click();
        EXPECT_EQ(p.currentPage(), 1);
        d.findChild<QPushButton *>(QStringLiteral("btnAnterior"))->click();
        EXPECT_EQ(p.currentPage(), 0);
        d.findChild<QPushButton *>(QStringLiteral("btnPdf"))->click();
        d.findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
        return d.result();
    });
    preview(doc);
    QFile pdf(messages.nextFileName);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Counts page objects followed by a newline, carriage return or space. This leaves out "/Type
    // /Pages" and should find exactly the 2 pages.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
    // A successful save shows no message.
    EXPECT_TRUE(messages.shown.isEmpty());

    // A folder that cannot be written: said, with the reason, never reported as saved.
    messages.nextFileName = dir.filePath(QStringLiteral("sem-pasta/produtos.pdf"));
    // The "sem-pasta" subfolder does not exist, so writing the PDF must fail.
    preview(doc);
    ASSERT_EQ(messages.shown.size(), 1);
    // The message names the file and is followed by ": " and the reason, and no file is left at
    // that path.
    EXPECT_TRUE(messages.shown.first().text.startsWith(QStringLiteral("Não foi possível gravar ") + messages.nextFileName + QStringLiteral(": ")))
        << messages.shown.first().text.toStdString();
    EXPECT_FALSE(QFile::exists(messages.nextFileName));
}

TEST_F(ReportTest, CsvRowsCarryTheirGroupAndTheTotalsAreMarkedRowsOfTheirOwn)
{
    data::Dataset linhas(&db->main(), QStringLiteral("qry"));
    // The first name holds a semicolon and double quotes, to test CSV quoting. The second is too
    // long for its 40-wide column. The NULL dates must come out as empty fields.
    linhas.setSql(QStringLiteral("SELECT 'A' AS g, 'PARAFUSO; ACO \"M6\"' AS nome, 1234.5 AS valor, DATE '2030-01-31' AS dia "
                                 "UNION ALL SELECT 'A', 'PORCA SEXTAVADA DE ACO INOXIDAVEL', -2, NULL "
                                 "UNION ALL SELECT 'B', 'ARRUELA', 10, NULL"));
    linhas.open();
    Report r(QStringLiteral("Itens"));
    // Each column is given as a title, a field, a width, an alignment and a format. The same table
    // fills the column header band, the detail band and the sums.
    const ColumnTable colunas({{QStringLiteral("Nome"), QStringLiteral("nome"), 40},
                               {QStringLiteral("Valor R$"), QStringLiteral("valor"), 30, Qt::AlignRight, QStringLiteral("#,##0.00")},
                               {QStringLiteral("Data"), QStringLiteral("dia"), 25, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")}});
    colunas.header(r.band(BandKind::ColumnHeader));
    colunas.detail(r.band(BandKind::Detail));
    Group &g = r.addGroup(QStringLiteral("g"), [](const Context &c) { return c.row.value(QStringLiteral("g")); });
    g.header.items << Report::text(QStringLiteral("Grupo do Item => "), {0, 0, 30, 5}) << Report::field(QStringLiteral("g"), {30, 0, 20, 5});
    g.header.height = 5;
    // The expected CSV shows this sum placed under the "Valor R$" column.
    g.footer.items << Report::text(QStringLiteral("Sub-Total => "), {0, 0, 40, 5}) << colunas.sum(QStringLiteral("sub"), QStringLiteral("valor"), 0);
    g.footer.height = 5;
    r.band(BandKind::Summary).items << Report::count(QStringLiteral("n"), {0, 0, 60, 5}, QStringLiteral("Itens => "))
                                    << colunas.sum(QStringLiteral("total"), QStringLiteral("valor"), 0);
    r.band(BandKind::Summary).height = 5;
    const Document d = r.layout(linhas);
    // The long name does not appear as a whole text on the page.
    ASSERT_FALSE(d.pages.first().find(QStringLiteral("PORCA SEXTAVADA DE ACO INOXIDAVEL"))); // cut on the page
    // Each CSV row starts with its kind (Item, Subtotal, Total) and the current group value.
    // Fields with ';' or '"' are quoted and inner quotes are doubled. Numbers have no thousands
    // separator, and the long name is written in full. Group A's subtotal is 1234.50 + (−2.00) =
    // 1232.50. The total is 1232.50 + 10.00 = 1242.50.
    EXPECT_EQ(csvText(d).toStdString(), QStringLiteral("Linha;Grupo do Item;Nome;Valor R$;Data\r\n"
                                         "Item;A;\"PARAFUSO; ACO \"\"M6\"\"\";1234,50;31/01/2030\r\n"
                                         "Item;A;PORCA SEXTAVADA DE ACO INOXIDAVEL;-2,00;\r\n"
                                         "Subtotal;A;Sub-Total =>;1232,50;\r\n"
                                         "Item;B;ARRUELA;10,00;\r\n"
                                         "Subtotal;B;Sub-Total =>;10,00;\r\n"
                                         "Total;;Itens => 3;1242,50;\r\n").toStdString());

    // A report without groups or totals keeps to its own columns.
    Report lista(QStringLiteral("Lista"));
    // Without groups or totals, the CSV has neither the "Linha" column nor the group column.
    colunas.header(lista.band(BandKind::ColumnHeader));
    colunas.detail(lista.band(BandKind::Detail));
    // section(…, 0, 1) keeps only the header line and the first data row.
    EXPECT_EQ(csvText(lista.layout(linhas)).section(QStringLiteral("\r\n"), 0, 1), QStringLiteral("Nome;Valor R$;Data\r\n\"PARAFUSO; ACO \"\"M6\"\"\";1234,50;31/01/2030"));
}

TEST_F(ReportTest, PagedLayoutShowsTheFirstPageBeforeReadingEveryRow)
{
    // Builds a new Report each time, because the eager layout and the PagedDocument each need
    // their own.
    auto report = [] {
        Report r(QStringLiteral("Numeros"));
        const ColumnTable colunas({{QStringLiteral("N"), QStringLiteral("n"), 30, Qt::AlignRight, QStringLiteral("0")}});
        colunas.header(r.band(BandKind::ColumnHeader));
        colunas.detail(r.band(BandKind::Detail));
        // Integer division gives one group per hundred: n 1 to 99 has key 0, n 100 to 199 has key
        // 1, and so on.
        Group &g = r.addGroup(QStringLiteral("dezena"), [](const Context &c) { return c.row.value(QStringLiteral("n")).toInt() / 100; });
        g.footer.items << colunas.sum(QStringLiteral("sub"), QStringLiteral("n"), 0);
        r.band(BandKind::Summary).items << Report::count(QStringLiteral("total"), {0, 0, 60, 5}, QStringLiteral("Itens: "));
        // The page count in the page footer needs the final number of pages, which the eager and
        // paged layouts must agree on.
        r.band(BandKind::PageFooter).items << Report::system(ItemKind::PageCount, {0, 0, 60, 5}, QStringLiteral("de "));
        return r;
    };
    // A LIMIT inside a sub-query does not stop the paging.
    const QString sql = QStringLiteral("SELECT seq AS n, (SELECT 1 FROM seq_1_to_2 LIMIT 1) AS um FROM seq_1_to_3000 ORDER BY seq");
    data::Dataset todas(&db->main(), QStringLiteral("todas"));
    todas.setSql(sql);
    todas.open();
    // Reads all 3000 rows at once to get the reference pages.
    const Document eager = report().layout(todas);

    auto linhas = std::make_unique<data::Dataset>(&db->main(), QStringLiteral("linhas"));
    linhas->setSql(sql);
    // Fetches rows 100 at a time, so recordCount shows how many rows paging has actually read.
    linhas->setPageSize(100);
    linhas->open();
    // Keeps a raw pointer before the move. It stays valid while paged owns the dataset.
    const data::Dataset *lidas = linhas.get();
    PagedDocument paged(report(), std::move(linhas));
    // Lays out only as many rows as the first page needs.
    paged.ensurePages(1);
    EXPECT_GE(paged.completePages(), 1);
    EXPECT_FALSE(paged.finished());
    // With fetches of 100 rows, fewer than 300 rows read means a few fetches at most, not all
    // 3000.
    EXPECT_LT(lidas->recordCount(), 300); // a page of the report needs a page or two of rows
    // Compares the paged first page with the same number of leading texts from the eager first
    // page, so items the paged page has not placed yet are not required.
    EXPECT_EQ(paged.document().pages.first().texts(), eager.pages.first().texts().mid(0, paged.document().pages.first().texts().size()));

    // Reads the remaining rows and finishes every page. Each page must then match the eager layout
    // text for text.
    const Document &all = paged.complete();
    ASSERT_EQ(all.pages.size(), eager.pages.size());
    for (int i = 0; i < all.pages.size(); ++i)
        EXPECT_EQ(all.pages.at(i).texts(), eager.pages.at(i).texts()) << "page " << i;
    // The summary count on the last page shows that all 3000 rows were reached.
    EXPECT_TRUE(all.pages.last().find(QStringLiteral("Itens: 3000")));
}

} // namespace


namespace {

TEST(ReportFileNames, APeriodReportSuggestsItsTitleAndPeriodWithSafeCharacters)
{
    // Each case pairs a title with the file name expected from it.
    const struct
    {
        const char *title;
        const char *name;
    } cases[] = {
        {"Relatorio Geral de Produtos Vendidos no Período: 01/06/2030 à 30/06/2030",
         "Relatorio Geral de Produtos Vendidos no Período- 01-06-2030 à 30-06-2030.pdf"},
        {"  Relatório de Estoque de Produto ", "Relatório de Estoque de Produto.pdf"},
        {"a\\b*c?d\"e<f>g|h", "a-b-c-d-e-f-g-h.pdf"},
        {"", "relatorio.pdf"},
    };
    for (const auto &c : cases) {
        // For example, "a\\b*c?d\"e<f>g|h" becomes "a-b-c-d-e-f-g-h.pdf": each of those characters
        // is replaced by '-'. Surrounding spaces are trimmed, and an empty title falls back to
        // "relatorio.pdf".
        const QString path = report::suggestedFileName(QString::fromUtf8(c.title), QStringLiteral("pdf"));
        EXPECT_EQ(QFileInfo(path).fileName(), QString::fromUtf8(c.name)) << c.title;
        // The suggested folder must not be the program's own folder, and it must exist.
        EXPECT_NE(QFileInfo(path).absolutePath(), QCoreApplication::applicationDirPath()) << "not the program's folder";
        EXPECT_TRUE(QFileInfo(path).absoluteDir().exists()) << "a folder the save dialog opens on";
    }
}

} // namespace

namespace {

TEST_F(ReportTest, ADatabaseErrorWhilePagingAPreviewIsSaidAndThePreviewStays)
{
    // A separate table, so that dropping it later does not touch the fixture's tables.
    db->main().execute(QStringLiteral("CREATE TABLE numeros_teste AS SELECT seq AS n FROM seq_1_to_3000"));
    Report r(QStringLiteral("Numeros"));
    const ColumnTable colunas({{QStringLiteral("N"), QStringLiteral("n"), 30, Qt::AlignRight, QStringLiteral("0")}});
    colunas.header(r.band(BandKind::ColumnHeader));
    colunas.detail(r.band(BandKind::Detail));
    auto linhas = std::make_unique<data::Dataset>(&db->main(), QStringLiteral("linhas"));
    linhas->setSql(QStringLiteral("SELECT n FROM numeros_teste ORDER BY n"));
    linhas->setPageSize(100);
    linhas->open();
    ScriptedMessages messages;
    QTemporaryDir pasta;
    messages.nextFileName = pasta.filePath(QStringLiteral("numeros.csv"));
    // The preview shares the PagedDocument and lays out only the pages it needs to display.
    PreviewDialog preview(std::make_shared<PagedDocument>(r, std::move(linhas)));
    preview.show();
    // Dropped after the first page is shown, so any later fetch of rows fails on the server.
    db->main().execute(QStringLiteral("DROP TABLE numeros_teste")); // the rest of the rows cannot be read now

    // Both jumping to the last page and saving a CSV need the unread rows. Each must show exactly
    // one message instead of throwing out of the dialog.
    for (const char *botao : {"btnUltima", "btnCsv"}) {
        messages.shown.clear();
        QTest::mouseClick(preview.findChild<QPushButton *>(QLatin1String(botao)), Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1) << botao;
        // The server's error text goes into the message detail and must not be empty.
        EXPECT_FALSE(messages.shown.first().detail.isEmpty()) << "the server's text goes to the detail";
    }
    EXPECT_TRUE(preview.isVisible());
    // The total stays unknown ("?") because paging never finished, and the first page is still the
    // one shown.
    EXPECT_EQ(preview.findChild<QLabel *>(QStringLiteral("lblPagina"))->text(), QStringLiteral("Página 1 de ?"));
}

} // namespace

namespace {

// Printing and saving lay the report out again in one pass over its rows,
// each page handed over and dropped: the same pages as the whole layout, the
// preview's rows left as they were, a PDF and a CSV that appear only whole.
TEST_F(ReportTest, PrintingAndSavingStreamThePagesOfOnePassOverTheRows)
{
    // The resto column is NULL when seq is a multiple of 7 and seq % 5 otherwise. This mixes NULLs
    // into a numeric column.
    db->main().execute(QStringLiteral("CREATE TABLE numeros_fluxo AS SELECT seq AS n, IF(seq % 7 = 0, NULL, seq % 5) AS resto "
                                      "FROM seq_1_to_3000"));
    // contaPaginas selects a page-count footer, which needs the final total, or a page-number
    // footer, which does not.
    auto report = [](bool contaPaginas) {
        Report r(QStringLiteral("Numeros"));
        const ColumnTable colunas({{QStringLiteral("N"), QStringLiteral("n"), 30, Qt::AlignRight, QStringLiteral("0")},
                                   {QStringLiteral("Resto"), QStringLiteral("resto"), 30, Qt::AlignRight, QStringLiteral("0")}});
        colunas.header(r.band(BandKind::ColumnHeader));
        colunas.detail(r.band(BandKind::Detail));
        Group &g = r.addGroup(QStringLiteral("centena"), [](const Context &c) { return c.row.value(QStringLiteral("n")).toInt() / 100; });
        // The group header is an expression that prints the row's hundred, for example "Centena =>
        // 3" for n 300 to 399.
        g.header.items << Report::expression(QStringLiteral("centena"), [](const Context &c) {
            return QStringLiteral("Centena => %1").arg(c.row.value(QStringLiteral("n")).toInt() / 100);
        }, {0, 0, 60, 5});
        g.footer.items << colunas.sum(QStringLiteral("sub"), QStringLiteral("n"), 0);
        r.band(BandKind::Summary).items << Report::count(QStringLiteral("total"), {0, 0, 60, 5}, QStringLiteral("Itens: "));
        r.band(BandKind::PageFooter).items << Report::system(contaPaginas ? ItemKind::PageCount : ItemKind::PageNumber, {0, 0, 60, 5},
                                                             QStringLiteral("pág. "));
        return r;
    };
    const QString sql = QStringLiteral("SELECT n, resto FROM numeros_fluxo ORDER BY n");
    // Runs the whole check once with page numbers and once with the page count.
    for (const bool contaPaginas : {false, true}) {
        data::Dataset todas(&db->main(), QStringLiteral("todas"));
        todas.setSql(sql);
        todas.open();
        const Document eager = report(contaPaginas).layout(todas);

        auto linhas = std::make_unique<data::Dataset>(&db->main(), QStringLiteral("linhas"));
        linhas->setSql(sql);
        linhas->setPageSize(100);
        linhas->open();
        const data::Dataset *lidas = linhas.get();
        PagedDocument paged(report(contaPaginas), std::move(linhas));
        // Lays out the first page for the preview, then records how many rows it read, so the
        // streaming pass can be shown not to read through the preview's dataset.
        paged.ensurePages(1);
        const int lidasNaPrevia = lidas->recordCount();

        QList<QStringList> streamed;
        int maisPaginasGuardadas = 0;
        // The callback gets each page with its index in order. It records the most pages the
        // document held at any call.
        const int pages = paged.stream([&](const Document &d, const Page &page, int index) {
            EXPECT_EQ(index, streamed.size());
            maisPaginasGuardadas = std::max(maisPaginasGuardadas, int(d.pages.size()));
            streamed << page.texts();
        });
        ASSERT_EQ(pages, eager.pages.size()) << contaPaginas;
        for (int i = 0; i < pages; ++i)
            EXPECT_EQ(streamed.at(i), eager.pages.at(i).texts()) << "page " << i;
        // With page numbers only, each page is dropped once handed over, so at most one is held at
        // a time. The page count case is not checked, since a page cannot be final before the
        // total is known.
        if (!contaPaginas) {
            EXPECT_LE(maisPaginasGuardadas, 1) << "a page is dropped once handed over";
        }
        // The streaming pass reads rows its own way: the preview's dataset and its one laid-out
        // page stay as they were.
        EXPECT_EQ(lidas->recordCount(), lidasNaPrevia) << "the preview's rows are not read by the pass";
        EXPECT_EQ(paged.completePages(), 1) << "nor its pages laid out";

        QTemporaryDir pasta;
        const QString csv = pasta.filePath(QStringLiteral("numeros.csv"));
        ASSERT_TRUE(saveCsv(paged, csv));
        QFile arquivo(csv);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        // The saved file must equal a fixed three-byte prefix followed by the eager layout's CSV
        // text in UTF-8.
        EXPECT_EQ(arquivo.readAll(), QByteArray("\xEF\xBB\xBF") + csvText(eager).toUtf8());
        const QString pdf = pasta.filePath(QStringLiteral("numeros.pdf"));
        QString motivo;
        ASSERT_TRUE(savePdf(paged, pdf, &motivo)) << motivo.toStdString();
        QProcess info;
        // Runs the pdfinfo command on the saved file. The regex's \b ensures a page count of 12
        // does not match "120".
        info.start(QStringLiteral("pdfinfo"), {pdf});
        ASSERT_TRUE(info.waitForFinished());
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(pages))));
    }

    // A pass broken by the server leaves no file behind, nor an old one changed.
    auto linhas = std::make_unique<data::Dataset>(&db->main(), QStringLiteral("linhas"));
    linhas->setSql(sql);
    linhas->setPageSize(100);
    linhas->open();
    PagedDocument paged(report(false), std::move(linhas));
    // Dropped before any page is laid out, so the first fetch of both save passes fails.
    db->main().execute(QStringLiteral("DROP TABLE numeros_fluxo"));
    QTemporaryDir pasta;
    // An existing file with known contents, which a failed save must not overwrite.
    const QString antigo = pasta.filePath(QStringLiteral("antigo.csv"));
    QFile velho(antigo);
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("antes");
    velho.close();
    // Both saves throw the database error instead of returning false.
    EXPECT_THROW(saveCsv(paged, antigo), data::DatabaseError);
    EXPECT_THROW(savePdf(paged, pasta.filePath(QStringLiteral("novo.pdf"))), data::DatabaseError);
    ASSERT_TRUE(velho.open(QIODevice::ReadOnly));
    EXPECT_EQ(velho.readAll(), QByteArray("antes"));
    // No new PDF and no leftover partial file: the folder holds only the old CSV.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("antigo.csv")});
}

} // namespace

namespace {

// ">|" on a long report finds the last page by one pass that keeps only the
// pages around it; the pages shown from there are those of the whole layout.
TEST_F(ReportTest, TheLastPageOfALongPreviewIsReachedWithoutKeepingEveryPage)
{
    db->main().execute(QStringLiteral("CREATE TABLE numeros_longos AS SELECT seq AS n FROM seq_1_to_6000"));
    auto report = [] {
        Report r(QStringLiteral("Numeros"));
        const ColumnTable colunas({{QStringLiteral("N"), QStringLiteral("n"), 30, Qt::AlignRight, QStringLiteral("0")}});
        colunas.header(r.band(BandKind::ColumnHeader));
        colunas.detail(r.band(BandKind::Detail));
        r.band(BandKind::PageFooter).items << Report::system(ItemKind::PageNumber, {0, 0, 60, 5}, QStringLiteral("pág. "));
        return r;
    };
    const QString sql = QStringLiteral("SELECT n FROM numeros_longos ORDER BY n");
    data::Dataset todas(&db->main(), QStringLiteral("todas"));
    todas.setSql(sql);
    todas.open();
    const Document eager = report().layout(todas);
    // With 6000 rows, this reference gives the true number of pages. It must exceed 80 for the
    // "long preview" case to mean anything.
    const int total = int(eager.pages.size());
    ASSERT_GT(total, 80);

    auto linhas = std::make_unique<data::Dataset>(&db->main(), QStringLiteral("linhas"));
    linhas->setSql(sql);
    linhas->setPageSize(100);
    linhas->open();
    // Shared with the preview so the test can check how many pages the document keeps.
    auto paged = std::make_shared<PagedDocument>(report(), std::move(linhas));
    PreviewDialog preview(paged);
    preview.show();
    auto *rotulo = preview.findChild<QLabel *>(QStringLiteral("lblPagina"));
    // Checks the page label, the current page and the rendered pixels against the eager layout's
    // image of the same page.
    auto shows = [&](int page) {
        EXPECT_EQ(rotulo->text(), QStringLiteral("Página %1 de %2").arg(page + 1).arg(total));
        EXPECT_EQ(preview.currentPage(), page);
        EXPECT_EQ(preview.findChild<QLabel *>(QStringLiteral("imgPagina"))->pixmap().toImage().convertToFormat(QImage::Format_RGB32), pageImage(eager, page, 1.0)) << page;
    };
    auto click = [&](const char *botao) { QTest::mouseClick(preview.findChild<QPushButton *>(QLatin1String(botao)), Qt::LeftButton); };

    // The last-page button finds the total with one pass. The label must already show the real
    // total.
    click("btnUltima");
    shows(total - 1);
    // Only pages around the target are kept, not all the pages before it.
    EXPECT_LE(paged->document().pages.size(), 2) << "the pages before the last are not kept";
    click("btnAnterior");
    shows(total - 2);
    click("btnProxima");
    click("btnProxima");
    shows(total - 1);
    // A page far from both ends forces another pass. The pages shown must still match the eager
    // layout.
    preview.showPage(total / 2); // far from both ends: another pass
    shows(total / 2);
    click("btnPrimeira");
    shows(0);
    click("btnProxima");
    shows(1);
}

} // namespace
