/*
 * Checks the real message boxes and grid columns. A single-shot timer set before the modal call
 * inspects the open QMessageBox: its width against its title, its text and its detail text. It
 * then accepts the box so the call returns. bindGrid is checked so that each column is at least as
 * wide as its heading, while a column already wider keeps its width.
 */
#include "platform/data/Dataset.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MessageService.h"
#include "tests/support/DatabaseSuite.h"
#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>

namespace {

class WholeTextsTest : public DatabaseSuite
{
};

// The real boxes (not the tests' scripted ones): wide enough for their title,
// the server's words behind the detail button.
TEST_F(WholeTextsTest, AMessageBoxIsWideEnoughForItsTitleAndKeepsTheDetailApart)
{
    ui::DialogMessageService dialogs;
    const QString titulo = QStringLiteral("Qox Sistemas, Atenção !!!");
    int largura = 0, precisa = 0;
    QString texto, detalhe;
    // Scheduled before show, because show blocks in the box's modal loop; a 0 ms timer fires
    // inside that loop.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A failure here leaves only the lambda, so the box is never accepted.
        ASSERT_TRUE(box);
        largura = box->width();
        precisa = box->fontMetrics().horizontalAdvance(box->windowTitle());
        texto = box->text();
        detalhe = box->detailedText();
        box->accept();
    });
    // The last argument is the server's text, which goes into the detail part and not into the
    // main text.
    dialogs.show(titulo, QStringLiteral("OK"), ui::MessageIcon::Warning, QStringLiteral("Duplicate entry '6' for key 'PRIMARY'"));
    // The box must be wider than its title's text by over 100 pixels.
    EXPECT_GT(largura, precisa + 100);
    EXPECT_EQ(texto, QStringLiteral("OK"));
    EXPECT_EQ(detalhe, QStringLiteral("Duplicate entry '6' for key 'PRIMARY'"));
}

TEST_F(WholeTextsTest, AGridColumnIsNeverNarrowerThanItsHeading)
{
    data::Dataset parcelas(&db->main(), QStringLiteral("tbParcela"));
    parcelas.setTableName(QStringLiteral("parcela"));
    parcelas.open();
    QTableView grade;
    ui::bindGrid(&grade, &parcelas,
                 {{QStringLiteral("Entrada"), QStringLiteral("Entrada(S/N)"), {}, 40},
                  {QStringLiteral("Quantidade"), QStringLiteral("Qtd.Parcelas"), {}, 0},
                  {QStringLiteral("Descparcela"), QStringLiteral("Descrição"), {}, 300}});
    grade.show();
    QHeaderView *cabecalho = grade.horizontalHeader();
    for (int c = 0; c < 3; ++c) {
        const QString titulo = grade.model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(cabecalho->sectionSize(c), cabecalho->fontMetrics().horizontalAdvance(titulo)) << qPrintable(titulo);
    }
    // A requested width of 300 is above its heading's width, so it is kept as given.
    EXPECT_EQ(cabecalho->sectionSize(2), 300); // a wider column keeps its width
}

} // namespace
