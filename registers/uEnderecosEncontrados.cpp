/*
 * Shows the addresses found for a postal code in a read-only table model that is filled once from
 * the list, keeping the list's order. OK or a double-click accepts. The caller then reads
 * `escolhido` to get the chosen index into the same list.
 */
#include "registers/uEnderecosEncontrados.h"
#include "platform/ui/Widgets.h"
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TfrmEnderecosEncontrados::TfrmEnderecosEncontrados(const QList<EnderecoCep> &enderecos, QWidget *parent) : TfrmPadrao1(parent)
{
    setObjectName(QStringLiteral("TfrmEnderecosEncontrados"));
    setWindowTitle(QStringLiteral("Endereços Encontrados"));
    resize(820, 360);

    // The in-memory table: each text held to its field's width.
    struct Coluna
    {
        const char *titulo;
        int largura;
        int pixels;
    };
    const Coluna colunas[] = {{"Logradouro", 150, 280}, {"Complem.", 100, 140}, {"Bairro", 100, 150}, {"Cidade", 100, 150}, {"UF", 2, 40}};
    auto *model = new QStandardItemModel(int(enderecos.size()), 5, this);
    for (int c = 0; c < 5; ++c)
        model->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(colunas[c].titulo));
    for (int r = 0; r < enderecos.size(); ++r) {
        const EnderecoCep &e = enderecos.at(r);
        const QString valores[] = {e.logradouroCompleto(), e.complemento, e.bairro, e.cidade, e.uf};
        for (int c = 0; c < 5; ++c) {
            auto *item = new QStandardItem(valores[c].left(colunas[c].largura));
            item->setEditable(false);
            model->setItem(r, c, item);
        }
    }
    grdEnderecos = new QTableView(this);
    grdEnderecos->setObjectName(QStringLiteral("grdEnderecos"));
    grdEnderecos->setModel(model);
    grdEnderecos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEnderecos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEnderecos->verticalHeader()->hide();
    for (int c = 0; c < 5; ++c)
        grdEnderecos->setColumnWidth(c, colunas[c].pixels);
    grdEnderecos->horizontalHeader()->setStretchLastSection(true);
    // The first row is preselected, so OK without a click chooses row 0. With an empty list
    // nothing is selected.
    if (!enderecos.isEmpty())
        grdEnderecos->selectRow(0);
    connect(grdEnderecos, &QTableView::doubleClicked, this, &QDialog::accept);

    // `okCancelRow` creates `btnOk` and `btnCancelar` through the references passed in. Only OK is
    // connected here.
    QHBoxLayout *botoes = ui::okCancelRow(this, btnOk, btnCancelar);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    contentLayout()->addWidget(grdEnderecos, 1);
    contentLayout()->addLayout(botoes);
    grdEnderecos->setFocus();
}

// Model rows follow the list's order, so the row number indexes `enderecos` directly. It returns
// -1 when there is no current cell.
int TfrmEnderecosEncontrados::escolhido() const
{
    const QModelIndex atual = grdEnderecos->currentIndex();
    return atual.isValid() ? atual.row() : -1;
}
