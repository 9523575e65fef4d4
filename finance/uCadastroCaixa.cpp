/*
 * The cash register window for this desktop's register: a button bar, a status label, a read-only
 * grid of the open opening's movements and a totals label. Each button carries a program code and
 * a number, like the CAI 1 that programa() gives. atualiza is the one refresh path: it reloads the
 * open opening into m_abertura and redraws everything, and every action that writes (abre,
 * sangria, suprimento, fecha) ends by calling it. fecha also calls it first, so it acts on the
 * opening as it is now in the database. reimprime and relatorio only read.
 */
#include "finance/uCadastroCaixa.h"
#include "app/uDM.h"
#include "common/Janelas.h"
#include "common/Listagem.h"
#include "common/RelatorioPeriodo.h"
#include "common/UsuarioAtual.h"
#include "common/uDigiteValores.h"
#include "finance/uFechamentoCaixa.h"
#include "finance/uTurno.h"
#include "platform/core/Errors.h"
#include "platform/system/Clock.h"
#include "platform/ui/Format.h"
#include "platform/ui/Command.h"
#include "platform/ui/LookupWindow.h"
#include "platform/ui/MessageService.h"
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Columns 0 to 4 hold text, 5 the value, 6 the change. From kPrimeiraEspecie on, element e of
// EsperadoPorEspecie goes to column 7 + e, so these five species headers are read in that list's
// order.
const QStringList kColunasMovimento = {QStringLiteral("Hora"),      QStringLiteral("Doc."),
                                       QStringLiteral("Descrição"), QStringLiteral("Espécie"), QStringLiteral("E/S"),
                                       QStringLiteral("Valor"),   QStringLiteral("Troco"),     QStringLiteral("Dinheiro"),
                                       QStringLiteral("Cartão Déb."), QStringLiteral("Cartão Créd."), QStringLiteral("Cheque"),
                                       QStringLiteral("PIX/Transf.")};
// Index of the first species column, right after "Troco".
constexpr int kPrimeiraEspecie = 7;

} // namespace

// The window factory together with the program code and number that the launcher is given.
InicioDoPrograma TFrmCadastroCaixa::programa()
{
    return {[] { return std::make_unique<TFrmCadastroCaixa>(); }, QStringLiteral("CAI"), 1};
}

// m_numCaixa is read from the local config once and used by the subtitle and by every action in
// this window.
TFrmCadastroCaixa::TFrmCadastroCaixa(QWidget *parent)
    : JanelaDoPrograma(QStringLiteral("TFrmCadastroCaixa"), QStringLiteral("Cadastro e Manutenção Caixa"), parent),
      m_numCaixa(DM->config().local.numCaixa)
{
    setSubtitulo(QStringLiteral("%1  -  Caixa Nº %2  -  Usuário: %3").arg(DM->nomeLoja(), m_numCaixa, usuario::nome()));
    const QString cai = QStringLiteral("CAI");
    // Most buttons use program code CAI with a number from 2 to 6. Atualizar gets an empty code
    // and 0.
    adicionaBotao(QStringLiteral("btnAbrir"), QStringLiteral("&Abrir Caixa"), QStringLiteral("abrir"), cai, 2, [this] { abre(); });
    adicionaBotao(QStringLiteral("btnSangria"), QStringLiteral("Sa&ngria"), QStringLiteral("retirada"), cai, 3, [this] { sangria(); });
    adicionaBotao(QStringLiteral("btnSuprimento"), QStringLiteral("Su&primento"), QStringLiteral("entrada"), cai, 3, [this] { suprimento(); });
    adicionaBotao(QStringLiteral("btnFechar"), QStringLiteral("&Fechar Caixa"), QStringLiteral("caixa"), cai, 4, [this] { fecha(); });
    adicionaBotao(QStringLiteral("btnAtualizar"), QStringLiteral("At&ualizar"), QStringLiteral("atualizar"), {}, 0, [this] { atualiza(); });
    adicionaBotao(QStringLiteral("btnTurnos"), QStringLiteral("&Turnos"), QStringLiteral("turno"), cai, 5, [] { AbreModal<TFrmTurno>(); });
    adicionaBotao(QStringLiteral("btnReimprimir"), QStringLiteral("Re&imprimir Fechamento"), QStringLiteral("imprimir"), cai, 6,
                  [this] { reimprime(); });
    adicionaBotao(QStringLiteral("btnRelatorio"), QStringLiteral("&Relatório de Caixas"), QStringLiteral("relatorio"), cai, 6,
                  [this] { relatorio(); });

    auto *pagina = new QWidget;
    lblSituacao = new QLabel(pagina);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    lblSituacao->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold; color: #1c3f94; padding: 6px;"));
    // The column count comes from the header list, so adding a header also adds a column.
    grdMovimentos = new QTableWidget(0, int(kColunasMovimento.size()), pagina);
    grdMovimentos->setObjectName(QStringLiteral("grdMovimentos"));
    grdMovimentos->setHorizontalHeaderLabels(kColunasMovimento);
    grdMovimentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMovimentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMovimentos->verticalHeader()->hide();
    // Only the description column stretches. The other columns keep their width.
    grdMovimentos->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    lblTotais = new QLabel(pagina);
    lblTotais->setObjectName(QStringLiteral("lblTotais"));
    lblTotais->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px;"));
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(lblSituacao);
    // Stretch factor 1 gives the grid all the height the two labels leave free.
    layout->addWidget(grdMovimentos, 1);
    layout->addWidget(lblTotais);
    setPagina(pagina);
    ui::runCommand([this] { atualiza(); });
}

