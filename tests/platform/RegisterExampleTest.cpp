/*
 * Builds a register window the usual way and drives it through keyboard and mouse: a dataset
 * ordered by description, a grid and line edits bound to it, and two buttons. The dataset's
 * beforePost hook refuses a blank description with a warning and a SilentAbort. The tests check
 * grid display, navigation, editing and saving, number entry in a bound box, and a radio-button
 * group bound to a text column. ScriptedMessages records the texts of the warnings shown.
 */
#include "platform/core/SilentAbort.h"
// A register written the way every window of the hub is: a dataset, a grid,
// bound boxes and a few handlers.
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/FieldBinder.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class GroupRegister : public QWidget
{
public:
    // grupo is built in the initializer list with its connection and name, so the hook, grid and
    // binder set up in the body all use a constructed dataset; open() comes last, once every
    // binding is in place.
    explicit GroupRegister(data::Connection &connection)
        : grupo(&connection, QStringLiteral("tbGrupo"))
    {
        grupo.setTableName(QStringLiteral("grupo"));
        grupo.setOrderBy(QStringLiteral("Descricao"));
        // Throwing SilentAbort after the warning stops the post; the test expects the dataset to
        // stay in Insert with nothing written.
        grupo.beforePost = [](data::Dataset &d) {
            if (d.text("Descricao").trimmed().isEmpty()) {
                ui::showWarning(QStringLiteral("Atenção"), QStringLiteral("Descrição em Branco !!!"));
                throw SilentAbort();
            }
        };
        grid = new QTableView(this);
        // Each column gives field, header and an optional display mask; "0000" pads codes to four
        // digits, so code 2 shows as 0002.
        ui::bindGrid(grid, &grupo,
                     {{QStringLiteral("CodigoGrupo"), QStringLiteral("Código"), QStringLiteral("0000")},
                      {QStringLiteral("Descricao"), QStringLiteral("Descrição")},
                      {QStringLiteral("desconto"), QStringLiteral("Desconto %"), QStringLiteral("#,##0.00")}});
        descricao = new QLineEdit(this);
        desconto = new QLineEdit(this);
        auto *binder = new ui::FieldBinder(&grupo, this);
        // upperCase turns typed text into capitals; displayMask formats the number once focus
        // leaves the box.
        binder->bind(descricao, QStringLiteral("Descricao"), {.upperCase = true});
        binder->bind(desconto, QStringLiteral("desconto"), {.displayMask = QStringLiteral("#,##0.00")});
        incluir = new QPushButton(QStringLiteral("Incluir"), this);
        salvar = new QPushButton(QStringLiteral("Salvar"), this);
        // Both actions go through ui::runCommand; the test relies on a refused save returning from
        // click() with only the warning shown.
        connect(incluir, &QPushButton::clicked, this, [this] { ui::runCommand([this] { grupo.append(); }); });
        connect(salvar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { grupo.post(); }); });
        auto *layout = new QVBoxLayout(this);
        for (QWidget *w : {static_cast<QWidget *>(grid), static_cast<QWidget *>(descricao),
                           static_cast<QWidget *>(desconto), static_cast<QWidget *>(incluir),
                           static_cast<QWidget *>(salvar)})
            layout->addWidget(w);
        grupo.open();
    }

    // The dataset is a member, so it lives as long as the window; the widgets are owned through
    // their parent.
    data::Dataset grupo;
    QTableView *grid;
    QLineEdit *descricao;
    QLineEdit *desconto;
    QPushButton *incluir;
    QPushButton *salvar;
};

