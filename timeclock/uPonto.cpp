/*
 * Builds the time clock's three dialogs (clock-in, correction of an employee's marks and day
 * sheet, and report options) and the day-sheet report itself. The dialogs work through
 * DM->MyConnection1 and the functions of Ponto.h. Clock-in calls BatePonto, while the correction
 * search and report printing first refill pontocontadortemp with PreencheFolhaDePonto and then
 * read it back. Button handlers run through ui::runCommand, which shows a thrown error as a
 * message instead of letting it leave the slot. Dates start from sys::today() and times come from
 * sys::now(), so a fixed clock drives both.
 */
#include "timeclock/uPonto.h"
#include "app/uDM.h"
#include "common/FaixaTitulo.h"
#include "common/Funcoes.h"
#include "common/Janelas.h"
#include "common/Permissao.h"
#include "common/RelatorioPeriodo.h"
#include "platform/ui/ComboFill.h"
#include "platform/core/Errors.h"
#include "platform/report/Columns.h"
#include "platform/report/Preview.h"
#include "platform/system/Clock.h"
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Format.h"
#include "platform/ui/SearchBox.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Widgets.h"
#include "timeclock/Ponto.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Date field that starts on the clock's today, is shown as day/month/year, and has a calendar
// popup.
QDateEdit *hoje(QWidget *pai, const char *nome)
{
    auto *d = new QDateEdit(sys::today(), pai);
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// Editable so a name can be typed to find an employee, while NoInsert keeps typed text from adding
// items. Loading runs through runCommand, so a failed query is reported instead of escaping the
// constructor.
QComboBox *escolhaDeFuncionario(QWidget *pai)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QStringLiteral("cbFuncionario"));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    ui::runCommand([c] { CarregaFuncionariosAtivos(c); });
    return c;
}

} // namespace

// Lists only active employees, sorted by name, with the code as item data. An inactive employee
// can still clock in but cannot be chosen here.
void CarregaFuncionariosAtivos(QComboBox *combo)
{
    ui::fillCombo(combo, DM->MyConnection1,
                  QStringLiteral("SELECT CodigoFuncionario, NomeFuncionario FROM funcionario WHERE Ativo = 'S' ORDER BY NomeFuncionario"));
}