// The timestamp passed to every write, built from the platform clock's date and time of day.
QDateTime TFrmCadastroCaixa::agora() const
{
    return QDateTime(sys::today(), sys::timeOfDay());
}

// Rebuilds the whole view from the database. Nothing is kept between calls except what gets
// reloaded here.
void TFrmCadastroCaixa::atualiza()
{
    data::Connection &c = DM->MyConnection1;
    // An empty optional means the register has no open opening. fecha depends on this value being
    // fresh.
    m_abertura = AberturaAbertaDoCaixa(c, m_numCaixa);
    // The grid and totals are cleared before the early return, so a closed register shows no rows
    // left over from an earlier opening.
    grdMovimentos->setRowCount(0);
    lblTotais->clear();
    if (!m_abertura) {
        lblSituacao->setText(QStringLiteral("Caixa %1 FECHADO").arg(m_numCaixa));
        return;
    }
    const AberturaCaixa &a = *m_abertura;
    lblSituacao->setText(QStringLiteral("Caixa %1 ABERTO desde %2 às %3 por %4  -  Turno %5  -  Fundo de troco R$ %6")
                             .arg(m_numCaixa, ui::formatDate(a.dataAbertura), a.horaAbertura, a.usuario, a.turno.toString(),
                                  Centavos::deReais(a.troco).texto()));
    const QList<LinhaCaixa> linhas = MovimentosDaAbertura(c, a);
    // Repaints are off while the grid is filled row by row, and are turned back on after the loop.
    grdMovimentos->setUpdatesEnabled(false);
    grdMovimentos->setRowCount(int(linhas.size()));
    // acumulado grows by one line's totals per row. The species columns of row r therefore show
    // the expected balance after every movement up to and including r, not that row alone.
    TotaisCaixa acumulado;
    int r = 0;
    for (const LinhaCaixa &l : linhas) {
        acumulado += TotaisDoCaixa({l}, {});
        const QList<ContagemEspecie> saldo = EsperadoPorEspecie(acumulado);
        // Only the first five characters of the time are kept. The E/S flag is upper-cased so a
        // lower-case flag still displays and compares the same.
        const QStringList textos = {l.hora.left(5), l.codigoNota, l.descricao, l.especie, l.es.toUpper()};
        for (int col = 0; col < textos.size(); ++col)
            grdMovimentos->setItem(r, col, CelulaDaLista(textos.at(col)));
        // For an exit ("S" after upper-casing) the Valor column shows the debit. For any other
        // flag it shows valor.
        grdMovimentos->setItem(r, 5, CelulaDaLista(Centavos::deReais(l.es.toUpper() == QLatin1String("S") ? l.debito : l.valor).texto(), true));
        grdMovimentos->setItem(r, 6, CelulaDaLista(Centavos::deReais(l.troco).texto(), true));
        for (int e = 0; e < saldo.size(); ++e)
            grdMovimentos->setItem(r, kPrimeiraEspecie + e, CelulaDaLista(saldo.at(e).esperado.texto(), true));
        ++r;
    }
    grdMovimentos->setUpdatesEnabled(true);
    // Jumps to the newest movement, which is the last row.
    if (r > 0)
        grdMovimentos->scrollToBottom();
    // The footer uses the final running total. With no rows it is built from an empty TotaisCaixa.
    const QList<ContagemEspecie> saldo = EsperadoPorEspecie(acumulado);
    QStringList partes;
    for (const ContagemEspecie &e : saldo)
        partes << QStringLiteral("%1: R$ %2").arg(e.especie, e.esperado.texto());
    // Reads, for example, "3 movimentos  -  " followed by each species and its expected amount,
    // separated by three spaces.
    lblTotais->setText(QStringLiteral("%1 movimentos  -  ").arg(r) + partes.join(QStringLiteral("   ")));
}