TEST(RegisterExampleTest, TypingEditsTheRowAndSavingWritesIt)
{
    TestDatabase db;
    db.main().execute(QStringLiteral("INSERT INTO grupo (CodigoGrupo, Descricao, desconto) VALUES (1, 'LENTES', 0), "
                                     "(2, 'ARMACOES', 1234.5)"));
    ScriptedMessages messages;
    GroupRegister window(db.main());
    window.show();

    // The grid shows the rows in order, with masks; boxes show the current row.
    auto *model = window.grid->model();
    ASSERT_EQ(model->rowCount(), 2);
    // Ordering by Descricao puts ARMACOES (code 2) first, so row 0 shows 0002 and its discount
    // 1234.5 as 1.234,50.
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("0002"));
    EXPECT_EQ(model->index(0, 2).data().toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    EXPECT_EQ(window.descricao->text(), QStringLiteral("ARMACOES"));
    EXPECT_EQ(window.desconto->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(window.descricao->maxLength(), 45); // the column's width, read from the schema

    // Moving in the grid moves the dataset.
    window.grid->setCurrentIndex(model->index(1, 1));
    EXPECT_EQ(window.grupo.currentRow(), 1);
    EXPECT_EQ(window.descricao->text(), QStringLiteral("LENTES"));

    // Typing puts the row into editing, in capitals.
    window.descricao->setFocus();
    window.descricao->selectAll();
    // The box's text is selected first, so the typed words replace LENTES instead of being added
    // to it.
    QTest::keyClicks(window.descricao, "lentes de contato");
    EXPECT_EQ(window.grupo.state(), data::DatasetState::Edit);
    EXPECT_EQ(window.descricao->text(), QStringLiteral("LENTES DE CONTATO"));
    window.salvar->click();
    EXPECT_EQ(window.grupo.state(), data::DatasetState::Browse);
    EXPECT_EQ(db.main().scalar(QStringLiteral("SELECT Descricao FROM grupo WHERE CodigoGrupo = 1")).toString(),
              QStringLiteral("LENTES DE CONTATO"));

    // A new row with an empty description is refused with a message, nothing written.
    window.incluir->click();
    EXPECT_EQ(window.grupo.state(), data::DatasetState::Insert);
    window.salvar->click();
    // Exactly one warning is expected, and the row stays in Insert so the same new row can be
    // filled in and saved.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Descrição em Branco !!!")});
    EXPECT_EQ(window.grupo.state(), data::DatasetState::Insert);
    window.descricao->setFocus();
    QTest::keyClicks(window.descricao, "solares");
    window.desconto->setFocus();
    QTest::keyClicks(window.desconto, "7,5");
    window.salvar->click();
    EXPECT_EQ(db.main().scalar(QStringLiteral("SELECT desconto FROM grupo WHERE Descricao = 'SOLARES'")).toDouble(), 7.5);
    // The key is generated by the database, so the test only checks that it is above the two
    // inserted codes.
    EXPECT_GT(window.grupo.value("CodigoGrupo").toInt(), 2); // the key read back
    EXPECT_EQ(model->rowCount(), 3);
}

TEST(RegisterExampleTest, NumberBoxesTakeTheCommaRefuseTextAndShowTheirMaskOnLeaving)
{
    TestDatabase db;
    db.main().execute(QStringLiteral("INSERT INTO grupo (CodigoGrupo, Descricao, desconto) VALUES (1, 'LENTES', 0)"));
    ScriptedMessages messages;
    GroupRegister window(db.main());
    window.show();
    // Making the window active lets setFocus move focus between the boxes, so leaving the number
    // box actually happens.
    QApplication::setActiveWindow(&window);
    struct Case
    {
        QString keys;
        bool keypadPoint; // the last "." comes from the numeric keypad
        double stored;
        QString shownAfter;
        QStringList said;
    };
    // Each letter of 12abc is refused with its own warning, three in all, and the value stays 12;
    // the keypad period in 1234.5 counts as the decimal separator.
    const QList<Case> cases = {
        {QStringLiteral("1.25"), false, 1.25, QStringLiteral("1,25"), {}},     // a point as the only separator
        {QStringLiteral("7,5"), false, 7.5, QStringLiteral("7,50"), {}},
        {QStringLiteral("1234.5"), true, 1234.5, QStringLiteral("1.234,50"), {}},
        {QStringLiteral("12abc"), false, 12, QStringLiteral("12,00"), QStringList(3, QStringLiteral("Digite somente números"))},
    };
    for (const Case &c : cases) {
        messages.shown.clear();
        window.desconto->setFocus();
        window.desconto->selectAll();
        // Select-all then Backspace empties the box before each case's keys are typed.
        QTest::keyClick(window.desconto, Qt::Key_Backspace);
        for (const QChar ch : c.keys) {
            if (ch == QLatin1Char('.') && c.keypadPoint)
                QTest::keyClick(window.desconto, Qt::Key_Period, Qt::KeypadModifier);
            else
                QTest::keyClicks(window.desconto, QString(ch));
        }
        EXPECT_DOUBLE_EQ(window.grupo.number("desconto"), c.stored) << c.keys.toStdString();
        EXPECT_EQ(messages.texts(), c.said) << c.keys.toStdString();
        window.descricao->setFocus(); // leaving the box shows the mask
        EXPECT_EQ(window.desconto->text(), c.shownAfter) << c.keys.toStdString();
    }
    window.salvar->click();
    // The last case left 12 in the box, so saving writes 12.
    EXPECT_EQ(db.main().scalar(QStringLiteral("SELECT desconto FROM grupo WHERE CodigoGrupo = 1")).toDouble(), 12.0);
}

TEST(RegisterExampleTest, AChoiceClickedIntoEditingShowsWhatWillBeSaved)
{
    TestDatabase db;
    db.main().execute(QStringLiteral("INSERT INTO grupo (CodigoGrupo, Descricao, relatorios) VALUES (1, 'LENTES', 'S')"));
    ScriptedMessages messages;
    data::Dataset grupo(&db.main(), QStringLiteral("tbGrupo"));
    grupo.setTableName(QStringLiteral("grupo"));
    grupo.open();
    QWidget window;
    auto *sim = new QRadioButton(QStringLiteral("Sim"), &window);
    auto *nao = new QRadioButton(QStringLiteral("Não"), &window);
    auto *choice = new QButtonGroup(&window);
    choice->addButton(sim);
    choice->addButton(nao);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(sim);
    layout->addWidget(nao);
    ui::FieldBinder binder(&grupo);
    // The values follow the order the buttons were added, S for sim and N for nao, which is why
    // the stored S checks sim on opening.
    binder.bind(choice, QStringLiteral("relatorios"), {QStringLiteral("S"), QStringLiteral("N")});
    window.show();
    ASSERT_TRUE(sim->isChecked());

    QTest::mouseClick(nao, Qt::LeftButton); // the first click puts the saved row into editing
    EXPECT_EQ(grupo.state(), data::DatasetState::Edit);
    EXPECT_EQ(grupo.text("relatorios"), QStringLiteral("N"));
    EXPECT_TRUE(nao->isChecked());
    EXPECT_FALSE(sim->isChecked());
    grupo.post();
    // After the post the checked button still matches the saved N.
    EXPECT_TRUE(nao->isChecked());
    EXPECT_EQ(db.main().scalar(QStringLiteral("SELECT relatorios FROM grupo WHERE CodigoGrupo = 1")).toString(), QStringLiteral("N"));
}

} // namespace