// The password field drives BatePonto, the detail panel shows the mark just taken, and qryMarcas
// lists that day's marks for the same password. Two timers run while the window is open: the
// header clock every second and the list refresh every 15 seconds. done stops both.
TFrmPontootica::TFrmPontootica(QWidget *parent) : QDialog(parent), qryMarcas(&DM->MyConnection1, QStringLiteral("qryMarcas"))
{
    setObjectName(QStringLiteral("TFrmPontootica"));
    setWindowTitle(QStringLiteral("Ponto do Funcionário"));
    resize(900, 620);
    setWindowState(Qt::WindowMaximized);
    // Filtered by the trimmed password, as BatePonto stores it, so the grid shows the marks of the
    // employee who just clocked in. Ordering by hour and then id keeps marks in the same second in
    // a stable order.
    qryMarcas.setSql(QStringLiteral("SELECT id, data, hora, nomefuncionario FROM ponto WHERE data = :data AND senha = :senha ORDER BY hora, id"));
    qryMarcas.setReadOnly(true);

    QWidget *faixa = FaixaComFechar(this, QStringLiteral("Ponto do Funcionário"), &lblCabecalho);
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setMaxLength(5);
    ui::forceUpperCase(edtSenha);
    btnLocalizar = new QPushButton(QStringLiteral("Bater Ponto"), this);
    btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    btnLocalizar->setToolTip(QStringLiteral("Localizar Funcionario"));
    btnLocalizar->setMinimumHeight(48);
    btnLocalizar->setAutoDefault(false);
    connect(btnLocalizar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { bater(); }); });
    auto *senha = new QHBoxLayout;
    senha->addWidget(new QLabel(QStringLiteral("Senha do Funcionario"), this));
    senha->addWidget(edtSenha);
    senha->addWidget(btnLocalizar);
    senha->addStretch();

    pnlDetalhe = new QWidget(this);
    pnlDetalhe->setObjectName(QStringLiteral("pnlDetalhe"));
    auto *d = new QGridLayout(pnlDetalhe);
    lblNome = new QLabel(pnlDetalhe);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblData = new QLabel(pnlDetalhe);
    lblData->setObjectName(QStringLiteral("lblData"));
    lblHora = new QLabel(pnlDetalhe);
    lblHora->setObjectName(QStringLiteral("lblHora"));
    imgFoto = new QLabel(pnlDetalhe);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setFixedSize(120, 150);
    imgFoto->setFrameShape(QFrame::Box);
    d->addWidget(new QLabel(QStringLiteral("Nome do Funcionario"), pnlDetalhe), 0, 0);
    d->addWidget(lblNome, 0, 1);
    d->addWidget(new QLabel(QStringLiteral("Data"), pnlDetalhe), 1, 0);
    d->addWidget(lblData, 1, 1);
    d->addWidget(new QLabel(QStringLiteral("Hora"), pnlDetalhe), 2, 0);
    d->addWidget(lblHora, 2, 1);
    d->addWidget(imgFoto, 0, 2, 4, 1);
    d->setColumnStretch(1, 1);
    // Stays hidden until the first successful mark.
    pnlDetalhe->hide();

    grdMarcas = ui::dataGrid(this, QStringLiteral("grdMarcas"), &qryMarcas,
                             {{QStringLiteral("data"), QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy"), 100},
                              {QStringLiteral("hora"), QStringLiteral("Hora"), {}, 90},
                              {QStringLiteral("nomefuncionario"), QStringLiteral("Nome do Funcionario"), {}, 300}});
    auto *alteracao = new QPushButton(QStringLiteral("Alteração"), this);
    alteracao->setObjectName(QStringLiteral("btnAlteracao"));
    auto *relatorios = new QPushButton(QStringLiteral("Relatórios"), this);
    relatorios->setObjectName(QStringLiteral("btnRelatorios"));
    for (QPushButton *b : {alteracao, relatorios})
        b->setAutoDefault(false);
    connect(alteracao, &QPushButton::clicked, this, [] {
        ui::runCommand([] {
            // The correction window opens only if VerificaPermissao returns. The rule and level 2
            // are checked again on every click.
            VerificaPermissao(permissoes::get(QStringLiteral("UTI")), 2);
            janelas::open(QStringLiteral("TFrmAlteracaoPonto"));
        });
    });
    connect(relatorios, &QPushButton::clicked, this, [] { ui::runCommand([] { janelas::open(QStringLiteral("TOpPontoFunc")); }); });
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(alteracao);
    botoes->addWidget(relatorios);
    botoes->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(faixa);
    layout->addLayout(senha);
    layout->addWidget(pnlDetalhe);
    layout->addWidget(grdMarcas, 1);
    layout->addLayout(botoes);

    relogio = new QTimer(this);
    connect(relogio, &QTimer::timeout, this, &TFrmPontootica::mostraHora);
    relogio->start(1000);
    atualizacao = new QTimer(this);
    // Refreshes only once a mark has opened the list; before the first mark there is nothing to
    // read.
    connect(atualizacao, &QTimer::timeout, this, [this] {
        if (qryMarcas.isOpen())
            ui::runCommand([this] { qryMarcas.refresh(); });
    });
    atualizacao->start(15000);
    edtSenha->setFocus();
}

// Header text with the date spelled out by DataExtenso(1, ...) and the time to the second.
void TFrmPontootica::mostraHora()
{
    const QDateTime agora = sys::now();
    lblCabecalho->setText(QStringLiteral("Data / Hora: ") + DataExtenso(1, agora.date()) + QStringLiteral(" - ")
                          + agora.time().toString(QStringLiteral("HH:mm:ss")));
}