// The shift is taken from the current time of day. Its description comes from the turno table, and
// an unknown shift gives an empty text.
void TFrmCadastroCaixa::abre()
{
    const QVariant turno = TurnoDaHora(DM->MyConnection1, sys::timeOfDay());
    const QString descricao =
        DM->MyConnection1.scalar(QStringLiteral("SELECT descricao FROM turno WHERE controle = :t"), {{QStringLiteral("t"), turno}}).toString();
    // Register, shift and user are shown with fixed values. The change fund starts at the local
    // config's troco and is the only entry whose value is passed on.
    TFrmDigiteValores janela(QStringLiteral("TFrmAbreCaixa"), QStringLiteral("Abertura do Caixa"),
                             {{QStringLiteral("edtNumCaixa"), QStringLiteral("Nº do Caixa"), m_numCaixa, false, true},
                              {QStringLiteral("edtTurno"), QStringLiteral("Turno"), QStringLiteral("%1 %2").arg(turno.toString(), descricao), false, true},
                              {QStringLiteral("edtUsuario"), QStringLiteral("Usuário"), usuario::nome(), false, true},
                              {QStringLiteral("edtTroco"), QStringLiteral("Fundo de &Troco R$"), Centavos::deReais(DM->config().local.troco).texto(),
                               true}},
                             this);
    // Cancelling writes nothing and leaves the view as it was.
    if (!janela.pergunta())
        return;
    // AbreCaixa receives the register, the typed change fund, the user, the machine and the
    // current timestamp. The shift shown above is not passed.
    AbreCaixa(DM->MyConnection1, {m_numCaixa, janela.valor(QStringLiteral("edtTroco")), usuario::nome(), usuario::maquina()}, agora());
    atualiza();
}

// Asks for a value and a reason, then records the withdrawal against this register and refreshes.
void TFrmCadastroCaixa::sangria()
{
    TFrmDigiteValores janela(QStringLiteral("TFrmSangria"), QStringLiteral("Sangria do Caixa"),
                             {{QStringLiteral("edtValor"), QStringLiteral("&Valor R$"), {}, true},
                              {QStringLiteral("edtMotivo"), QStringLiteral("&Motivo"), {}, false, false, 41, true}},
                             this);
    if (!janela.pergunta())
        return;
    LancaSangria(DM->MyConnection1, m_numCaixa, janela.valor(QStringLiteral("edtValor")), janela.texto(QStringLiteral("edtMotivo")),
                 usuario::nome(), agora());
    atualiza();
}

