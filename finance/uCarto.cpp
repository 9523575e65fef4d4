/*
 * Edits card records in the "cartao" table and searches them in a separate lookup dialog.
 * TfrmCarto fills the card-name list from the read-only "tipocartao" query and opens the table on
 * its first show. Its toolbar gates adding and deleting behind the "CMOC" permission group.
 * Closing the window closes both datasets. TfrmL_Cartao works on the same dataset by reference: it
 * sorts it by the chosen field, moves the current row to the first match, and on closing drops the
 * sort and returns to the row it found. If that lookup is not accepted, localizar puts the editor
 * back on the row it was on before.
 */
#include "finance/uCarto.h"
#include "platform/core/Centavos.h"
#include "app/uDM.h"
#include "common/Funcoes.h"
#include "common/Permissao.h"
#include "platform/ui/FormGrid.h"
#include "platform/ui/ComboFill.h"
#include "platform/core/SilentAbort.h"
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/KeyCommands.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/RegisterToolbars.h"
#include "platform/ui/Widgets.h"
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The permission group for this register: incluir checks it with level 2 and excluir with level 3.
const QString kGrupoCartao = QStringLiteral("CMOC");
} // namespace

TfrmCarto::TfrmCarto(QWidget *parent)
    : QDialog(parent), tbCartao(&DM->MyConnection1, QStringLiteral("tbCartao")), tbTipoCartao(&DM->MyConnection1, QStringLiteral("tbTipoCartao"))
{
    setObjectName(QStringLiteral("TfrmCarto"));
    setWindowTitle(QStringLiteral("Cadastro de Cartão"));
    resize(760, 420);
    tbCartao.setTableName(QStringLiteral("cartao"));
    tbCartao.setOrderBy(QStringLiteral("Contador"));
    tbCartao.setCheckUnchanged(true);
    // Read-only source of the card types, ordered by name, used only to fill cbNomeCartao.
    tbTipoCartao.setSql(QStringLiteral("SELECT CodigoCartao, NomeCartao FROM tipocartao ORDER BY NomeCartao"));
    tbTipoCartao.setReadOnly(true);

    barras = new ui::RegisterToolbars(&tbCartao, this);
    barras->addMain(QStringLiteral("Incluir"), [this] { incluir(); });
    barras->addMain(QStringLiteral("Excluir"), [this] { excluir(); });
    barras->addMain(QStringLiteral("Localizar"), [this] { localizar(); });
    barras->addMain(QStringLiteral("   Fechar   "), [this] { close(); });
    barras->addSaveCancel(QStringLiteral("Salvar"), QStringLiteral("  Cancelar  "));
    barras->addMoves({QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"), QStringLiteral("   Último   ")});

    auto *binder = new ui::FieldBinder(&tbCartao, this);
    auto *topo = new QGridLayout;
    // The code sits in the top row outside the tab but is still kept in campos, so incluir can
    // give it focus.
    QLineEdit *codigo = binder->addLineEdit(this, QStringLiteral("edtCodigoCartao"), QStringLiteral("CodigoCartao"));
    codigo->setFixedWidth(80);
    ui::enterAsTab(this, codigo);
    campos.insert(QStringLiteral("CodigoCartao"), codigo);
    cbNomeCartao = new QComboBox(this);
    cbNomeCartao->setObjectName(QStringLiteral("cbNomeCartao"));
    ui::enterAsTab(this, cbNomeCartao);
    topo->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
    topo->addWidget(codigo, 0, 1);
    topo->addWidget(new QLabel(QStringLiteral("Nome do Cartão"), this), 0, 2);
    topo->addWidget(cbNomeCartao, 0, 3);
    topo->setColumnStretch(3, 1);

    auto *pagina = new QWidget(this);
    auto *g = new QGridLayout(pagina);
    ui::FormGrid form(pagina, g);
    // Makes a bound line edit named "edt" plus the field and registers it in campos under the
    // field name. A largura of 0, as for Titular, leaves the width to the layout; a positive value
    // fixes it.
    auto caixa = [&](const QString &caption, const char *field, const ui::EditOptions &o, int largura) {
        QLineEdit *e = binder->addLineEdit(pagina, QStringLiteral("edt") + QLatin1String(field), QLatin1String(field), o);
        if (largura > 0)
            e->setFixedWidth(largura);
        ui::enterAsTab(this, e);
        form.add(caption, e);
        campos.insert(QLatin1String(field), e);
    };
    // Dates use an optional date edit named "dtp" plus the field, so a record may leave a date
    // such as DataQuitacao empty.
    auto data = [&](const QString &caption, const char *field) {
        QDateEdit *d = ui::optionalDateEdit(pagina, QStringLiteral("dtp") + QLatin1String(field));
        binder->bind(d, QLatin1String(field));
        ui::enterAsTab(this, d);
        form.add(caption, d, 1, Qt::AlignLeft);
        campos.insert(QLatin1String(field), d);
    };
    caixa(QStringLiteral("Titular"), "Titular", {.upperCase = true, .maxLength = 50}, 0);
    data(QStringLiteral("Data de Emissão"), "DataEmissao");
    data(QStringLiteral("Data de Vencimento"), "DataVenc");
    data(QStringLiteral("Data de Quitação"), "DataQuitacao");
    caixa(QStringLiteral("Valor R$"), "Valor", {.displayMask = Centavos::mascara()}, 120);
    caixa(QStringLiteral("Valor Pagto."), "Valopg", {.displayMask = Centavos::mascara()}, 120);
    caixa(QStringLiteral("Número"), "Numero", {.maxLength = 15}, 180);
    // Stretching the row below the last field keeps the fields packed at the top of the tab.
    g->setRowStretch(form.row(), 1);
    auto *paginas = new QTabWidget(this);
    paginas->addTab(pagina, QStringLiteral("Dados"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(barras);
    layout->addLayout(topo);
    layout->addWidget(paginas, 1);
    auto *teclas = new ui::KeyCommands(this);
    // Ctrl+F closes the window, the same as the Fechar button.
    teclas->add(Qt::CTRL | Qt::Key_F, [this] { close(); });

    binder->bind(cbNomeCartao, QStringLiteral("NomeCartao"));
    // The card's name is the type chosen in the list.
    tbCartao.beforePost = [this](data::Dataset &d) {
        // With no item chosen the index is -1, so an empty name is written instead of any text
        // left in the combo.
        data::setFittedText(d, QStringLiteral("NomeCartao"), cbNomeCartao->currentIndex() >= 0 ? cbNomeCartao->currentText() : QString());
    };
}

void TfrmCarto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show; this guard fills the combo and opens the table only once, and
    // the combo is filled before the table opens.
    if (tbCartao.isOpen())
        return;
    ui::runCommand([this] {
        ui::fillCombo(cbNomeCartao, tbTipoCartao, QStringLiteral("NomeCartao"));
        tbCartao.open();
    });
}

void TfrmCarto::incluir()
{
    VerificaPermissao(permissoes::get(kGrupoCartao), 2);
    tbCartao.append();
    campos.value(QStringLiteral("CodigoCartao"))->setFocus();
}

void TfrmCarto::excluir()
{
    VerificaPermissao(permissoes::get(kGrupoCartao), 3);
    // Deletes only when the table is open and has either a record being edited or at least one
    // row; otherwise nothing happens.
    if (tbCartao.isOpen() && (tbCartao.isEditing() || !tbCartao.isEmpty()))
        tbCartao.remove();
}

void TfrmCarto::localizar()
{
    if (!tbCartao.isOpen())
        return;
    // Keeps the current row's Contador so a cancelled lookup can return to it; with no current row
    // nothing is restored.
    const QVariant atual = tbCartao.currentRow() >= 0 ? tbCartao.value(QStringLiteral("Contador")) : QVariant();
    TfrmL_Cartao busca(tbCartao, this);
    // On Accepted nothing is done here, because the lookup moved the shared dataset itself and its
    // row stays current.
    if (ui::messages().execModal(busca) != QDialog::Accepted && atual.isValid())
        tbCartao.locate(QStringLiteral("Contador"), atual);
}

void TfrmCarto::done(int result)
{
    // Both datasets are closed on every way out, so the next show finds tbCartao closed and loads
    // the list and table again.
    tbCartao.close();
    tbTipoCartao.close();
    QDialog::done(result);
}

TfrmL_Cartao::TfrmL_Cartao(data::Dataset &cartoes, QWidget *parent) : QDialog(parent), m_cartoes(cartoes)
{
    setObjectName(QStringLiteral("TfrmL_Cartao"));
    setWindowTitle(QStringLiteral("Localizar Dados do Caixa"));
    resize(820, 480);

    auto *localizar = new QGroupBox(QStringLiteral("Localizar Por:"), this);
    // Each button's id is its Campo value, so the id from idClicked converts straight back to a
    // Campo in escolhe.
    rgLocalizar = new QButtonGroup(localizar);
    auto *opcoes = new QHBoxLayout(localizar);
    for (const auto &[campo, caption] : {std::pair{Numero, "Número"}, std::pair{DataEmissao, "Data Emissão"}, std::pair{NomeCartao, "Nome do Cliente"}}) {
        auto *r = new QRadioButton(QString::fromUtf8(caption), localizar);
        r->setObjectName(QStringLiteral("rbLocalizar") + QString::number(campo));
        rgLocalizar->addButton(r, campo);
        opcoes->addWidget(r);
    }
    // Numero starts checked, matching the Numero sort that showEvent applies.
    rgLocalizar->button(Numero)->setChecked(true);
    connect(rgLocalizar, &QButtonGroup::idClicked, this, [this](int id) { ui::runCommand([this, id] { escolhe(Campo(id)); }); });

    edtDados = new QLineEdit(this);
    edtDados->setObjectName(QStringLiteral("edtDados"));
    ui::forceUpperCase(edtDados);
    btnProcura = new QPushButton(QStringLiteral("Procura..."), this);
    btnProcura->setObjectName(QStringLiteral("btnProcura"));
    btnProcura->setAutoDefault(false);
    connect(btnProcura, &QPushButton::clicked, this, [this] { ui::runCommand([this] { procura(); }); });
    connect(edtDados, &QLineEdit::returnPressed, btnProcura, &QPushButton::click);
    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Digite os Dados"), this));
    busca->addWidget(edtDados, 1);
    busca->addWidget(btnProcura);

    grdCartao = ui::dataGrid(this, QStringLiteral("grdCartao"), &cartoes,
                             {{QStringLiteral("Numero"), QStringLiteral("Numero"), {}, 120},
                              {QStringLiteral("NomeCartao"), QStringLiteral("Nome do Cartão"), {}, 180},
                              {QStringLiteral("DataEmissao"), QStringLiteral("Emissão"), QStringLiteral("dd/mm/yyyy"), 90},
                              {QStringLiteral("DataVenc"), QStringLiteral("Dt.Vencimento"), QStringLiteral("dd/mm/yyyy"), 95},
                              {QStringLiteral("DataQuitacao"), QStringLiteral("Dt.Quitação"), QStringLiteral("dd/mm/yyyy"), 90},
                              {QStringLiteral("Valor"), QStringLiteral("Valor R$"), Centavos::mascara(), 90},
                              {QStringLiteral("Valopg"), QStringLiteral("Valor Pg."), Centavos::mascara(), 90}});
    // Settled green, open pink; due later grey whether settled or not.
    static_cast<ui::DatasetModel *>(grdCartao->model())->setRowColours([](const data::RowRef &row) -> std::optional<ui::RowColours> {
        // Rows with a settlement date are light green and the rest pink. A due date after today
        // turns either one grey: an unpaid card due tomorrow is grey, while one that was due
        // yesterday is pink.
        QColor fundo = DataPreenchida(row.value(QStringLiteral("DataQuitacao"))) ? QColor(228, 254, 218) : QColor(255, 166, 166);
        const QDate vencimento = row.value(QStringLiteral("DataVenc")).toDate();
        if (vencimento.isValid() && vencimento > QDate::currentDate())
            fundo = QColor(248, 248, 248);
        return ui::RowColours{Qt::black, fundo};
    });
    QHBoxLayout *botoes = ui::okCancelRow(this, btnOk, btnCancelar);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(localizar);
    layout->addLayout(busca);
    layout->addWidget(grdCartao, 1);
    layout->addLayout(botoes);
}

void TfrmL_Cartao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui::runCommand([this] { m_cartoes.setSort(QStringLiteral("Numero")); });
    edtDados->setFocus();
}

void TfrmL_Cartao::escolhe(Campo campo)
{
    m_campo = campo;
    // ordens is indexed by campo, so its order must match the Campo values used as button ids.
    static const QString ordens[] = {QStringLiteral("Numero"), QStringLiteral("DataEmissao"), QStringLiteral("NomeCartao")};
    // Earlier text belonged to the previous field, so it is cleared when the field changes.
    edtDados->clear();
    edtDados->setFocus();
    m_cartoes.setSort(ordens[campo]);
}

void TfrmL_Cartao::procura()
{
    const QString texto = edtDados->text();
    if (texto.isEmpty())
        return;
    int achado = -1;
    // For DataEmissao the text must parse with DataDigitada; an invalid date skips the scan and
    // falls into the not-found path.
    const QDate data = m_campo == DataEmissao ? DataDigitada(texto) : QDate();
    if (m_campo != DataEmissao || data.isValid()) {
        // Linear scan from row 0 that stops at the first match, which is the first in the current
        // sort order. Number is a case-sensitive prefix, name a case-insensitive prefix and date
        // an exact match; typing "12" stops at the first number starting with "12", such as
        // "1205".
        for (int r = 0; r < m_cartoes.recordCount() && achado < 0; ++r) {
            const QVariant v = m_cartoes.valueAt(r, m_campo == Numero ? QStringLiteral("Numero")
                                                    : m_campo == DataEmissao ? QStringLiteral("DataEmissao")
                                                                             : QStringLiteral("NomeCartao"));
            const bool igual = m_campo == Numero     ? v.toString().startsWith(texto, Qt::CaseSensitive)
                               : m_campo == DataEmissao ? v.toDate() == data
                                                      : v.toString().startsWith(texto, Qt::CaseInsensitive);
            if (igual)
                achado = r;
        }
    }
    // When nothing matches, it beeps, shows the message and returns focus to the text. It then
    // throws SilentAbort, so moveTo is never reached and the current row stays where it was.
    if (achado < 0) {
        QApplication::beep();
        ui::showMessage(QStringLiteral("Caracter Inválido"));
        edtDados->setFocus();
        throw SilentAbort();
    }
    m_cartoes.moveTo(achado);
}

void TfrmL_Cartao::done(int result)
{
    // Dropping the sort reorders the rows: the receipt found stays the current one.
    const QVariant achado = m_cartoes.isOpen() && m_cartoes.currentRow() >= 0 ? m_cartoes.value(QStringLiteral("Contador")) : QVariant();
    m_cartoes.setSort({});
    // When there was no current row, nothing is relocated after the sort is dropped.
    if (achado.isValid())
        m_cartoes.locate(QStringLiteral("Contador"), achado);
    QDialog::done(result);
}