// The field is read before BatePonto so that the same text, trimmed, filters the list. On a
// refusal, the field is cleared if it held anything and gets the focus back, and the error is
// rethrown so runCommand shows the message. The detail panel keeps the last successful mark.
void TFrmPontootica::bater()
{
    const QString senha = edtSenha->text();
    try {
        const MarcaPonto m = BatePonto(DM->MyConnection1, senha, sys::now());
        // Closed and reopened so the new parameters take effect.
        qryMarcas.close();
        qryMarcas.setParam(QStringLiteral("data"), m.data);
        qryMarcas.setParam(QStringLiteral("senha"), senha.trimmed());
        qryMarcas.open();
        lblNome->setText(m.nome);
        lblData->setText(ui::formatDate(m.data));
        lblHora->setText(m.hora.toString(QStringLiteral("HH:mm:ss")));
        QPixmap foto;
        foto.loadFromData(m.foto);
        // A missing or unreadable photo leaves the picture empty; otherwise it is scaled into the
        // 120 by 150 frame with its proportions kept.
        imgFoto->setPixmap(foto.isNull() ? QPixmap() : foto.scaled(imgFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        pnlDetalhe->show();
        edtSenha->clear();
    } catch (const RuleError &) {
        if (!senha.isEmpty())
            edtSenha->clear();
        edtSenha->setFocus();
        throw;
    }
}

// The timers stop and the list closes before the dialog ends, so no refresh runs against a closed
// window.
void TFrmPontootica::done(int result)
{
    relogio->stop();
    atualizacao->stop();
    qryMarcas.close();
    QDialog::done(result);
}

// qryPonto lists an employee's marks in a period and writes edits and deletions back to ponto by
// id. qryFolha shows the day sheet that pesquisa refills. Edits are posted before a new search and
// when the window closes.
TFrmAlteracaoPonto::TFrmAlteracaoPonto(QWidget *parent)
    : QDialog(parent), qryPonto(&DM->MyConnection1, QStringLiteral("qryPonto")), qryFolha(&DM->MyConnection1, QStringLiteral("qryFolha"))
{
    setObjectName(QStringLiteral("TFrmAlteracaoPonto"));
    setWindowTitle(QStringLiteral("Alteração Ponto do Funcionário"));
    resize(980, 640);
    qryPonto.setSql(QStringLiteral("SELECT id, data, codigofuncionario, nomefuncionario, hora FROM ponto WHERE data >= :inicial AND data <= :final "
                                   "AND codigofuncionario = :codigo ORDER BY data, hora, id"));
    // Changes go to ponto and find their row by id, so two marks with the same hour stay distinct.
    qryPonto.setUpdateTable(QStringLiteral("ponto"));
    qryPonto.setKeyFields({QStringLiteral("id")});
    qryFolha.setSql(QStringLiteral("SELECT id, data, hora, hora01, hora02, hora03, totalhoras FROM pontocontadortemp "
                                   "WHERE codigofuncionario = :codigo ORDER BY data, hora"));
    qryFolha.setReadOnly(true);

    QWidget *faixa = FaixaComFechar(this, QStringLiteral("Alteração Ponto do Funcionário"));
    dtpInicial = hoje(this, "dtpDataInicial");
    dtpFinal = hoje(this, "dtpDataFinal");
    cbFuncionario = escolhaDeFuncionario(this);
    auto *pesquisar = new QPushButton(QStringLiteral("&Pesquisa"), this);
    pesquisar->setObjectName(QStringLiteral("btnPesquisa"));
    pesquisar->setAutoDefault(false);
    connect(pesquisar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { pesquisa(); }); });
    auto *consulta = new QHBoxLayout;
    consulta->addWidget(new QLabel(QStringLiteral("Data Inicial"), this));
    consulta->addWidget(dtpInicial);
    consulta->addWidget(new QLabel(QStringLiteral("Data Final"), this));
    consulta->addWidget(dtpFinal);
    consulta->addWidget(new QLabel(QStringLiteral("Nome do Funcionario"), this));
    consulta->addWidget(cbFuncionario, 1);
    consulta->addWidget(pesquisar);

    // Only Hora carries the trailing true; it is the column corrections are typed into.
    grdPonto = ui::dataGrid(this, QStringLiteral("grdPonto"), &qryPonto,
                            {{QStringLiteral("data"), QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy"), 95},
                             {QStringLiteral("codigofuncionario"), QStringLiteral("Codigo"), QStringLiteral("0"), 60},
                             {QStringLiteral("nomefuncionario"), QStringLiteral("Nome do Funcionario"), {}, 220},
                             {QStringLiteral("hora"), QStringLiteral("Hora"), {}, 90, true}});
    // A right-click shows the grid's own actions, here only the deletion.
    grdPonto->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *excluir = new QAction(QStringLiteral("Excluir Registro"), grdPonto);
    excluir->setObjectName(QStringLiteral("mnuExcluirRegistro"));
    connect(excluir, &QAction::triggered, this, [this] { ui::runCommand([this] { excluiRegistro(); }); });
    grdPonto->addAction(excluir);
    // The sheet grid shows the four hours of each day. totalhoras has no column; the sum appears
    // in lblTotal.
    grdFolha = ui::dataGrid(this, QStringLiteral("grdFolha"), &qryFolha,
                            {{QStringLiteral("data"), QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy"), 95},
                             {QStringLiteral("hora"), QStringLiteral("Chegada Manhã"), {}, 110},
                             {QStringLiteral("hora01"), QStringLiteral("Saida Almoço"), {}, 110},
                             {QStringLiteral("hora02"), QStringLiteral("Retorno Almoço"), {}, 110},
                             {QStringLiteral("hora03"), QStringLiteral("Saida Tarde"), {}, 110}});
    lblTotalTitulo = new QLabel(QStringLiteral("Total de Horas"), this);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    // The title and the total stay hidden until the first search.
    lblTotalTitulo->hide();
    lblTotal->hide();
    auto *total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(lblTotalTitulo);
    total->addWidget(lblTotal);
    auto *grades = new QHBoxLayout;
    grades->addWidget(grdPonto, 1);
    grades->addWidget(grdFolha, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(faixa);
    auto *caixa = new QGroupBox(QStringLiteral("Digite os Dados para a Consulta:"), this);
    caixa->setLayout(consulta);
    layout->addWidget(caixa);
    layout->addLayout(grades, 1);
    layout->addLayout(total);
}

// The order matters. The pending edit is posted first, so both the mark list and the refilled
// sheet see the corrected hour. The sheet is filled before qryFolha is read, or the grid would
// show the previous fill.
void TFrmAlteracaoPonto::pesquisa()
{
    if (qryPonto.isEditing())
        qryPonto.post(); // a corrected hour is kept before the list is read again
    lblTotal->clear();
    // With no employee chosen the code is -1, so both searches still get a value for :codigo.
    const QVariant codigo = cbFuncionario->currentIndex() >= 0 ? cbFuncionario->currentData() : QVariant(-1);
    ui::runSearch(qryPonto, qryPonto.sql(),
                  QVariantMap{{QStringLiteral("inicial"), dtpInicial->date()}, {QStringLiteral("final"), dtpFinal->date()}, {QStringLiteral("codigo"), codigo}});
    // The combo's text is stored as the name on each sheet row.
    const QList<DiaPonto> dias =
        PreencheFolhaDePonto(DM->MyConnection1, codigo.toDouble(), cbFuncionario->currentText(), dtpInicial->date(), dtpFinal->date());
    ui::runSearch(qryFolha, qryFolha.sql(), QVariantMap{{QStringLiteral("codigo"), codigo}});
    lblTotal->setText(TextoDoTotal(dias));
    lblTotalTitulo->show();
    lblTotal->show();
}

// Does nothing without an open list and a current row. The list is refreshed even when the
// deletion is declined. The sheet grid is not touched and keeps the deleted mark's day until the
// next search.
void TFrmAlteracaoPonto::excluiRegistro()
{
    if (!qryPonto.isOpen() || qryPonto.currentRow() < 0)
        return;
    if (ui::messages().confirm(QStringLiteral("Exclusão"), QStringLiteral("Deseja excluir este registro?")))
        qryPonto.remove();
    qryPonto.refresh();
}

void TFrmAlteracaoPonto::done(int result)
{
    // A corrected hour still being typed is saved; one that cannot be is said and the window stays.
    if (qryPonto.isEditing() && !ui::runCommand([this] { qryPonto.post(); }))
        return;
    qryPonto.close();
    qryFolha.close();
    QDialog::done(result);
}

// Report options for an employee and a period; Ok runs imprimir through runCommand.
TOpPontoFunc::TOpPontoFunc(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TOpPontoFunc"));
    setWindowTitle(QStringLiteral("Opção de Relatorio Funcionario no Periodo"));
    cbFuncionario = escolhaDeFuncionario(this);
    dtpInicial = hoje(this, "dtpDataInicial");
    dtpFinal = hoje(this, "dtpDataFinal");
    // Creates btnOk and btnCancelar through its reference arguments, which is why btnOk can be
    // connected on the next line.
    QHBoxLayout *botoes = ui::okCancelRow(this, btnOk, btnCancelar);
    connect(btnOk, &QPushButton::clicked, this, [this] { ui::runCommand([this] { imprimir(); }); });
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nome do Funcionario"), cbFuncionario);
    form->addRow(QStringLiteral("Data Inicial"), dtpInicial);
    form->addRow(QStringLiteral("Data Final"), dtpFinal);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botoes);
    resize(460, 180);
}

// Refills the sheet without the id sort key. It then reads back only this employee's rows in the
// period and previews the report with the total of the returned days.
void TOpPontoFunc::imprimir()
{
    const QVariant codigo = cbFuncionario->currentIndex() >= 0 ? cbFuncionario->currentData() : QVariant(-1);
    const QString nome = cbFuncionario->currentText();
    const QList<DiaPonto> dias = PreencheFolhaDePonto(DM->MyConnection1, codigo.toDouble(), nome, dtpInicial->date(), dtpFinal->date(), false);
    if (dias.isEmpty())
        return; // no mark in the period: nothing printed, the dialog stays
    const auto folha = data::openQuery(DM->MyConnection1, QStringLiteral("qryFolha"),
                                       QStringLiteral("SELECT data, hora, hora01, hora02, hora03, totalhoras FROM pontocontadortemp "
                                                      "WHERE codigofuncionario = :codigo AND data >= :inicial AND data <= :final ORDER BY data, hora"),
                                       {{QStringLiteral("codigo"), codigo},
                                        {QStringLiteral("inicial"), dtpInicial->date()},
                                        {QStringLiteral("final"), dtpFinal->date()}});
    // The total comes from the days' minutes rather than from totalhoras, so it does not wrap past
    // 24 hours.
    report::preview(TRptPonto(*folha, nome, dtpInicial->date(), dtpFinal->date(), TextoDoTotal(dias), DM->nomeLoja()));
}

// Lays out the day-sheet report over rows with data, hora, hora01 to hora03 and totalhoras. It has
// a page header with the store, the employee and the period, one detail row per day with its hours
// and a signature line, and a summary with the row count and the given total text.
report::Document TRptPonto(const data::Dataset &folha, const QString &funcionario, const QDate &inicial, const QDate &final,
                           const QString &total, const QString &nomeLoja)
{
    using namespace report;
    Report r(QStringLiteral("Relatorio de Ponto do Funcionario"));
    // Landscape A4. largura 277 is the width used by the header line, the columns and the
    // right-aligned date and page fields.
    r.setPage(QPageSize::A4, QPageLayout::Landscape);
    const double largura = 277;
    Band &cabecalho = r.band(BandKind::PageHeader);
    cabecalho.height = 26;
    cabecalho.items << Report::text(nomeLoja, {0, 0, 200, 8}, 14, true)
                    << Report::text(QStringLiteral("Nome do Funcionario => ") + funcionario, {0, 9, 220, 6}, 10, true)
                    << Report::text(QStringLiteral("Relatorio de Ponto do Funcionario no Periodo: ") + TextoDoPeriodo(inicial, final),
                                    {0, 15, 220, 6}, 10, true)
                    << Report::system(ItemKind::Date, {largura - 45, 0, 45, 5}, QStringLiteral("Data: "), Qt::AlignRight)
                    << Report::system(ItemKind::PageCount, {largura - 45, 5, 45, 5}, QStringLiteral("Pagina: "), Qt::AlignRight)
                    << Report::line({0, 24, largura, 0.3});
    // assinatura is not a dataset field; its column only reserves room for the signature line.
    const ColumnTable colunas({{QStringLiteral("Data "), QStringLiteral("data"), 26, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                               {QStringLiteral("H.Inicio Dia"), QStringLiteral("hora"), 28},
                               {QStringLiteral("H.Saida Almoço"), QStringLiteral("hora01"), 30},
                               {QStringLiteral("H.Retorno Almoço"), QStringLiteral("hora02"), 32},
                               {QStringLiteral("H.Final Dia"), QStringLiteral("hora03"), 28},
                               {QStringLiteral("H.Total Dia"), QStringLiteral("totalhoras"), 26},
                               {QStringLiteral("Assinatura Funcionário"), QStringLiteral("assinatura"), 90}},
                              largura);
    Band &detalhe = r.band(BandKind::Detail);
    detalhe.height = 9;
    colunas.detail(detalhe);
    // Times as hh:mm:ss; the signature column stays blank.
    for (Item &i : detalhe.items) {
        if (i.field == QLatin1String("assinatura")) {
            i.kind = ItemKind::Text;
            i.text.clear();
        } else if (i.field != QLatin1String("data")) {
            // The field name is copied into the lambda, which runs at layout time for each row. A
            // null time prints as empty.
            const QString campo = i.field;
            i.kind = ItemKind::Expression;
            i.expression = [campo](const Context &c) {
                const QTime t = c.row.value(campo).toTime();
                return QVariant(t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString());
            };
        }
    }
    // A thin line across the signature column, placed 7 below the top of the 9-high row, for the
    // employee to sign on.
    detalhe.items << Report::line(colunas.rect(QStringLiteral("assinatura"), 7, 0.2));
    // Grouped by date, with the column titles in the group header. The sheet holds one row per
    // day, so the titles appear above each day's row.
    Group &dia = r.addGroup(QStringLiteral("data"), [](const Context &c) { return c.row.value(QStringLiteral("data")); });
    colunas.header(dia.header);
    Band &resumo = r.band(BandKind::Summary);
    resumo.height = 10;
    // Counts the detail rows, which is one per day placed.
    Item quantidade = Report::count(QStringLiteral("quantidade"), {0, 2, 100, 6}, QStringLiteral("Quantidade de Resgistros => "));
    quantidade.bold = true;
    resumo.items << Report::line({0, 1, largura, 0.3}) << quantidade
                 << Report::text(total, colunas.rect(QStringLiteral("totalhoras"), 2, 6), 9, true);
    // Named so the total can be found on the page by name.
    resumo.items.last().name = QStringLiteral("total");
    return r.layout(folha);
}