// Mirrors sangria but records a supply through LancaSuprimento.
void TFrmCadastroCaixa::suprimento()
{
    TFrmDigiteValores janela(QStringLiteral("TFrmSuprimento"), QStringLiteral("Suprimento do Caixa"),
                             {{QStringLiteral("edtValor"), QStringLiteral("&Valor R$"), {}, true},
                              {QStringLiteral("edtMotivo"), QStringLiteral("&Motivo"), {}, false, false, 38, true}},
                             this);
    if (!janela.pergunta())
        return;
    LancaSuprimento(DM->MyConnection1, m_numCaixa, janela.valor(QStringLiteral("edtValor")), janela.texto(QStringLiteral("edtMotivo")),
                    usuario::nome(), agora());
    atualiza();
}

void TFrmCadastroCaixa::fecha()
{
    // Reloads first, so a register closed elsewhere since the last refresh is refused here.
    atualiza();
    if (!m_abertura)
        throw RuleError(QStringLiteral("O Caixa %1 não está aberto !!!").arg(m_numCaixa));
    QList<TFrmDigiteValores::Campo> campos;
    // nomes and rotulos are paired by index, and nomes is paired with the EsperadoPorEspecie list
    // at the assignment below.
    const QStringList nomes = {QStringLiteral("edtDinheiro"), QStringLiteral("edtCartaoDebito"), QStringLiteral("edtCartaoCredito"),
                               QStringLiteral("edtCheque"), QStringLiteral("edtPix")};
    const QStringList rotulos = {QStringLiteral("&Dinheiro R$"), QStringLiteral("Cartão Dé&bito R$"), QStringLiteral("Cartão C&rédito R$"),
                                 QStringLiteral("C&heque R$"), QStringLiteral("&PIX/Transferência R$")};
    for (int i = 0; i < nomes.size(); ++i)
        campos.push_back({nomes.at(i), rotulos.at(i), {}, true});
    TFrmDigiteValores contagem(QStringLiteral("TFrmContagemCaixa"), QStringLiteral("Contagem do Caixa %1").arg(m_numCaixa), campos, this);
    if (!contagem.pergunta())
        return;
    // Called with empty totals only to get the species list. Each entry's counted amount is then
    // filled from the dialog field with the same index.
    QList<ContagemEspecie> contado = EsperadoPorEspecie({});
    for (int i = 0; i < contado.size(); ++i)
        contado[i].contado = contagem.valor(nomes.at(i));
    // The closing window gets the opening's controle and the counts. The refresh afterwards runs
    // whether or not the closing was completed.
    AbreModal<TFechamentoCaixa>(m_abertura->controle, contado, this);
    atualiza();
}

void TFrmCadastroCaixa::reimprime()
{
    data::Dataset fechamentos(&DM->MyConnection1, QStringLiteral("qryFechamentos"));
    // Only closed openings of this register, newest first, read-only and fetched in pages of 200.
    fechamentos.setSql(QStringLiteral("SELECT Controle, DataAbertura, HoraAbertura, UsuarioCaixa, DataFechamento, HoraFechamento, UsuarioFechamento "
                                      "FROM abrefechacaixa WHERE NumCaixa = :caixa AND DataFechamento IS NOT NULL ORDER BY Controle DESC"));
    fechamentos.setParam(QStringLiteral("caixa"), m_numCaixa);
    fechamentos.setPageSize(200);
    fechamentos.setReadOnly(true);
    ui::LookupWindow::Options o;
    o.className = QStringLiteral("TFrmEscolheFechamento");
    o.title = QStringLiteral("Reimpressão do Fechamento");
    o.header = QStringLiteral("Fechamentos do Caixa %1").arg(m_numCaixa);
    o.columns = {{QStringLiteral("Controle"), QStringLiteral("Abertura Nº"), {}, 90},
                 {QStringLiteral("DataAbertura"), QStringLiteral("Aberto em"), QStringLiteral("dd/mm/yyyy"), 90},
                 {QStringLiteral("UsuarioCaixa"), QStringLiteral("Aberto por"), {}, 140},
                 {QStringLiteral("DataFechamento"), QStringLiteral("Fechado em"), QStringLiteral("dd/mm/yyyy"), 90},
                 {QStringLiteral("HoraFechamento"), QStringLiteral("Hora"), {}, 70},
                 {QStringLiteral("UsuarioFechamento"), QStringLiteral("Fechado por")}};
    o.codeItem = QStringLiteral("Nº da Abertura");
    o.descriptionItem = QStringLiteral("Aberto por");
    o.codeField = QStringLiteral("Controle");
    o.descriptionField = QStringLiteral("UsuarioCaixa");
    // Stays 0 unless a row is chosen. Since it must be positive before reprinting, closing the
    // lookup without a choice prints nothing.
    int escolhida = 0;
    {
        ui::LookupWindow janela(&fechamentos, o, this);
        // The lambda captures escolhida by reference. The block keeps janela, and with it
        // onChoose, from outliving this call.
        janela.onChoose = [&escolhida](data::Dataset &rows) { escolhida = rows.value(QStringLiteral("Controle")).toInt(); };
        ui::messages().execModal(janela);
    }
    if (escolhida > 0)
        ReimprimeFechamento(escolhida);
}

