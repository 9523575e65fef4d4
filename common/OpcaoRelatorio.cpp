#include "common/OpcaoRelatorio.h"
#include "app/uDM.h"
#include "platform/core/Errors.h"
#include "platform/data/Dataset.h"
#include "common/Funcoes.h"
#include "platform/report/Preview.h"
#include "platform/system/Clock.h"
#include "platform/ui/Command.h"
#include "platform/ui/Widgets.h"
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QVBoxLayout>

OpcaoRelatorio::OpcaoRelatorio(const QString &className, const QString &title, QWidget *parent, const QString &okCaption) : QDialog(parent)
{
    setObjectName(className);
    setWindowTitle(title);
    m_form = new QFormLayout;
    QHBoxLayout *botoes = ui::okCancelRow(this, btnOk, btnCancelar, okCaption);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, [this] {
        ui::runCommand([this] {
            report::preview(relatorio());
            accept();
        });
    });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addLayout(botoes);
    resize(480, 160);
}

QComboBox *OpcaoRelatorio::addEscolha(const QString &rotulo, const QString &objectName, const QString &sql)
{
    auto *lista = new QComboBox(this);
    lista->setObjectName(objectName);
    lista->setEditable(true);
    lista->setInsertPolicy(QComboBox::NoInsert);
    lista->completer()->setCompletionMode(QCompleter::InlineCompletion);
    lista->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    ui::forceUpperCase(lista->lineEdit());
    m_form->addRow(rotulo, lista);
    m_escolhas.push_back({lista, sql});
    if (!m_primeiraEscolha)
        m_primeiraEscolha = lista;
    return lista;
}

QLineEdit *OpcaoRelatorio::addBusca(const QString &rotulo, const QString &objectName, const QString &sql)
{
    auto *caixa = new QLineEdit(this);
    caixa->setObjectName(objectName);
    ui::forceUpperCase(caixa);
    auto *linhas = new QStandardItemModel(caixa);
    auto *completer = new QCompleter(linhas, caixa);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    caixa->setCompleter(completer);
    m_form->addRow(rotulo, caixa);
    m_buscas.push_back({caixa, rotulo, sql, linhas, {}, {}});
    if (!m_primeiraEscolha)
        m_primeiraEscolha = caixa;
    connect(caixa, &QLineEdit::textEdited, this, [this, caixa](const QString &texto) {
        ui::runCommand([&] {
            Busca &b = busca(caixa);
            lista(b, texto);
            if (!texto.isEmpty())
                b.caixa->completer()->complete();
        });
    });
    connect(completer, qOverload<const QModelIndex &>(&QCompleter::activated), this, [this, caixa](const QModelIndex &i) {
        Busca &b = busca(caixa);
        b.codigo = i.data(Qt::UserRole);
        b.nome = i.data(Qt::DisplayRole).toString();
    });
    return caixa;
}

const OpcaoRelatorio::Busca &OpcaoRelatorio::busca(const QLineEdit *caixa) const
{
    for (const Busca &b : m_buscas)
        if (b.caixa == caixa)
            return b;
    throw ProgrammingError(QStringLiteral("OpcaoRelatorio: a box that is no register search"));
}

void OpcaoRelatorio::lista(Busca &b, const QString &texto)
{
    b.codigo = QVariant();
    b.nome.clear();
    b.linhas->clear();
    if (texto.isEmpty())
        return;
    QSqlQuery q = DM->MyConnection1.execute(b.sql, {{QStringLiteral("texto"), data::likeText(texto) + QLatin1Char('%')}});
    while (q.next()) {
        auto *item = new QStandardItem(q.value(1).toString());
        item->setData(q.value(0), Qt::UserRole);
        b.linhas->appendRow(item);
    }
}

QVariant OpcaoRelatorio::codigo(const QLineEdit *caixa) const
{
    const Busca &b = busca(caixa);
    if (b.codigo.isValid() && b.nome == caixa->text())
        return b.codigo;
    if (caixa->text().trimmed().isEmpty())
        throw RuleError(b.rotulo + QStringLiteral(" em Branco !!!"));
    QSqlQuery q = DM->MyConnection1.execute(b.sql, {{QStringLiteral("texto"), data::likeText(caixa->text()) + QLatin1Char('%')}});
    if (!q.next())
        throw RuleError(b.rotulo + QStringLiteral(" em Branco !!!"));
    return q.value(0);
}

QString OpcaoRelatorio::descricao(const QLineEdit *caixa) const
{
    const Busca &b = busca(caixa);
    if (b.codigo.isValid() && b.nome == caixa->text())
        return b.nome;
    QSqlQuery q = DM->MyConnection1.execute(b.sql, {{QStringLiteral("texto"), data::likeText(caixa->text()) + QLatin1Char('%')}});
    return q.next() ? q.value(1).toString() : QString();
}

void OpcaoRelatorio::addPeriodo()
{
    dtpDataInicial = new QDateEdit(sys::today(), this);
    dtpDataInicial->setObjectName(QStringLiteral("dtpDataInicial"));
    dtpDataFinal = new QDateEdit(sys::today(), this);
    dtpDataFinal->setObjectName(QStringLiteral("dtpDataFinal"));
    for (QDateEdit *d : {dtpDataInicial, dtpDataFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    m_form->addRow(QStringLiteral("Data Inicial"), dtpDataInicial);
    m_form->addRow(QStringLiteral("Data Final"), dtpDataFinal);
}

void OpcaoRelatorio::addLinha(const QString &rotulo, QWidget *campo)
{
    m_form->addRow(rotulo, campo);
}

void OpcaoRelatorio::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui::runCommand([this] {
        for (const auto &[lista, sql] : std::as_const(m_escolhas)) {
            if (lista->count() > 0)
                continue;
            QSqlQuery q = DM->MyConnection1.execute(sql);
            while (q.next())
                lista->addItem(q.value(1).toString(), q.value(0));
            lista->setCurrentIndex(-1);
        }
    });
    if (m_primeiraEscolha)
        m_primeiraEscolha->setFocus();
}

QVariant OpcaoRelatorio::codigo(const QComboBox *lista)
{
    const int escolhido = lista->findText(lista->currentText(), Qt::MatchFixedString);
    return lista->count() > 0 ? lista->itemData(escolhido >= 0 ? escolhido : 0) : QVariant();
}

QString OpcaoRelatorio::descricao(const QComboBox *lista)
{
    const int escolhido = lista->findText(lista->currentText(), Qt::MatchFixedString);
    return lista->count() > 0 ? lista->itemText(escolhido >= 0 ? escolhido : 0) : QString();
}