void TFrmCadastroCaixa::relatorio()
{
    // RelatorioDoPeriodo asks for the period and calls this lambda with its two dates. These fill
    // the :inicio and :fim parameters of the listing's SQL.
    RelatorioDoPeriodo([](const QDate &inicial, const QDate &final) {
        Listagem l;
        l.titulo = QStringLiteral("Aberturas e Fechamentos de Caixa");
        l.sql = SqlDasAberturasDoPeriodo();
        l.parametros = {{QStringLiteral("inicio"), inicial}, {QStringLiteral("fim"), final}};
        l.chave = {QStringLiteral("Controle")};
        l.paisagem = true;
        l.linhasDoTitulo = {QStringLiteral("Período: ") + TextoDoPeriodo(inicial, final)};
        const QString dinheiro = Centavos::mascara();
        l.colunas = {{QStringLiteral("Caixa"), QStringLiteral("NumCaixa"), 12},
                     {QStringLiteral("Abertura"), QStringLiteral("DataAbertura"), 20, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                     {QStringLiteral("Hora"), QStringLiteral("HoraAbertura"), 14},
                     {QStringLiteral("Aberto por"), QStringLiteral("UsuarioCaixa"), 26},
                     {QStringLiteral("Turno"), QStringLiteral("turno"), 10, Qt::AlignRight},
                     {QStringLiteral("Fundo"), QStringLiteral("troco"), 18, Qt::AlignRight, dinheiro},
                     {QStringLiteral("Fechamento"), QStringLiteral("DataFechamento"), 20, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                     {QStringLiteral("Fechado por"), QStringLiteral("UsuarioFechamento"), 26},
                     {QStringLiteral("Dinheiro"), QStringLiteral("TotalDineiro"), 20, Qt::AlignRight, dinheiro},
                     {QStringLiteral("C.Débito"), QStringLiteral("TotalCartaoDebito"), 20, Qt::AlignRight, dinheiro},
                     {QStringLiteral("C.Crédito"), QStringLiteral("TotalCartaoCredito"), 20, Qt::AlignRight, dinheiro},
                     {QStringLiteral("Cheque"), QStringLiteral("TotalCheque"), 20, Qt::AlignRight, dinheiro},
                     {QStringLiteral("Crediário"), QStringLiteral("TotalCreditoLoja"), 20, Qt::AlignRight, dinheiro}};
        // The summary counts the openings and sums the five totals columns named here, the same
        // fields shown as money columns above.
        l.rotuloContagem = QStringLiteral("Total de Aberturas : ");
        l.somasDoResumo = {QStringLiteral("TotalDineiro"), QStringLiteral("TotalCartaoDebito"), QStringLiteral("TotalCartaoCredito"),
                           QStringLiteral("TotalCheque"), QStringLiteral("TotalCreditoLoja")};
        return MontaListagem(DM->MyConnection1, DM->nomeLoja(), l);
    });
}
